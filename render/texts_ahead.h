// The texts of "MAIN" that a paint of the view will measure, measured before it on all cores.
#pragma once

#include "geom/box.h"
#include "platform/types.h"

class FigureTable;

// Notes on the device every text of "MAIN" that may reach into the view (drawing units) and
// measures them ahead; the paint that follows finds their widths known.
void MeasureMainTextsAhead(HDC device, FigureTable& table, const Box& view);
