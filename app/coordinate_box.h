// The "Coordinate Input" box: a point typed as two numbers, opened by the right button or F2.
#pragma once

#include "geom/world_point.h"
#include "platform/types.h"

// The box's answers are its button numbers.
enum class CoordinateAnswer : int { Ok = 1, Cancel = 2, End = 103 };

// Ok sets point to the typed coordinates; Cancel (also when the box cannot be shown) and End
// leave it alone. The box opens with both fields at 0 in the current number format, and OK
// closes it only when both fields hold numbers. When the running interaction was cancelled while
// the box was open (the window was resized), the answer is End whatever the user pressed.
CoordinateAnswer CoordinateBox(HWND owner, WorldPoint& point);

// The box's dialog procedure (template "LOC_DLG").
BOOL LOCATIONDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
