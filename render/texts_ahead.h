// The texts a paint of the view will measure, measured before it on all cores.
#pragma once

#include <vector>

#include "geom/box.h"
#include "platform/types.h"

class Element;
class FigureTable;

// Notes on the device every text among the elements (all of "MAIN" when null) that may reach
// into the view (drawing units) and measures them ahead; drawing them next finds their widths
// known.
void MeasureTextsAhead(HDC device, FigureTable& table, const Box& view, const std::vector<Element*>* elements);
