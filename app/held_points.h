// The points a running command has taken and keeps between events (the fixed end of a band, a
// centre). A view change by the wheel or the middle button keeps each at its place in the
// drawing, so the command goes on where the user left it.
#pragma once

#include "app/picked_point.h"

// Registers a point of static storage, once, at start-up.
struct HeldPoint {
    explicit HeldPoint(PickedPoint* point);
};

// Before the view changes: each held point remembers its drawing point.
void HoldPointsInDrawing();
// After: each held point's logical place follows its drawing point into the new view.
void RefitHeldPoints();
