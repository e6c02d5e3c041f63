// Program-wide state of the frame: the instance, the main window and the keyboard cursor step.
#pragma once

#include "app/shell_services.h"
#include "platform/types.h"

void SetFrameHandles(HINSTANCE instance, HWND mainWindow);

// Pixels the arrow keys move the pointer; 5 at start, changed by Cursor Increment.
int CursorIncrement();
void SetCursorIncrement(int pixels);
