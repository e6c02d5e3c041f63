// The frame window: its class "QMAP" and its window procedure.
#pragma once

#include "platform/types.h"

inline constexpr const char* kFrameClassName = "QMAP";

// Searches the message table; a message in no row goes to DefWindowProc.
LRESULT FRAMEWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Registers the class "QMAP"; false when that fails.
bool RegisterFrameClass(HINSTANCE instance);
