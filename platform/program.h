// The program entry: the application the platform runs on, the command line and the instance.
#pragma once

#include "platform/types.h"

using WinMainRoutine = int (*)(HINSTANCE instance, HINSTANCE previous, const char* commandLine,
                               int showCommand);

// Creates the application, joins argv[1..] with spaces into the command line (an argument
// with blanks or quotes in double quotes, its quotes as \") and answers what `winMain` answers
// (called with the program's instance, no previous instance, and the show state WinExec
// passed, else SW_SHOWNORMAL).
int RunProgram(int argc, char** argv, WinMainRoutine winMain);

// The same for programs that never show a window (the command-line tool, benchmarks): they run
// on the offscreen platform, with a private runtime folder when the user has none.
int RunHeadlessProgram(int argc, char** argv, WinMainRoutine winMain);

// The running program's instance handle (valid in tests too, where RunProgram does not run).
HINSTANCE ProgramInstance();
