// Interaction modes: the one handler that receives pointer events while a command waits for points.
#pragma once

#include "app/shell_services.h"
#include "platform/types.h"

// The running interaction, or nullptr when idle (SetCurrentMode installs one).
ModeHandler CurrentMode();

// How many times a running mode was sent UM_CANCEL. A mode that waits in a modal box compares
// it before and after: a resize during the box has ended the interaction meanwhile.
unsigned ModeCancellations();

// Shows the pointer position on WM_MOUSEMOVE (mode or not), then hands the event to the running
// mode and ends the mode when the handler answers 0.
void DispatchToMode(HWND window, UINT event, WPARAM wParam, LPARAM lParam);
