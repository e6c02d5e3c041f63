// What the menu commands outside app/ may ask of the shell: its handles and its busy cursor.
// The command files of db/, file/, geom/, render/ and settings/ include this header and no
// other of app/, so the shell's internals stay its own.
#pragma once

#include "platform/types.h"

HINSTANCE QmapInstance();
HWND MainWindow();

// The hourglass around long operations (repaint, undo, loading and saving). Shows it and
// remembers the cursor it replaced; raises the pointer display count so the hourglass shows
// without a mouse. Calls do not nest: one remembered cursor.
void ShowBusyCursor();
// Lowers the display count again and puts the remembered cursor back.
void RestoreCursor();
