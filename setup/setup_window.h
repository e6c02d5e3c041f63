// The installer's entry routine, its window classes and its main window procedure.
#pragma once

#include "platform/types.h"

// The whole run: classes, the main window from "OrbSetup", and the message loop that copies
// whenever no message waits. Answers the quit message's code.
int SetupMain(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int showCommand);

LRESULT MAINWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
