// The View menu: Zoom Window, Zoom Extents, Zoom Previous, Zoom Factor, Pan and Redraw.
// Zoom Window and Pan take their two points as interaction modes and act once.
#pragma once

#include "platform/types.h"

LRESULT ZoomWindowCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);
LRESULT ZoomExtentsCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);
LRESULT ZoomPreviousCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);
LRESULT ZoomFactorCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);
LRESULT PanCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);
LRESULT RedrawCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);

// The modes (ModeHandler form): 0 when the interaction has ended, 1 to go on.
LRESULT ZoomWindowMode(HWND window, UINT event, WPARAM wParam, LPARAM packedPoint);
LRESULT PanMode(HWND window, UINT event, WPARAM wParam, LPARAM packedPoint);
