// A placement of a named figure at its origin, rotated and scaled.
#pragma once

#include "db/element.h"

class InsertElement : public Element {
public:
    static constexpr DWORD kBufferSize = 49;
    static constexpr int kNameLength = 8;

    // At most 8 characters of the name are kept; the angle is stored as given.
    InsertElement(std::int16_t typeCode, std::int16_t reserved, COLORREF color, double x, double y,
                  const char* figureName, double angle, double scaleOffset);

    void Draw(FigureTable& table, const Placement& placement, DrawMode mode) override;   // defined in render/
    int Rotate(FigureTable& table, double cx, double cy, double angle) override;       // geom/
    int Scale(FigureTable& table, double cx, double cy, double scaleOffset) override;
    int Move(FigureTable& table, double dx, double dy) override;
    int InWindow(FigureTable& table, const WorldPoint& corner1, const WorldPoint& corner2,
                 const Placement& placement) override;
    int Undo(ChangeRecord& change) override;
    ValueCell FieldValue(std::int16_t kind) const override;
    DWORD BufferSize() const override { return kBufferSize; }
    int WriteRecord() override;   // the file form: file/element_records.cpp
    int ReadRecord() override;

    // Copies the 8 characters and the zero byte into name.
    void GetFigureName(char (&name)[kNameLength + 1]) const;

    char figureName[kNameLength + 1];
    double angle;
    double scaleOffset;
};
