// The "Coordinate Input" box: a point typed as two numbers, opened by the right button or F2.
#pragma once

#include "app/shell_services.h"
#include "geom/world_point.h"
#include "platform/types.h"

// CoordinateBox and its answers: in the shell services.

// The box's dialog procedure (template "LOC_DLG").
BOOL LOCATIONDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
