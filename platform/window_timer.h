// Inside the window family: timer bookkeeping that the queue takes part in.
#pragma once

#include "platform/types.h"

// A WM_TIMER left the queue: its timer may post again.
void NoteTimerMessageTaken(const MSG& msg);
// Calls the timer's procedure for a WM_TIMER of a timer that has one; false when it has none.
bool DispatchTimerProc(const MSG& msg);
// Removes the posted messages of this window, message and word parameter.
void RemoveQueuedMessage(HWND window, UINT message, WPARAM wParam);
