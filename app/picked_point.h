// A point picked for a command: where it stands in logical units and, when it came from an
// element snap or from typed coordinates, the exact point in drawing units.
#pragma once

#include "geom/world_point.h"
#include "platform/types.h"

struct PickedPoint {
    POINT logical;
    bool exact = false;
    WorldPoint exactPoint;

    // The exact point when there is one, else the logical point in drawing units.
    WorldPoint Drawing() const;
};

// A click at the packed client point, pulled onto an element's snap point when element snap
// is on and one is found near it.
PickedPoint ClickedPoint(HWND window, LPARAM packedPoint);
// Typed coordinates are taken exactly and never snapped.
PickedPoint TypedPoint(WorldPoint typed);
