// A picked point in its three units: client pixels (packed as pointer messages carry them),
// logical units of the window's own device context, and drawing units. A typed point goes
// straight to logical units: the band needs no client position for it.
#pragma once

#include "geom/world_point.h"
#include "platform/types.h"

// Client pixels to logical units through the window's persistent mapping (DPtoLP).
POINT PackedClientToLogical(HWND window, LPARAM packedPoint);

WorldPoint LogicalToDrawing(POINT logical);
double LogicalDistance(POINT a, POINT b);
// Cut toward zero to whole units; far points stop at the edge of the 16-bit logical range.
POINT DrawingToLogical(WorldPoint point);
