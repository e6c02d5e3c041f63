// A picked point in its three units: client pixels (packed as pointer messages carry them),
// logical units of the window's own device context, and drawing units.
#pragma once

#include "geom/world_point.h"
#include "platform/types.h"

// Client pixels to logical units through the window's persistent mapping (DPtoLP).
POINT PackedClientToLogical(HWND window, LPARAM packedPoint);
// Logical units back to client pixels (LPtoDP), packed as a pointer message's long parameter.
LPARAM LogicalToPackedClient(HWND window, POINT logical);

WorldPoint LogicalToDrawing(POINT logical);
// Cut toward zero to whole units; far points stop at the edge of the 16-bit logical range.
POINT DrawingToLogical(WorldPoint point);
