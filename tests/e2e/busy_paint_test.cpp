// A long paint as a user meets it on a real X screen: the program runs on a virtual screen of
// this test's own, and the test reads the pointer's shape from the X server and types with
// xdotool. The program is stopped while it paints, so that the input surely arrives during the
// paint, whatever the speed of the machine.
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "child_processes.h"
#include "db/arena_command_line.h"
#include "db/circle_element.h"
#include "db/figure_table.h"
#include "db/line_element.h"
#include "db/storage_arena.h"
#include "file/drawing_file.h"
#include "lines_drawing.h"
#include "platform/kernel.h"
#include "screen_reader.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kElements = 1000000;

// Points of the drawing area, from the window's top left corner (below the menu bar, left of the
// status pane, above the prompt pane).
struct Pixel {
    int x;
    int y;
};
constexpr Pixel kA{100, 120};
constexpr Pixel kB{220, 180};
constexpr Pixel kC{300, 110};
constexpr Pixel kD{330, 270};
constexpr Pixel kE{380, 290};

bool WaitUntil(const std::function<bool()>& done, std::chrono::seconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// A folder of this test's own, removed at the end whatever happened.
struct TestFolder {
    TestFolder() { fs::create_directories(path); }
    ~TestFolder() { fs::remove_all(path); }
    const fs::path path = fs::temp_directory_path() / ("qmap-busy-paint-" + std::to_string(getpid()));
};

// The program on the screen, with a home of its own; killed at the end.
class ProgramOnScreen {
public:
    ProgramOnScreen(const std::string& display, const fs::path& folder, const fs::path& drawing)
    {
        const fs::path runtime = folder / "runtime";
        fs::create_directories(runtime);
        fs::permissions(runtime, fs::perms::owner_all);
        pid_ = Spawn({std::string(QMAP_BINARY_DIR) + "/qmap", drawing.string()},
                     {{"DISPLAY", display}, {"QT_QPA_PLATFORM", "xcb"}, {"HOME", folder / "home"},
                      {"XDG_CONFIG_HOME", folder / "config"}, {"XDG_DATA_HOME", folder / "data"},
                      {"XDG_STATE_HOME", folder / "state"}, {"XDG_RUNTIME_DIR", runtime}});
    }
    ~ProgramOnScreen()
    {
        kill(pid_, SIGCONT);
        kill(pid_, SIGKILL);
        Wait(pid_);
    }
    void Stop() const { kill(pid_, SIGSTOP); }
    void Continue() const { kill(pid_, SIGCONT); }

private:
    pid_t pid_ = -1;
};

// The elements of "MAIN" in a drawing file, read with the program's own reader.
std::vector<const Element*> ElementsOf(const fs::path& drawing, std::unique_ptr<FigureTable>& table)
{
    const ArenaParameters arena = ArenaForFileSize(fs::file_size(drawing));
    std::vector<const Element*> elements;
    if (!StorageArena::Instance().Initialise(arena.blockSize, arena.blockCount))
        return elements;
    table = std::make_unique<FigureTable>();
    if (!LoadFigureTable(nullptr, ProgramPathForHostPath(drawing.c_str()).c_str(), *table, LoadMode::Open))
        return elements;
    const Figure* main = table->FindFigure("MAIN");
    for (const ListNode* node = main ? main->elements.FirstNode() : nullptr; node; node = node->next)
        elements.push_back(static_cast<const Element*>(node->record));
    return elements;
}

TEST(BusyPaint, TheBusyCursorShowsWhileABigDrawingPaintsAndInputGivenMeanwhileIsHandledInOrder)
{
    if (!HasProgram("Xvfb") || !HasProgram("xdotool"))
        GTEST_SKIP() << "no Xvfb or xdotool on this machine";
    const TestFolder folder;
    const fs::path drawing = folder.path / "big.qm1";
    WriteLinesDrawing(drawing, kElements);
    const auto written = fs::last_write_time(drawing);

    const VirtualScreen screen("1024x768x24");
    ASSERT_FALSE(screen.display.empty());
    const ScreenReader reader(screen.display);
    ASSERT_TRUE(reader.Connected());
    const auto xdotool = [&](const std::string& arguments) {
        return std::system(("DISPLAY=" + screen.display + " xdotool " + arguments).c_str()) == 0;
    };
    // The pointer starts off the window, on the screen's own shape.
    ASSERT_TRUE(xdotool("mousemove 1020 760"));
    const CursorImage root = reader.Cursor();
    const ProgramOnScreen program(screen.display, folder.path, drawing);
    int left = 0;
    int top = 0;
    ASSERT_TRUE(WaitUntil([&] { return reader.FindWindow("Quillmap", left, top); }, 60s));
    const auto at = [&](Pixel p) { return std::to_string(left + p.x) + " " + std::to_string(top + p.y); };

    // An open menu takes the pointer with a shape of its own: the program has read the drawing,
    // painted it and handled the key. The shapes the program shows are told apart from these two.
    ASSERT_TRUE(xdotool("search --onlyvisible --name '^Quillmap' windowfocus --sync key alt+v"));
    CursorImage menu;
    ASSERT_TRUE(WaitUntil([&] { return !(menu = reader.Cursor()).SameShape(root); }, 60s));
    ASSERT_TRUE(xdotool("key Escape Escape"));   // out of the menu, then out of the menu bar
    ASSERT_TRUE(WaitUntil([&] { return reader.Cursor().SameShape(root); }, 30s));
    const auto neither = [](const CursorImage& shown, const CursorImage& one, const CursorImage& other) {
        return !shown.SameShape(one) && !shown.SameShape(other);
    };
    ASSERT_TRUE(xdotool("mousemove " + at(kA)));
    CursorImage cross;   // the drawing area's own
    ASSERT_TRUE(WaitUntil([&] { return neither(cross = reader.Cursor(), root, menu); }, 30s));

    // View > Redraw from the keyboard. The program is stopped once the paint shows another shape,
    // and that must still show then (else the paint was over already and the next one is caught).
    CursorImage busy;
    bool caught = false;
    for (int attempt = 0; attempt < 10 && !caught; ++attempt) {
        ASSERT_TRUE(xdotool("key alt+v"));
        ASSERT_TRUE(WaitUntil([&] { return reader.Cursor().SameShape(menu); }, 30s));
        ASSERT_TRUE(xdotool("key r"));
        ASSERT_TRUE(WaitUntil([&] { return neither(busy = reader.Cursor(), cross, menu); }, 30s));
        program.Stop();
        caught = neither(reader.Cursor(), cross, menu);
        if (!caught) {
            program.Continue();
            ASSERT_TRUE(WaitUntil([&] { return reader.Cursor().SameShape(cross); }, 30s));
        }
    }
    ASSERT_TRUE(caught) << "no paint lasted long enough to be stopped in";
    // A theme names its shapes: the busy one is the hourglass.
    if (!busy.name.empty()) {
        EXPECT_TRUE(busy.name == "wait" || busy.name == "watch") << busy.name;
    }

    // Line through three points, Circle through two, Save: all typed and clicked while the paint
    // goes on. The busy shape stays on the screen meanwhile.
    ASSERT_TRUE(xdotool("key ctrl+l mousemove " + at(kA) + " click 1 mousemove " + at(kB) +
                        " click 1 mousemove " + at(kC) + " click 1 key ctrl+i mousemove " + at(kD) +
                        " click 1 mousemove " + at(kE) + " click 1 key ctrl+s"));
    EXPECT_TRUE(neither(reader.Cursor(), cross, menu));
    program.Continue();

    // Saved (the file is replaced as a whole), and the drawing area's cursor back.
    ASSERT_TRUE(WaitUntil([&] { return fs::last_write_time(drawing) != written; }, 120s));
    EXPECT_TRUE(WaitUntil([&] { return reader.Cursor().SameShape(cross); }, 60s));

    std::unique_ptr<FigureTable> table;
    const std::vector<const Element*> elements = ElementsOf(drawing, table);
    ASSERT_EQ(elements.size(), static_cast<std::size_t>(kElements + 3)) << "two lines and a circle, none lost or doubled";
    const auto* first = dynamic_cast<const LineElement*>(elements[kElements]);
    const auto* second = dynamic_cast<const LineElement*>(elements[kElements + 1]);
    const auto* circle = dynamic_cast<const CircleElement*>(elements[kElements + 2]);
    ASSERT_TRUE(first && second && circle);

    // The view's scale from the first line; every other point where its pixel says.
    const WorldPoint a = first->origin;
    const double sx = (first->endPoint.GetX() - a.GetX()) / (kB.x - kA.x);
    const double sy = (first->endPoint.GetY() - a.GetY()) / (kB.y - kA.y);
    ASSERT_GT(sx, 0.0);
    ASSERT_LT(sy, 0.0);   // the drawing's y goes up
    const double tolerance = 2 * sx;
    const auto expectAt = [&](const WorldPoint& point, Pixel p, const char* what) {
        EXPECT_NEAR(point.GetX(), a.GetX() + (p.x - kA.x) * sx, tolerance) << what;
        EXPECT_NEAR(point.GetY(), a.GetY() + (p.y - kA.y) * sy, tolerance) << what;
    };
    expectAt(second->origin, kB, "the second line starts where the first ended");
    expectAt(second->endPoint, kC, "the third click");
    expectAt(circle->origin, kD, "the circle's centre");
    EXPECT_NEAR(circle->radius, std::hypot((kE.x - kD.x) * sx, (kE.y - kD.y) * sy), tolerance);
}

}  // namespace
