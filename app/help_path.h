// Where the help file lies: "qmap.hlp" in the program's own folder.
#pragma once

constexpr int kHelpPathSize = 256;   // characters, terminator included

// Made once at start-up from the program file's path.
void MakeHelpFilePath();
const char* HelpFilePath();

// The folder part of a program path (up to and with the last '\\', ':' or '/') followed by
// "qmap.hlp", or by "?" when that would not fit the 256 characters.
void HelpPathFromProgramPath(const char* programPath, char (&helpPath)[kHelpPathSize]);
