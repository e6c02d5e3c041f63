// qmap-symbols OUTDIR ICONS.cpp DESCRIPTION...: makes the symbol files of the libraries from
// their descriptions. Each description STEM.txt becomes OUTDIR/STEM.SYM, a drawing whose "MAIN"
// holds the symbol in drawing units of inches with its lower-left corner or its centre at the
// origin, as the description places it. A description whose shapes do not fill its declared
// size is refused, so that a symbol is always the size its name says. ICONS.cpp receives the
// library dialogs' icons, each drawn by the program's renderer from the drawing just written.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "db/arc_element.h"
#include "db/circle_element.h"
#include "db/figure_table.h"
#include "db/line_element.h"
#include "db/storage_arena.h"
#include "db/stored_record.h"
#include "file/drawing_file.h"
#include "platform/message_box_console.h"
#include "platform/program.h"
#include "render/symbol_icon.h"
#include "settings/current_settings.h"
#include "tools/qmap-symbols/symbol_description.h"

namespace {

// Turns the descriptions named on the command line into symbol drawings and one C++ source of
// icons. main checks the argument count and hands MakeSymbols to RunHeadlessProgram; the arguments
// reach it through two globals. For each description MakeSymbol reads the text, compares the
// measured shapes with the declared size, and has WriteSymbol build a drawing, save it and draw
// the icon. The stems and icons gather in a vector, and WriteIcons writes them out once every
// description has succeeded.
constexpr std::int16_t kNoReserved = 0;
constexpr COLORREF kBlack = 0;
constexpr double kThinLine = 0.0;
// A symbol is small: one block of the largest size holds any of them.
constexpr unsigned kBlockCount = 4;
// How far the shapes may miss the declared size (descriptions give sizes to a hundredth).
constexpr double kSizeTolerance = 1e-6;

// Reads just the members its kind uses: end point for a line, radius and angles for an arc, radius
// for a circle. A kind outside the three gives null, which WriteSymbol takes as a failure.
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
    // Without a slash the whole path is the file name.
    const std::size_t slash = path.find_last_of('/');
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    // Cuts at the first dot, not the last: "lib/RES.v2.txt" gives "RES", and ".txt" gives an empty
    // stem, which MakeSymbol refuses.
    return name.substr(0, name.find('.'));
}

// Icons are 32 pixels square.
constexpr int kIconSide = 32;

bool WriteSymbol(const SymbolDescription& symbol, const Box& extents, const std::string& path,
                 std::vector<std::string>& icon)
{
    // Runs anew for every symbol, before the table and its elements are made; if it fails, no file
    // is written for this description.
    if (!StorageArena::Instance().Initialise(StorageArena::kMaxBlockSize, kBlockCount))
        return false;
    std::unique_ptr<FigureTable> table(new (std::nothrow) FigureTable);
    if (!table || !table->AddTable(kFontTable) || !table->AddFigure(kMainFigure, 0, 0))
        return false;
    // The font table added above stays empty, so the count in the shared settings is set to match
    // before the drawing is saved.
    Settings().FontCount = 0;
    Figure* main = table->FindFigure(kMainFigure);
    for (const Shape& shape : symbol.shapes) {
        Element* element = MakeElement(shape);
        if (!element || !main->elements.Append(element))
            return false;
    }
    // The stored view is exactly the shapes' box, so the symbol fills the window kept in its file.
    table->SetViewWindow(extents.minX, extents.minY, extents.maxX, extents.maxY);
    if (SaveFigureTable(nullptr, path.c_str(), *table) != 1)
        return false;
    // The icon comes from the table still in memory, after the save has succeeded; the file is not
    // read back.
    icon = DrawSymbolIcon(*table, kIconSide);
    return true;
}

struct MadeSymbol {
    std::string stem;
    std::vector<std::string> icon;
};

// Answers 1 on success and 0 after a message on standard error that starts with the description's
// path. `made` is filled only once the text and the size have been accepted.
int MakeSymbol(const std::string& descriptionPath, const std::string& folder, MadeSymbol& made)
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
    // Compares width and height but not position, so the origin may lie at a corner, at the centre
    // or elsewhere. With "size 0.5 0.25", shapes 0.4999995 wide pass, while shapes 0.49 wide are
    // refused.
    if (std::fabs(width - symbol.width) > kSizeTolerance || std::fabs(height - symbol.height) > kSizeTolerance) {
        std::fprintf(stderr, "%s: the shapes measure %g x %g, the size says %g x %g\n",
                     descriptionPath.c_str(), width, height, symbol.width, symbol.height);
        return 0;
    }
    const std::string stem = Stem(descriptionPath);
    // The stem serves as the file name, as the tail of an identifier in the icon source and as the
    // icon's name there.
    if (stem.empty() || stem.size() > 8) {
        std::fprintf(stderr, "%s: a symbol's name has 1 to 8 characters\n", descriptionPath.c_str());
        return 0;
    }
    made.stem = stem;
    if (!WriteSymbol(symbol, extents, folder + "/" + stem + ".SYM", made.icon)) {
        std::fprintf(stderr, "%s: cannot write %s.SYM\n", descriptionPath.c_str(), stem.c_str());
        return 0;
    }
    return 1;
}

bool WriteIcons(const std::string& path, const std::vector<MadeSymbol>& symbols)
{
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (!out)
        return false;
    std::fprintf(out, "// Made by qmap-symbols: the icon of each library symbol, drawn from its drawing.\n"
                      "#include \"res/symbol_icons.h\"\n\nnamespace {\n\n");
    for (const MadeSymbol& symbol : symbols) {
        // A stem RES becomes the array kRES, one string per icon row. The rows are written
        // unescaped, so they must hold no quote or backslash.
        std::fprintf(out, "constexpr const char* k%s[] = {\n", symbol.stem.c_str());
        for (const std::string& row : symbol.icon)
            std::fprintf(out, "    \"%s\",\n", row.c_str());
        std::fprintf(out, "};\n\n");
    }
    std::fprintf(out, "constexpr SymbolIcon kIcons[] = {\n");
    // The second pass refers to the arrays by name, so it has to follow the first; the entries
    // keep the order of the command line.
    for (const MadeSymbol& symbol : symbols)
        std::fprintf(out, "    {\"%s\", k%s},\n", symbol.stem.c_str(), symbol.stem.c_str());
    std::fprintf(out, "};\n\n}  // namespace\n\nstd::span<const SymbolIcon> SymbolIcons() { return kIcons; }\n");
    // fclose writes out what is still buffered, so a failure at that last moment also makes the
    // answer false.
    return std::fclose(out) == 0;
}

// The routine given to RunHeadlessProgram has a fixed signature with no room for argc and argv, so
// main leaves them here first.
int argumentCount = 0;
char** arguments = nullptr;

int MakeSymbols(HINSTANCE, HINSTANCE, const char*, int)
{
    SetMessageBoxConsole(TRUE);
    std::vector<MadeSymbol> symbols;
    // Index 1 is the output folder, 2 the icon source, and descriptions start at 3. The first
    // failure stops the run: .SYM files already written stay, and the icon source is not touched.
    for (int i = 3; i < argumentCount; ++i) {
        MadeSymbol made;
        if (!MakeSymbol(arguments[i], arguments[1], made))
            return 1;
        symbols.push_back(std::move(made));
    }
    if (!WriteIcons(arguments[2], symbols)) {
        std::fprintf(stderr, "cannot write %s\n", arguments[2]);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: qmap-symbols OUTDIR ICONS.cpp DESCRIPTION...\n");
        return 2;
    }
    argumentCount = argc;
    arguments = argv;
    // A writable array, since a string literal does not convert to char*; the list below ends with
    // null as argv does.
    char name[] = "qmap-symbols";
    char* programArguments[] = {name, nullptr};
    return RunHeadlessProgram(1, programArguments, MakeSymbols);
}
