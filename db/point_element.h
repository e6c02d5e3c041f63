// A point marker at its origin.
#pragma once

#include "db/element.h"

// Adds a marker's type code and size to the color and origin handed to the Element base. Selection
// edits, window searches and undo reach a point through the overrides, so callers need not know
// its class. The three SetPoint methods each take the table, as the moves do.
class PointElement : public Element {
public:
    static constexpr DWORD kBufferSize = 34;

    PointElement(std::int16_t typeCode, std::int16_t reserved, COLORREF color, double x, double y,
                 std::int16_t pointType, double pointSize)
        : Element(typeCode, reserved, color, x, y), pointType(pointType), pointSize(pointSize)
    {
    }

    void Draw(FigureTable& table, const Placement& placement, DrawMode mode) override;   // defined in render/
    int Rotate(FigureTable& table, double cx, double cy, double angle) override;       // geom/
    int Scale(FigureTable& table, double cx, double cy, double scaleOffset) override;
    int Move(FigureTable& table, double dx, double dy) override;
    int InWindow(FigureTable& table, const WorldPoint& corner1, const WorldPoint& corner2,
                 const Placement& placement) override;
    // SearchElement calls this only after InWindow has answered nonzero. x and y come in as the
    // search's current snap point and are copied back whatever the answer, so they must hold
    // usable values even when it is 0.
    int SnapPoint(std::int16_t snapMode, double& x, double& y,
                  const Placement& placement) override;
    int SetPointColor(FigureTable& table, COLORREF value) override;                    // db/
    int SetPointType(FigureTable& table, std::int16_t value) override;
    int SetPointSize(FigureTable& table, double value) override;
    int Undo(ChangeRecord& change) override;
    ValueCell FieldValue(std::int16_t kind) const override;
    DWORD BufferSize() const override { return kBufferSize; }
    int WriteRecord() override;   // the file form: file/element_records.cpp
    int ReadRecord() override;

    std::int16_t pointType;
    double pointSize;
};
