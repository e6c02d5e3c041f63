// The keyboard cursor: arrow keys move the pointer by the cursor increment, Enter clicks.
#pragma once

#include "platform/types.h"

// Handles a WM_KEYDOWN of the frame. With the pointer outside the client area any key only
// centres the pointer there. True when the key was taken (pointer centred, Enter, an arrow);
// false for every other key, which may then go on to the frame's key sequence.
bool HandleCursorKey(HWND window, WORD virtualKey);
