// The window that owns the drawing database's message boxes, and the one way they are shown.
#pragma once

#include "platform/types.h"

// Caption of every message box of the drafting program.
inline constexpr const char kProgramCaption[] = "Quillmap";

// The frame sets its main window here once it exists; until then boxes have no owner.
void SetMessageOwner(HWND owner);
HWND MessageOwner();

// A message box owned by the main window with the program's caption; answers the button pressed.
int ShowProgramMessage(const char* text, UINT style);
