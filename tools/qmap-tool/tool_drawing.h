// What the commands share: the arena sized for a file, console messages, loading a drawing.
#pragma once

#include <memory>

class FigureTable;

struct ToolArguments {
    bool arenaGiven = false;
    unsigned blockSize = 0;
    unsigned blockCount = 0;
    int fileCount = 0;
    char** files = nullptr;
};

// Takes "--arena SIZE COUNT" (two decimal numbers, read as the program reads "%u %u") when it
// comes first, then the files; false with a usage line on standard error when the values are no
// numbers or the count of files is not `files`. Files are host paths, taken literally.
bool ParseToolArguments(int argc, char** argv, int files, const char* usage, ToolArguments& out);

// The drawing in the host file `path`, read in open mode as the program opens a drawing, into an arena made
// for it; null after the program's own message on standard error.
std::unique_ptr<FigureTable> LoadToolDrawing(const ToolArguments& arguments, const char* path);

// An empty drawing (its FONT table and "MAIN"), in an arena made for the contents of `path`.
std::unique_ptr<FigureTable> NewToolDrawing(const ToolArguments& arguments, const char* path);
