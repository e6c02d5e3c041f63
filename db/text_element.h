// A line of text aligned at its origin; its characters live in a TextString of their own.
#pragma once

#include "db/element.h"

class TextString;

class TextElement : public Element {
public:
    static constexpr DWORD kFixedBufferSize = 54;

    // Both angles are normalised into [0, 2*pi); no characters, or more than 128, leave the
    // text without characters.
    TextElement(std::int16_t typeCode, std::int16_t reserved, COLORREF color, double x, double y,
                std::int16_t fontNumber, double height, double angle, double orientation,
                std::int16_t justification, const char* characters);

    void Draw(FigureTable& table, const Placement& placement, DrawMode mode) override;   // defined in render/
    int Rotate(FigureTable& table, double cx, double cy, double angle) override;       // geom/
    int Scale(FigureTable& table, double cx, double cy, double scaleOffset) override;
    int Move(FigureTable& table, double dx, double dy) override;
    // The window test measures the text on the screen: render/text_window.cpp.
    int InWindow(FigureTable& table, const WorldPoint& corner1, const WorldPoint& corner2,
                 const Placement& placement) override;
    // A text offers no snap point: the base's SnapPoint.
    int SetTextColor(FigureTable& table, COLORREF value) override;                     // db/
    int SetTextFont(FigureTable& table, std::int16_t value) override;
    int SetTextHeight(FigureTable& table, double value) override;
    int SetTextAngle(FigureTable& table, double value) override;
    int SetTextOrientation(FigureTable& table, double value) override;
    int SetTextJustification(FigureTable& table, std::int16_t value) override;
    int Undo(ChangeRecord& change) override;
    ValueCell FieldValue(std::int16_t kind) const override;
    // 54 plus the characters and their terminating zero; 54 without characters.
    DWORD BufferSize() const override;
    int WriteRecord() override;   // the file form: file/element_records.cpp
    int ReadRecord() override;

    std::int16_t FontNumber() const { return fontNumber; }
    void SetFontNumber(std::int16_t number) { fontNumber = number; }

    std::int16_t fontNumber;
    std::int16_t justification;
    double height;
    double angle;
    double orientation;
    TextString* text;   // null only when even the holder could not be had
};
