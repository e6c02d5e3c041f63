// Where the program's files lie: its own folder, the help file "qmap.hlp" in it (the symbol
// files there are found through ProgramFolder of the shell services).
#pragma once

#include "app/shell_services.h"   // ProgramFolder

constexpr int kHelpPathSize = 256;   // characters, terminator included

// Made once at start-up from the program file's path: its folder (up to and with the last
// '\\', ':' or '/') followed by "qmap.hlp", or by "?" when that would not fit 256 characters.
void MakeHelpFilePath(const char* programPath);
const char* HelpFilePath();
