// The logo control (class logo): the bitmap "LOGO" centred in the control.
#pragma once

#include "platform/types.h"

LRESULT LOGOWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
