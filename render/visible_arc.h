// Circles and arcs too large for the device's 16-bit coordinates, stroked as short chords
// where they pass through the clip square.
#pragma once

#include "platform/types.h"

// The arc of the circle about (x, y) with this radius (logical reals) that runs counter-clockwise
// in drawing terms (clockwise on the y-down device) from `start` through `sweep` radians.
// Nothing is drawn when the circle misses the clip square or encloses it.
void StrokeVisibleArc(HDC dc, double x, double y, double radius, double start, double sweep);
