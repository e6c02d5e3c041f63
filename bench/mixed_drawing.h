// The benchmark drawing: a fixed pseudo-random mix of primitives over a 1000 x 1000 square
// (about 60 % lines, 15 % arcs, 10 % circles, 10 % points, 5 % texts), the same for the
// renderer's benchmark and for the raster engine's yardstick.
#pragma once

#include <cstdint>
#include <vector>

namespace mixed_drawing {

enum class Kind { Line, Arc, Circle, Point, Text };

struct Primitive {
    Kind kind;
    double x;        // first end, centre, point or text anchor
    double y;
    double x2;       // second end of a line
    double y2;
    double radius;   // arcs and circles; marker size of points
    double start;    // arc angles, radians
    double end;
    std::uint32_t color;   // RGB, red in the low byte
    int lineType;          // 0 solid .. 4 dash-dot-dot
    double lineWidth;      // drawing units
};

inline constexpr double kSide = 1000.0;
inline constexpr const char kText[] = "Room 101";

// A small linear congruential generator, so both programs see the same drawing.
class Random {
public:
    explicit Random(std::uint32_t seed) : state_(seed) {}
    double Uniform(double low, double high)
    {
        state_ = state_ * 1664525u + 1013904223u;
        return low + (high - low) * ((state_ >> 8) / 16777216.0);
    }

private:
    std::uint32_t state_;
};

inline std::vector<Primitive> Make(int count)
{
    std::vector<Primitive> drawing;
    drawing.reserve(static_cast<std::size_t>(count));
    Random random(12345u);
    for (int i = 0; i < count; ++i) {
        const int bucket = i % 20;   // 12 lines, 3 arcs, 2 circles, 2 points, 1 text
        Primitive p{};
        p.x = random.Uniform(0.0, kSide);
        p.y = random.Uniform(0.0, kSide);
        p.color = static_cast<std::uint32_t>(random.Uniform(0.0, 16777215.0));
        p.lineType = bucket % 5 == 0 ? 1 : 0;
        p.lineWidth = bucket % 7 == 0 ? 1.5 : 0.0;
        if (bucket < 12) {
            p.kind = Kind::Line;
            p.x2 = p.x + random.Uniform(-50.0, 50.0);
            p.y2 = p.y + random.Uniform(-50.0, 50.0);
        } else if (bucket < 15) {
            p.kind = Kind::Arc;
            p.radius = random.Uniform(2.0, 40.0);
            p.start = random.Uniform(0.0, 6.28);
            p.end = random.Uniform(0.0, 6.28);
        } else if (bucket < 17) {
            p.kind = Kind::Circle;
            p.radius = random.Uniform(2.0, 40.0);
        } else if (bucket < 19) {
            p.kind = Kind::Point;
            p.radius = random.Uniform(2.0, 6.0);
        } else {
            p.kind = Kind::Text;
        }
        drawing.push_back(p);
    }
    return drawing;
}

} // namespace mixed_drawing
