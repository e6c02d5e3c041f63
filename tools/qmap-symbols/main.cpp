// qmap-symbols OUTDIR DESCRIPTION...: makes the symbol files of the libraries from their
// descriptions. Each description STEM.txt becomes OUTDIR/STEM.SYM, a drawing whose "MAIN" holds
// the symbol in drawing units of inches with its lower-left corner or its centre at the origin,
// as the description places it. A description whose shapes do not fill its declared size is
// refused, so that a symbol is always the size its name says.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <string>

#include "db/arc_element.h"
#include "db/circle_element.h"
#include "db/figure_table.h"
#include "db/line_element.h"
#include "db/storage_arena.h"
#include "db/stored_record.h"
#include "file/drawing_file.h"
#include "platform/message_box_console.h"
#include "settings/current_settings.h"
#include "tools/qmap-symbols/symbol_description.h"

namespace {

constexpr std::int16_t kNoReserved = 0;
constexpr COLORREF kBlack = 0;
constexpr double kThinLine = 0.0;
// A symbol is small: one block of the largest size holds any of them.
constexpr unsigned kBlockCount = 4;
// How far the shapes may miss the declared size (descriptions give sizes to a hundredth).
constexpr double kSizeTolerance = 1e-6;

Element* MakeElement(const Shape& s)
{
    switch (s.kind) {
    case ShapeKind::Line:
        return new LineElement(TypeCode::kLine, kNoReserved, kBlack, s.x, s.y, LineTypeCode::kSolid,
                               kThinLine, s.endX, s.endY);
    case ShapeKind::Arc:
        return new ArcElement(TypeCode::kArc, kNoReserved, kBlack, s.x, s.y, LineTypeCode::kSolid,
                              kThinLine, s.startAngle, s.endAngle, s.radius);
    case ShapeKind::Circle:
        return new CircleElement(TypeCode::kCircle, kNoReserved, kBlack, s.x, s.y,
                                 LineTypeCode::kSolid, kThinLine, s.radius);
    }
    return nullptr;
}

std::string Stem(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    return name.substr(0, name.find('.'));
}

bool WriteSymbol(const SymbolDescription& symbol, const Box& extents, const std::string& path)
{
    if (!StorageArena::Instance().Initialise(StorageArena::kMaxBlockSize, kBlockCount))
        return false;
    std::unique_ptr<FigureTable> table(new (std::nothrow) FigureTable);
    if (!table || !table->AddTable(kFontTable) || !table->AddFigure(kMainFigure, 0, 0))
        return false;
    Settings().FontCount = 0;
    Figure* main = table->FindFigure(kMainFigure);
    for (const Shape& shape : symbol.shapes) {
        Element* element = MakeElement(shape);
        if (!element || !main->elements.Append(element))
            return false;
    }
    table->SetViewWindow(extents.minX, extents.minY, extents.maxX, extents.maxY);
    return SaveFigureTable(nullptr, path.c_str(), *table) == 1;
}

int MakeSymbol(const std::string& descriptionPath, const std::string& folder)
{
    std::ifstream in(descriptionPath);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "%s: cannot read the description\n", descriptionPath.c_str());
        return 0;
    }
    SymbolDescription symbol;
    std::string error;
    if (!ReadSymbolDescription(text.str(), symbol, error)) {
        std::fprintf(stderr, "%s: %s\n", descriptionPath.c_str(), error.c_str());
        return 0;
    }
    const Box extents = ShapeExtents(symbol.shapes);
    const double width = extents.maxX - extents.minX;
    const double height = extents.maxY - extents.minY;
    if (std::fabs(width - symbol.width) > kSizeTolerance || std::fabs(height - symbol.height) > kSizeTolerance) {
        std::fprintf(stderr, "%s: the shapes measure %g x %g, the size says %g x %g\n",
                     descriptionPath.c_str(), width, height, symbol.width, symbol.height);
        return 0;
    }
    const std::string stem = Stem(descriptionPath);
    if (stem.empty() || stem.size() > 8) {
        std::fprintf(stderr, "%s: a symbol's name has 1 to 8 characters\n", descriptionPath.c_str());
        return 0;
    }
    if (!WriteSymbol(symbol, extents, folder + "/" + stem + ".SYM")) {
        std::fprintf(stderr, "%s: cannot write %s.SYM\n", descriptionPath.c_str(), stem.c_str());
        return 0;
    }
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: qmap-symbols OUTDIR DESCRIPTION...\n");
        return 2;
    }
    SetMessageBoxConsole(TRUE);
    for (int i = 2; i < argc; ++i)
        if (!MakeSymbol(argv[i], argv[1]))
            return 1;
    return 0;
}
