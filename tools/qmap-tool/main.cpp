// qmap-tool: reads, converts and inspects drawing files without a desktop.
#include <cstdio>
#include <cstring>
#include <new>

#include "tools/qmap-tool/tool_commands.h"

namespace {

// Picks the command named by the first argument from a table and runs it, its answer becoming the
// exit status. The same table supplies the usage text, so a new entry is both callable and listed.
// A missing or unknown command prints that usage and gives 2, while running out of memory gives 1.
struct ToolCommand {
    const char* name;
    const char* arguments;
    int (*run)(int argc, char** argv);
};

constexpr ToolCommand kCommands[] = {
    {"dump",   "[--arena SIZE COUNT] FILE       print the drawing as JSON", DumpCommand},
    {"resave", "[--arena SIZE COUNT] IN OUT     read a drawing and write it again", ResaveCommand},
    {"convert", "[--arena SIZE COUNT] IN OUT    between a drawing (.qm1, .sym) and DXF (.dxf), either way",
     ConvertCommand},
    {"render", "[--arena SIZE COUNT] FILE OUT [--size WxH] [--extents] [--page A4|A3|Letter|...]\n"
               "                                  draw the drawing into a PNG, PDF or SVG file",
     RenderCommand},
    {"print", "[--arena SIZE COUNT] FILE OUT.pdf [--scale S | --fit] [--page A4|A3|A5|Letter|Legal] [--landscape]\n"
              "                                  print the drawing as the program prints it, into a PDF",
     PrintCommand},
};

int Usage()
{
    std::fprintf(stderr, "usage:\n");
    for (const ToolCommand& command : kCommands)
        std::fprintf(stderr, "  qmap-tool %s %s\n", command.name, command.arguments);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    for (const ToolCommand& command : kCommands) {
        // The match is exact, including case.
        if (std::strcmp(argv[1], command.name) != 0)
            continue;
        try {
            // The command sees only what follows its name: for "qmap-tool dump a.qm1" it gets a
            // count of 1, with "a.qm1" at index 0.
            return command.run(argc - 2, argv + 2);
        } catch (const std::bad_alloc&) {
            // The command removed what it had begun to write.
            std::fputs("qmap-tool: out of memory\n", stderr);
            return 1;
        }
    }
    return Usage();
}
