// The four edges of a window given by two corners in any order: first corner, (first x,
// second y), second corner, (second x, first y), and back to the first corner.
#pragma once

#include <array>
#include <utility>

#include "geom/world_point.h"

struct WindowEdges {
    WindowEdges(WorldPoint c1, WorldPoint c2)
    {
        const WorldPoint c3(c1.GetX(), c2.GetY());
        const WorldPoint c4(c2.GetX(), c1.GetY());
        edges = {{{c1, c3}, {c3, c2}, {c2, c4}, {c4, c1}}};
    }

    std::array<std::pair<WorldPoint, WorldPoint>, 4> edges;
};
