// Rubber bands drawn by inverting the pixels under them, so that drawing the same band again
// with the erasing ink restores the picture exactly.
#pragma once

#include "app/shell_services.h"
#include "platform/types.h"

// Draw: R2_NOTXORPEN with the context's current pen. Erase: R2_XORPEN with the stock white pen.
// With the black pen the window's context holds between drawings, both invert.
enum class BandInk { Draw, Erase };

// BandShape (a line, or a rectangle's outline) is declared in the shell services.

// A line from a to b, or the outline of the rectangle with corners a and b (logical units).
void InvertBand(HWND window, BandShape shape, POINT a, POINT b, BandInk ink);
// The outline of the circle of that radius (logical units) about the centre.
void InvertCircle(HWND window, POINT centre, double radius, BandInk ink);
// The arc about the centre counter-clockwise on the screen from startAngle to endAngle
// (radians measured in logical units).
void InvertArc(HWND window, POINT centre, double radius, double startAngle, double endAngle,
               BandInk ink);

// The small square left at a picked arc or circle point until the next repaint: corners one
// logical unit off the point, drawn with the context's own pen and brush.
void MarkPickedPoint(HWND window, POINT point);
