// qmap-tool resave IN OUT: reads a drawing and writes it with the program's writer.
#include "db/figure_table.h"
#include "file/drawing_file.h"
#include "platform/kernel.h"
#include "tools/qmap-tool/tool_commands.h"
#include "tools/qmap-tool/tool_drawing.h"

int ResaveCommand(int argc, char** argv)
{
    ToolArguments arguments;
    if (!ParseToolArguments(argc, argv, 2, "resave [--arena SIZE COUNT] IN OUT", arguments))
        return 2;
    std::unique_ptr<FigureTable> table = LoadToolDrawing(arguments, arguments.files[0]);
    if (!table)
        return 1;
    return SaveFigureTable(nullptr, ProgramPathForHostPath(arguments.files[1]).c_str(), *table) ? 0 : 1;
}
