// Loading a drawing for a command: the arena, the console message boxes, the reader.
#include "tools/qmap-tool/tool_drawing.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>
#include <string_view>
#include <sys/stat.h>

#include "db/arena_command_line.h"
#include "db/figure_table.h"
#include "db/storage_arena.h"
#include "file/drawing_file.h"
#include "platform/kernel.h"
#include "platform/message_box_console.h"
#include "settings/current_settings.h"

namespace {

// A file that stat cannot examine counts as 0 bytes, so sizing itself never reports a failure; a
// missing drawing shows up later, when it is loaded.
void SizeArenaFor(const char* path, unsigned& blockSize, unsigned& blockCount)
{
    struct stat info {};
    const ArenaParameters sized =
        ArenaForFileSize(stat(path, &info) == 0 ? static_cast<unsigned long long>(info.st_size) : 0);
    blockSize = sized.blockSize;
    blockCount = sized.blockCount;
}

// The arena's values are decimal numbers, as the program's command line takes them.
bool IsNumber(std::string_view text)
{
    // all_of is true for an empty range, hence the separate test for empty text. Signs, spaces and
    // hex prefixes are refused.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool ParseToolArguments(int argc, char** argv, int files, const char* usage, ToolArguments& out)
{
    // Index of the first file argument: 0 without the option, 3 after it.
    int next = 0;
    if (argc >= 1 && std::string_view(argv[0]) == "--arena") {
        if (argc < 3 || !IsNumber(argv[1]) || !IsNumber(argv[2])) {
            std::fprintf(stderr, "qmap-tool: --arena takes two numbers, the block size and the block count\n"
                                 "usage: qmap-tool %s\n", usage);
            return false;
        }
        // The parser takes one line, so the two arguments are joined again: "512" and "64" become
        // "512 64".
        const std::string line = std::string(argv[1]) + " " + argv[2];
        const ArenaParameters parameters = ParseArenaCommandLine(line.c_str());
        out.arenaGiven = true;
        out.blockSize = parameters.blockSize;
        out.blockCount = parameters.blockCount;
        next = 3;
    }
    // With "--arena 512 64 a b", argc is 5 and next is 3, which leaves 2 files. An option in any
    // other place is counted as a file.
    if (argc - next != files) {
        std::fprintf(stderr, "usage: qmap-tool %s\n", usage);
        return false;
    }
    out.fileCount = files;
    // Points into argv without copying, so argv must outlive the arguments.
    out.files = argv + next;
    return true;
}

namespace {

// The arena sized for `path` (or as the arguments give it) and an empty table in it.
std::unique_ptr<FigureTable> EmptyTable(const ToolArguments& arguments, const char* path)
{
    SetMessageBoxConsole(TRUE);   // the tool has no window: its messages go to standard error
    unsigned blockSize = arguments.blockSize;
    unsigned blockCount = arguments.blockCount;
    // Sizes given by hand are used as they are, and the file is not examined.
    if (!arguments.arenaGiven)
        SizeArenaFor(path, blockSize, blockCount);
    // The arena is shared by the whole process and must be ready before the table is created in
    // it.
    if (!StorageArena::Instance().Initialise(blockSize, blockCount))
        return nullptr;
    Settings().FontCount = 0;
    // A failed allocation yields null instead of throwing, so callers need a single test for both
    // failures.
    return std::unique_ptr<FigureTable>(new (std::nothrow) FigureTable);
}

}  // namespace

std::unique_ptr<FigureTable> LoadToolDrawing(const ToolArguments& arguments, const char* path)
{
    std::unique_ptr<FigureTable> table = EmptyTable(arguments, path);
    // Sizing uses the host path, while the reader needs it converted to a program path.
    if (!table || !LoadFigureTable(nullptr, ProgramPathForHostPath(path).c_str(), *table, LoadMode::Open))
        return nullptr;
    return table;
}

std::unique_ptr<FigureTable> NewToolDrawing(const ToolArguments& arguments, const char* path)
{
    std::unique_ptr<FigureTable> table = EmptyTable(arguments, path);
    // Stops at the first step that fails; the unique_ptr then frees the partly built table.
    if (!table || !table->AddTable(kFontTable) || !table->AddFigure(kMainFigure, 0, 0))
        return nullptr;
    Settings().TextFont = -1;
    return table;
}
