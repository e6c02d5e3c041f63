// Where the help file lies: "qmap.hlp" in the program's own folder.
#pragma once

constexpr int kHelpPathSize = 256;   // characters, terminator included

// Made once at start-up from the program file's path: its folder (up to and with the last
// '\\', ':' or '/') followed by "qmap.hlp", or by "?" when that would not fit 256 characters.
void MakeHelpFilePath(const char* programPath);
const char* HelpFilePath();
