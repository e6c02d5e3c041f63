// The program's own file and the millisecond clock.
#pragma once

#include "platform/types.h"

// The full host path of the running program; cut to size - 1 characters and terminated.
// Answers the characters copied, 0 on failure. The instance is not consulted: there is one module.
int GetModuleFileName(HINSTANCE instance, char* buffer, int size);

// Milliseconds since the system started, wrapping at 32 bits.
DWORD GetTickCount();
inline DWORD GetCurrentTime() { return GetTickCount(); }
