// A pane's child window: a black-framed static control that the frame paints into, with the
// size it was given at the last layout.
#pragma once

#include "platform/types.h"

// Both panes carry the same control number.
constexpr int kPaneControlId = 101;

struct PaneWindow {
    HWND window = nullptr;
    int width = 0;
    int height = 0;

    // Created with no size; a pane that cannot be made stays null and draws nothing.
    BOOL Create(HWND frame, HINSTANCE instance);
    // Moves the pane (repainting its frame) and keeps the size for drawing.
    void Place(int x, int y, int newWidth, int newHeight);
};
