// A circular arc counter-clockwise from its start angle to its end angle about its origin.
#pragma once

#include "db/element.h"

class ArcElement : public Element {
public:
    static constexpr DWORD kBufferSize = 58;

    // Both angles are normalised into [0, 2*pi).
    ArcElement(std::int16_t typeCode, std::int16_t reserved, COLORREF color, double x, double y,
               std::int16_t lineType, double lineWidth, double startAngle, double endAngle,
               double radius);

    void Draw(FigureTable& table, const Placement& placement, DrawMode mode) override;   // defined in render/
    int Undo(ChangeRecord& change) override;
    DWORD BufferSize() const override { return kBufferSize; }
    int WriteRecord() override;   // the file form: file/element_records.cpp
    int ReadRecord() override;

    std::int16_t lineType;
    double lineWidth;
    double startAngle;
    double endAngle;
    double radius;
};
