// A full circle about its origin.
#pragma once

#include "db/element.h"

class CircleElement : public Element {
public:
    static constexpr DWORD kBufferSize = 42;

    CircleElement(std::int16_t typeCode, std::int16_t reserved, COLORREF color, double x, double y,
                  std::int16_t lineType, double lineWidth, double radius)
        : Element(typeCode, reserved, color, x, y), lineType(lineType), lineWidth(lineWidth),
          radius(radius)
    {
    }

    void Draw(FigureTable& table, const Placement& placement, DrawMode mode) override;   // defined in render/
    int Undo(ChangeRecord& change) override;
    DWORD BufferSize() const override { return kBufferSize; }
    int WriteRecord() override;   // the file form: file/element_records.cpp
    int ReadRecord() override;

    std::int16_t lineType;
    double lineWidth;
    double radius;
};
