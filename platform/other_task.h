// Inside the window family: windows of a task of the system's own (the Program Manager stand-in).
// Windows 3.1 lets other tasks run whenever a program asks for its next message; so does the
// queue here: messages posted to such windows are handled inside GetMessage and PeekMessage,
// whatever their filter, so that a program waiting for a peer's answer gets one.
#pragma once

#include "platform/types.h"

void MarkAsOtherTask(HWND window);
