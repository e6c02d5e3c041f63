// Drawing "MAIN" on part of the drawing area through the element index: only the elements
// that may leave marks there are drawn, in list order, so the pixels are those of a walk over
// the whole list, and the drawing extents are widened as that walk would widen them.
#pragma once

#include "platform/types.h"

class Element;
class FigureTable;

// Draws "MAIN" on the current device for a paint of the logical rectangle (in either corner
// order): the whole list when the rectangle holds all of it, else the elements near it.
void DrawMainInView(FigureTable& table, const RECT& logical);

// Erases one element from the window (drawn in white), then paints the box it covered white
// again and draws the elements crossing it there, clipped to it, so no gaps are left across
// them. The element itself is left out of that (it may not be flagged erased yet).
void EraseOnScreen(HWND window, FigureTable& table, Element& element);
