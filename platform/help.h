// Help family: the help window that shows a program's help file.
#pragma once

#include "platform/types.h"

constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_INDEX = 0x0003;
constexpr UINT HELP_CONTENTS = 0x0003;

// HELP_INDEX (or HELP_CONTEXT, which opens at the index too) shows the help file in the one
// help window, from its beginning; a file that cannot be read gets a message box owned by
// `owner` and FALSE. HELP_QUIT closes the help window. The help file is HTML.
BOOL WinHelp(HWND owner, const char* helpFile, UINT command, DWORD data);
