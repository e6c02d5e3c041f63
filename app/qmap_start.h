// The drafting program's entry routine: start-up of the frame, then the message loop.
#pragma once

#include "platform/types.h"

// Everything up to the message loop: the class, the main window, the accelerators, the arena
// from the command line ("%u %u"), the panes, the first drawing, the window's own context,
// showing the window, the help file's path, and the drawing the command line names, if any. Answers the main window, or null when the program
// cannot start (the arena has then shown why).
HWND StartQmap(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int showCommand);

// The accelerator table "QMAP" loaded by StartQmap.
HACCEL FrameAccelerators();

// StartQmap, then the message loop until WM_QUIT; answers the quit code, or 0 when start-up
// failed.
int QmapMain(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int showCommand);
