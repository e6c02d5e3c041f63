// Navigation with the mouse alone: the wheel zooms about the pointer, a middle-button drag
// pans. Both leave the running command in place and put each step on the Zoom Previous history.
#pragma once

#include "platform/types.h"

// WM_MOUSEWHEEL: one zoom step of 1.25 per notch; steps less than half a second apart make
// one history entry.
LRESULT WheelTurned(HWND window, UINT message, WPARAM turn, LPARAM packedPoint);
// WM_MBUTTONDOWN and WM_MBUTTONUP: the drag starts and ends.
LRESULT MiddleButtonDown(HWND window, UINT message, WPARAM keys, LPARAM packedPoint);
LRESULT MiddleButtonUp(HWND window, UINT message, WPARAM keys, LPARAM packedPoint);
// WM_MOUSEMOVE while the middle button is held: the drawing follows the pointer, one history
// entry for the whole drag.
void PanWithPointer(HWND window, WPARAM keys, LPARAM packedPoint);
