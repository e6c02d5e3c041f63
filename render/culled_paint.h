// Drawing "MAIN" on part of the drawing area through the element index: only the elements
// that may leave marks there are drawn, in list order, so the pixels are those of a walk over
// the whole list, and the drawing extents are widened as that walk would widen them.
#pragma once

#include "geom/box.h"
#include "platform/types.h"

class Element;
class FigureTable;

// The drawing units a logical rectangle of the current view shows (in either corner order).
Box WorldBoxOfLogical(const RECT& logical);

// Draws "MAIN" on the current device for a paint of the logical rectangle (in either corner
// order): the whole list when the rectangle holds all of it, else the elements near it. Told
// so, it first measures ahead the texts it is about to draw.
enum class TextsAhead { Measure, No };
void DrawMainInView(FigureTable& table, const RECT& logical, TextsAhead ahead);

// Erases one element from the window (drawn in white) and keeps the box it covered for
// RepairErased.
void EraseOnScreen(HWND window, FigureTable& table, Element& element);
// Paints the boxes erased since the last repair white again and draws the elements crossing
// them there, clipped to them, so no gaps are left across them; erased elements stay away.
// Whatever is drawn next on the window comes after this, and a whole repaint makes it moot.
void RepairErased(HWND window, FigureTable& table);
void ForgetErased();
