// The status pane at the right edge: pointer position, free memory, snap mode, font count.
#pragma once

#include "platform/types.h"

BOOL CreateStatusPane(HWND frame, HINSTANCE instance);
HWND StatusPane();

// Places the pane at the right edge of an area of width × height (what the prompt pane left)
// and draws it in full; answers its width.
int LayoutStatusPane(int width, int height);

// Fills the pane, draws the labels and the values; the position rows stay empty.
void DrawStatusPane();
// x and y in drawing units.
void ShowPointerPosition(double x, double y);
// Free memory, snap mode and font count.
void DrawStatusValues();

// The 12-character field a coordinate is shown in (also what ShowPointerPosition writes).
constexpr int kStatusFieldWidth = 12;
void FormatCoordinateField(double value, char (&field)[kStatusFieldWidth + 1]);
