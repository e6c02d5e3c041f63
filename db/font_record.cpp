// Font records and the rule by which two fonts are the same font.
#include "db/font_record.h"

#include <cstring>

FontRecord::FontRecord(std::int16_t typeCode, std::int16_t fontNumber, const LOGFONT* font)
    : StoredRecord(typeCode), fontNumber(fontNumber), logFont{}
{
    if (font)
        logFont = *font;
}

bool FontRecord::Matches(const LOGFONT& a, const LOGFONT& b)
{
    // Face names compare up to their zero byte, or all 32 bytes when a name has none.
    return std::strncmp(a.lfFaceName, b.lfFaceName, sizeof(a.lfFaceName)) == 0 &&
           a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut &&
           a.lfCharSet == b.lfCharSet && a.lfOutPrecision == b.lfOutPrecision &&
           a.lfClipPrecision == b.lfClipPrecision && a.lfQuality == b.lfQuality &&
           a.lfPitchAndFamily == b.lfPitchAndFamily;
}
