// Inside the window family: the pointer moved over a window's client area, where its class
// cursor (if any) takes over.
#pragma once

#include "platform/types.h"

void ShowClassCursor(HWND window);
