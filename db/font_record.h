// One font of the drawing's FONT table: its number and its 16-bit LOGFONT.
#pragma once

#include "db/stored_record.h"

class FontRecord : public StoredRecord {
public:
    // The 50 bytes are copied when a font is given, else left zero.
    FontRecord(std::int16_t typeCode, std::int16_t fontNumber, const LOGFONT* font);

    std::int16_t FontNumber() const { return fontNumber; }
    void SetFontNumber(std::int16_t number) { fontNumber = number; }
    void GetLogFont(LOGFONT& out) const { out = logFont; }

    // Fonts match on face name and style bits; sizes and angles are not compared.
    static bool Matches(const LOGFONT& a, const LOGFONT& b);

    // Slots 0 and 1, the file form: file/element_records.cpp.
    int WriteRecord() override;
    int ReadRecord() override;

    std::int16_t fontNumber;
    LOGFONT logFont;
};
