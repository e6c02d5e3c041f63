// A pane's child window: a black-framed static control that the frame paints into.
#pragma once

#include "platform/types.h"

// Both panes carry the same control number.
constexpr int kPaneControlId = 101;

HWND CreatePaneWindow(HWND frame, HINSTANCE instance);
