// Starting another program from a command line, without waiting for it.
#pragma once

#include "platform/types.h"

// The command line's first word names the program, the other blank-separated words are its
// arguments, passed as they are (no shell reads them). A name without a folder is looked up in
// the current directory, the Windows directory, the system directory, this program's directory
// and PATH; letter case does not matter, and a DOS extension (.EXE, .COM, .BAT) may be left off
// on the host. `show` reaches the started program in the environment variable below, which a
// program of this platform takes as the show state of its entry routine. "PROGMAN" starts the Program Manager stand-in (program_manager.h). Answers 33 when the program started, else below 32: 2 not found, 11 not a
// program, 0 no resources.
UINT WinExec(const char* commandLine, int show);

inline constexpr const char* kShowVariable = "QMAP_SHOW_COMMAND";
