// The program's command line: the storage arena's two numbers ("%u %u") and the drawing to
// open, in any order. An argument that is not a number names the file; double quotes keep a
// path with blanks together.
#pragma once

#include <string>

#include "db/arena_command_line.h"

struct QmapCommandLine {
    ArenaParameters arena;
    std::string file;   // empty when none is named
};

QmapCommandLine ParseQmapCommandLine(const char* text);

// The drawing named on the command line as the program opens it: a host path, made absolute
// against the current folder and taken literally (no drive letter, no lookup by letter case), so
// that its name, and a recovery copy's, still names that file from any folder. Empty for none.
std::string CommandLineDrawingPath(const QmapCommandLine& commandLine);
