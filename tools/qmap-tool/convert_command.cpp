// qmap-tool convert IN OUT: between the drawing format (.qm1, .sym, .dwg) and DXF, either way,
// through the program's own import and export.
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

#include "db/figure_table.h"
#include "dxf/dxf_file.h"
#include "file/drawing_file.h"
#include "platform/kernel.h"
#include "tools/qmap-tool/tool_commands.h"
#include "tools/qmap-tool/tool_drawing.h"

namespace {

// Converts a drawing to or from DXF, taking the direction from the two file extensions alone. For
// DXF input it fills a new drawing through the importer and saves it; otherwise it loads the
// drawing and exports it. The exit status is 2 for arguments it refuses and 1 for a failed
// conversion.
constexpr char kUsage[] = "convert [--arena SIZE COUNT] IN OUT";

bool IsDxf(std::string_view path)
{
    // Keeps the subtraction below from wrapping round on a path shorter than the extension.
    if (path.size() < 4)
        return false;
    std::string extension(path.substr(path.size() - 4));
    // Lower-cased, so "PLAN.DXF" counts as well; the cast to unsigned char is needed because
    // tolower is undefined for negative values.
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".dxf";
}

}  // namespace

int ConvertCommand(int argc, char** argv)
{
    ToolArguments arguments;
    if (!ParseToolArguments(argc, argv, 2, kUsage, arguments))
        return 2;
    const std::string in = ProgramPathForHostPath(arguments.files[0]);
    const std::string out = ProgramPathForHostPath(arguments.files[1]);
    // Equal answers mean two DXF files or none.
    if (IsDxf(in) == IsDxf(out)) {
        std::fprintf(stderr, "qmap-tool convert: one of the two files must be a .dxf file\n");
        return 2;
    }
    if (IsDxf(in)) {
        std::unique_ptr<FigureTable> table = NewToolDrawing(arguments, arguments.files[0]);
        if (!table || !dxf::ImportDxf(nullptr, in.c_str(), *table, dxf::ImportTarget::NewDrawing))
            return 1;
        return SaveFigureTable(nullptr, out.c_str(), *table) ? 0 : 1;
    }
    std::unique_ptr<FigureTable> table = LoadToolDrawing(arguments, arguments.files[0]);
    if (!table)
        return 1;
    return dxf::ExportDxf(nullptr, out.c_str(), *table) ? 0 : 1;
}
