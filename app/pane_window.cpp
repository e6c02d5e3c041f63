// A pane's child window: a black-framed static control that the frame paints into.
#include "app/pane_window.h"

#include "platform/dialog.h"
#include "platform/window.h"

HWND CreatePaneWindow(HWND frame, HINSTANCE instance)
{
    return CreateWindow("static", "", WS_CHILD | WS_VISIBLE | SS_BLACKFRAME, 0, 0, 0, 0, frame,
                        kPaneControlId, instance);
}
