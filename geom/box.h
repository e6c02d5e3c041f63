// An axis-parallel box in drawing units, and the empty box that widening starts from.
#pragma once

#include <algorithm>

struct Box {
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;

    friend constexpr bool operator==(const Box&, const Box&) = default;
};

// So far out that the first point widened into it becomes both corners.
constexpr double kEmptyBoxLimit = 1e99;

constexpr Box EmptyBox()
{
    return Box{kEmptyBoxLimit, kEmptyBoxLimit, -kEmptyBoxLimit, -kEmptyBoxLimit};
}

constexpr bool IsEmpty(const Box& box)
{
    return box.maxX < box.minX || box.maxY < box.minY;
}

constexpr void Widen(Box& box, double x, double y)
{
    box.minX = std::min(box.minX, x);
    box.minY = std::min(box.minY, y);
    box.maxX = std::max(box.maxX, x);
    box.maxY = std::max(box.maxY, y);
}
