// Keys that reach the frame: the keyboard cursor, then the Ctrl, Shift, G sequence.
#pragma once

#include "platform/types.h"

void HandleFrameKey(HWND window, WPARAM virtualKey);

// Progress of the sequence: 0 at rest, 1 after Ctrl, 2 after Ctrl then Shift.
int KeySequenceState();
