// Zoom Extents: the view fitted to the box of everything the drawing draws.
#pragma once

#include "platform/types.h"

class FigureTable;

// Repaints once to gather the drawing's extents and, when they differ from the ones known
// before, fits the view to them and repaints again. An empty drawing pops the view history
// once instead (the caller pushed the view before).
void ZoomToExtents(HWND window, FigureTable& table);
