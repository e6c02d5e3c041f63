// Inside the window family: finding a registered window class by name.
#pragma once

#include "platform/window_object.h"

WindowClass* FindWindowClass(const char* name);   // case-insensitive; null when unknown
