// The benchmark drawing as plain entities: a seeded, exact mix of lines, arcs, circles, point
// markers and texts over a 1000 x 1000 square, written alike to both file formats.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bench_gen {

enum class EntityKind { Line, Arc, Circle, Point, Text };

// Shares of the mix in twentieths: 12 lines, 3 arcs, 2 circles, 2 points, 1 text.
struct KindShare {
    EntityKind kind;
    int twentieths;
    const char* name;
};

inline constexpr KindShare kMix[] = {
    {EntityKind::Line,   12, "lines"},
    {EntityKind::Arc,     3, "arcs"},
    {EntityKind::Circle,  2, "circles"},
    {EntityKind::Point,   2, "points"},
    {EntityKind::Text,    1, "texts"},
};

inline constexpr double kSide = 1000.0;
inline constexpr double kPointSize = 4.0;    // drawing units, the whole marker
inline constexpr double kTextHeight = 6.0;   // drawing units

// Colours both formats name alike: the first seven entries of the DXF colour index (7 is
// black on white paper), as RGB with red in the low byte.
struct IndexedColor {
    int index;
    std::uint32_t rgb;
};

inline constexpr IndexedColor kColors[] = {
    {1, 0x0000FF}, {2, 0x00FFFF}, {3, 0x00FF00}, {4, 0xFFFF00},
    {5, 0xFF0000}, {6, 0xFF00FF}, {7, 0x000000},
};

struct Entity {
    EntityKind kind = EntityKind::Line;
    int color = 0;    // index into kColors
    double x = 0;     // first end, centre, point or text anchor
    double y = 0;
    double x2 = 0;    // second end of a line
    double y2 = 0;
    double radius = 0;
    double start = 0;   // arc angles, radians, counter-clockwise from +x, in [0, 2 pi)
    double end = 0;
    std::string text;
};

struct KindCounts {
    long long count[std::size(kMix)] = {};
};

// count entities, the kinds in exact shares (the rounding rest goes to lines) and in seeded
// random order; the same seed and count give the same drawing on every machine.
std::vector<Entity> MakeEntities(long long count, std::uint32_t seed);
KindCounts CountKinds(const std::vector<Entity>& entities);

} // namespace bench_gen
