// A pane's child window: a black-framed static control that the frame paints into, with the
// size it was given at the last layout.
#include "app/pane_window.h"

#include "platform/dialog.h"
#include "platform/window.h"

BOOL PaneWindow::Create(HWND frame, HINSTANCE instance)
{
    window = CreateWindow("static", "", WS_CHILD | WS_VISIBLE | SS_BLACKFRAME, 0, 0, 0, 0, frame,
                          kPaneControlId, instance);
    return window != nullptr;
}

void PaneWindow::Place(int x, int y, int newWidth, int newHeight)
{
    width = newWidth;
    height = newHeight;
    if (window != nullptr)
        MoveWindow(window, x, y, width, height, TRUE);
}
