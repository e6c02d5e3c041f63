// A full circle about its origin.
#pragma once

#include "db/element.h"

// Keeps a circle as the inherited origin and colour plus a radius, line type and line width.
// Changes to these fields travel as numbered kinds: FieldValue reads the field of a kind for Redo,
// and Undo takes a record of the same kind.
class CircleElement : public Element {
public:
    // The common 24 bytes, then 2 for the line type and 8 each for width and radius: 24 + 2 + 8 +
    // 8 = 42.
    static constexpr DWORD kBufferSize = 42;

    CircleElement(std::int16_t typeCode, std::int16_t reserved, COLORREF color, double x, double y,
                  std::int16_t lineType, double lineWidth, double radius)
        : Element(typeCode, reserved, color, x, y), lineType(lineType), lineWidth(lineWidth),
          radius(radius)
    {
    }

    void Draw(FigureTable& table, const Placement& placement, DrawMode mode) override;   // defined in render/
    int Rotate(FigureTable& table, double cx, double cy, double angle) override;       // geom/
    int Scale(FigureTable& table, double cx, double cy, double scaleOffset) override;
    int Move(FigureTable& table, double dx, double dy) override;
    int InWindow(FigureTable& table, const WorldPoint& corner1, const WorldPoint& corner2,
                 const Placement& placement) override;
    int SnapPoint(std::int16_t snapMode, double& x, double& y,
                  const Placement& placement) override;
    // The point and text setters keep the base versions, which return 0 and change nothing.
    int SetLineColor(FigureTable& table, COLORREF value) override;                     // db/
    int SetLineType(FigureTable& table, std::int16_t value) override;
    int SetLineWidth(FigureTable& table, double value) override;
    int Undo(ChangeRecord& change) override;
    // Kind 3 is the radius here but the end X of a line.
    ValueCell FieldValue(std::int16_t kind) const override;
    DWORD BufferSize() const override { return kBufferSize; }
    int WriteRecord() override;   // the file form: file/element_records.cpp
    int ReadRecord() override;

    std::int16_t lineType;
    double lineWidth;
    double radius;
};
