// A point picked for a command: where it stands in logical units and, when it came from an
// element snap or from typed coordinates, the exact point in drawing units.
#pragma once

#include "app/shell_services.h"
#include "geom/world_point.h"
#include "platform/types.h"

// PickedPoint and ClickedPoint: in the shell services.

// Typed coordinates are taken exactly and never snapped.
PickedPoint TypedPoint(WorldPoint typed);
