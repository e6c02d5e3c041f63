// Message boxes for programs without windows (qmap-tool): once switched on, MessageBox prints
// "caption: text" on standard error and answers without showing anything.
#pragma once

#include "platform/types.h"

// On for the rest of the program's run.
void SetMessageBoxConsole(BOOL console);
BOOL MessageBoxConsole();

// What MessageBox does in console mode: prints the box and answers OK on an OK box and the
// box's refusing button otherwise (Cancel, No, Abort), as nobody is there to agree.
int ConsoleMessageBox(const char* text, const char* caption, UINT type);
