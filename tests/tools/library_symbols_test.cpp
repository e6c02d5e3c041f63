// The library symbols made at build time: every one the libraries name is there, reads as a
// drawing and measures what its name says; a faulty description is refused with its line.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "db/arc_element.h"
#include "db/circle_element.h"
#include "db/figure_table.h"
#include "db/line_element.h"
#include "db/storage_arena.h"
#include "file/drawing_file.h"
#include "geom/arcs.h"
#include "platform/message_box_console.h"

namespace {

// Loads the symbol files found in the build folder through the program's own file reader, checks
// that they hold elements and measures some of them, then runs the symbol maker on faulty
// descriptions. The loading tests share one path: LoadSymbol prepares the process-wide storage
// arena and reads a table, and MainExtents or a plain walk over "MAIN" inspects it. The arena has
// to be initialised before a table is filled. The last test uses neither helper; it starts
// qmap-symbols as a separate process and judges its exit status, its error text and the absence of
// an output file.
const std::string kBuild = QMAP_BINARY_DIR;

// The list is kept by hand, so a symbol that is built but not named here goes unchecked.
constexpr const char* kLibraryStems[] = {
    "TRIANGLE", "SQUARE",   "PENTAGON", "HEXAGON",  "HEPTAGON", "OCTAGON",  "TUB60X32", "DOOR24",
    "WINDOW48", "TOILET",   "LAV36X22", "CHAIR1",   "CHAIR2",   "COUCH1",   "DSK60X30", "BEDQ",
    "CAR",      "TREE1",    "TREE2",    "LIGHT1",   "BUSH1",    "RESISTOR", "CAPACITR", "INDUCTOR",
    "TRANSIST", "DIODE",    "GROUND",   "PC_DESK",  "PC_TOWER", "MOUSE",    "DIGITIZR", "PRINTER",
    "N_ARROW",  "SCALE",    "MAN_HOLE", "LT_POLE",  "ST_DRAIN",
};

// The extents of "MAIN" from its lines, arcs and circles.
Box MainExtents(FigureTable& table)
{
    // Only lines, arcs and circles widen the box. If "MAIN" holds none of them, the caller gets
    // the box just as EmptyBox made it.
    Box box = EmptyBox();
    // Precondition: the table holds "MAIN".
    Figure* main = table.FindFigure(kMainFigure);
    for (ListNode* node = main->elements.FirstNode(); node; node = node->next) {
        StoredRecord* record = node->record;
        if (record->TypeCode() == TypeCode::kLine) {
            auto* line = static_cast<LineElement*>(record);
            // A straight segment reaches no further than its two ends; the line's thickness is
            // left out of the measure.
            Widen(box, line->origin.GetX(), line->origin.GetY());
            Widen(box, line->endPoint.GetX(), line->endPoint.GetY());
        } else if (record->TypeCode() == TypeCode::kArc) {
            auto* arc = static_cast<ArcElement*>(record);
            // The angles matter here: a quarter circle of radius 24 can measure 24 by 24, where
            // the whole circle measures 48 by 48.
            const Box b = ArcExtents(arc->origin.GetX(), arc->origin.GetY(), arc->radius, arc->startAngle, arc->endAngle);
            Widen(box, b.minX, b.minY);
            Widen(box, b.maxX, b.maxY);
        } else if (record->TypeCode() == TypeCode::kCircle) {
            auto* circle = static_cast<CircleElement*>(record);
            // Two opposite corners are enough to widen by the whole circle: centre (5, 5) and
            // radius 2 give (3, 3) and (7, 7).
            Widen(box, circle->origin.GetX() - circle->radius, circle->origin.GetY() - circle->radius);
            Widen(box, circle->origin.GetX() + circle->radius, circle->origin.GetY() + circle->radius);
        }
    }
    return box;
}

// Gives null when the arena or the file fails, so callers assert on the result before they use it.
// Each caller lets its table go out of scope before the next call, which initialises the same
// shared arena again.
std::unique_ptr<FigureTable> LoadSymbol(const std::string& stem)
{
    SetMessageBoxConsole(TRUE);
    if (!StorageArena::Instance().Initialise(StorageArena::kMaxBlockSize, 4))
        return nullptr;
    auto table = std::make_unique<FigureTable>();
    const std::string path = kBuild + "/" + stem + ".SYM";
    if (!LoadFigureTable(nullptr, path.c_str(), *table, LoadMode::Open))
        return nullptr;
    return table;
}

TEST(LibrarySymbols, EveryLibrarySymbolReadsAsADrawingWithElements)
{
    for (const char* stem : kLibraryStems) {
        std::unique_ptr<FigureTable> table = LoadSymbol(stem);
        // The assertion guards the dereference below and ends the test at the first symbol that
        // does not load.
        ASSERT_TRUE(table) << stem;
        EXPECT_GT(table->FindFigure(kMainFigure)->elements.Count(), 0u) << stem;
    }
}

TEST(LibrarySymbols, SymbolsAreTheSizeTheirNamesSayInInches)
{
    struct Case {
        const char* stem;
        double width;
        double height;
    };
    // Some numbers stand only here: WINDOW48 names its width but not its depth of 6, and BEDQ and
    // COUCH1 name no size.
    constexpr Case kCases[] = {
        {"TUB60X32", 60, 32}, {"DSK60X30", 60, 30}, {"LAV36X22", 36, 22}, {"WINDOW48", 48, 6},
        {"BEDQ", 60, 80},     {"COUCH1", 84, 36},
    };
    for (const Case& c : kCases) {
        std::unique_ptr<FigureTable> table = LoadSymbol(c.stem);
        ASSERT_TRUE(table) << c.stem;
        const Box box = MainExtents(*table);
        // Only the difference of the edges is compared, so the symbol may lie anywhere about its
        // origin.
        EXPECT_NEAR(box.maxX - box.minX, c.width, 1e-9) << c.stem;
        EXPECT_NEAR(box.maxY - box.minY, c.height, 1e-9) << c.stem;
    }
    // The 24" door swings through a quarter circle of its opening.
    std::unique_ptr<FigureTable> door = LoadSymbol("DOOR24");
    ASSERT_TRUE(door);
    bool swing = false;
    Figure* main = door->FindFigure(kMainFigure);
    for (ListNode* node = main->elements.FirstNode(); node; node = node->next)
        if (node->record->TypeCode() == TypeCode::kArc)
            swing = swing || static_cast<ArcElement*>(node->record)->radius == 24.0;
    EXPECT_TRUE(swing);
}

TEST(LibrarySymbols, FaultyDescriptionsAreRefusedNamingTheLine)
{
    struct Case {
        const char* text;
        const char* message;
    };
    constexpr Case kCases[] = {
        {"size 1 1\nline 0 0 1 1\nbox 0 0 1 1\n", "line 3: unknown statement 'box'"},
        {"size 1 1\nline 0 0 1\n", "line 2: 'line' takes 4 numbers"},
        {"size 1 1\nline 0 0 1 x\n", "line 2: a value is not a number"},
        {"size 2 2\ncircle 0 0 -1\n", "line 2: the radius must be above 0"},
        {"size 1 1\n", "a symbol needs a size and at least one shape"},
        {"size 2 1\nline 0 0 1 1\n", "the shapes measure 1 x 1, the size says 2 x 1"},
    };
    // The process id keeps test processes that run at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qmap-symbols-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    for (const Case& c : kCases) {
        const std::filesystem::path description = folder / "BAD.txt";
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the tool starts. Each case overwrites the same file.
        std::ofstream(description) << c.text;
        const std::string err = (folder / "stderr").string();
        const std::string command = kBuild + "/tools/qmap-symbols " + folder.string() + " " +
                                    (folder / "icons.cpp").string() + " " + description.string() +
                                    " 2>" + err;
        const int status = std::system(command.c_str());
        // std::system returns a wait status, which has to be unpacked. Asking for exactly 1 tells
        // an orderly refusal from a crash.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << c.text;
        std::ifstream in(err);
        // The extra parentheses round the first argument keep this from being parsed as a function
        // declaration.
        const std::string message((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        // All cases share the folder, so a symbol written by one of them would also fail the cases
        // after it.
        EXPECT_FALSE(std::filesystem::exists(folder / "BAD.SYM")) << c.text;
    }
    std::filesystem::remove_all(folder);
}

} // namespace
