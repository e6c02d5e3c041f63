// Clipping a segment to a box in drawing units, so that far-off ends never reach the device.
#pragma once

#include <optional>

#include "geom/box.h"
#include "geom/world_point.h"

struct Segment {
    WorldPoint start;
    WorldPoint end;
};

// The part of segment ab inside the closed box, in the direction from a to b; nothing when
// the segment misses the box. Ends inside the box are kept exactly.
std::optional<Segment> ClipSegmentToBox(WorldPoint a, WorldPoint b, const Box& box);
