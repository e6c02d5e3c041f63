// Interaction modes: the one handler that receives pointer events while a command waits for points.
#pragma once

#include "platform/types.h"

// Events a mode receives besides WM_MOUSEMOVE, WM_LBUTTONDOWN and WM_RBUTTONDOWN.
// Both reach a mode only through direct calls, with both parameters 0; they are never posted.
constexpr UINT UM_CANCEL = 0x0401;     // another command was chosen, or the window was resized
constexpr UINT UM_REPAINTED = 0x0402;  // the client area was repainted: any rubber band is gone

// Answers 0 when the interaction has ended, anything else to keep it. The long parameter is a
// point packed as in pointer messages (client pixels).
using ModeHandler = LRESULT (*)(HWND window, UINT event, WPARAM wParam, LPARAM lParam);

// The running interaction, or nullptr when idle. A command installs its handler after setting
// the prompt lines and repainting the prompt pane; a new one simply replaces the old.
ModeHandler CurrentMode();
void SetCurrentMode(ModeHandler handler);

// How many times a running mode was sent UM_CANCEL. A mode that waits in a modal box compares
// it before and after: a resize during the box has ended the interaction meanwhile.
unsigned ModeCancellations();

// Shows the pointer position on WM_MOUSEMOVE (mode or not), then hands the event to the running
// mode and ends the mode when the handler answers 0.
void DispatchToMode(HWND window, UINT event, WPARAM wParam, LPARAM lParam);
