// A long paint as a user meets it on a real X screen: the busy cursor, and the keys and clicks
// given meanwhile (also keys typed ahead into a box that an earlier key opens). The program runs
// on a virtual screen of this test's own; the test reads the pointer's shape from the X server
// and types with xdotool. The program is stopped while it paints, so that the input surely
// arrives during the paint, whatever the speed of the machine.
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

bool Neither(const CursorImage& shown, const CursorImage& one, const CursorImage& other)
{
    return !shown.SameShape(one) && !shown.SameShape(other);
}

// The program on the screen with the big drawing, painted, the pointer over its drawing area.
class BusyPaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!HasProgram("Xvfb") || !HasProgram("xdotool"))
            GTEST_SKIP() << "no Xvfb or xdotool on this machine";
        WriteLinesDrawing(drawing_, kElements);
        written_ = fs::last_write_time(drawing_);
        screen_ = std::make_unique<VirtualScreen>("1024x768x24");
        ASSERT_FALSE(screen_->display.empty());
        reader_ = std::make_unique<ScreenReader>(screen_->display);
        ASSERT_TRUE(reader_->Connected());
        // The pointer starts off the window, on the screen's own shape.
        ASSERT_TRUE(Xdotool("mousemove 1020 760"));
        const CursorImage root = reader_->Cursor();
        program_ = std::make_unique<ProgramOnScreen>(screen_->display, folder_.path, drawing_);
        ASSERT_TRUE(WaitUntil([&] { return reader_->FindWindow("Quillmap", left_, top_); }, 60s));

        // An open menu takes the pointer with a shape of its own: the program has read the
        // drawing, painted it and handled the key. The program's shapes are told from these two.
        ASSERT_TRUE(Xdotool("search --onlyvisible --name '^Quillmap' windowfocus --sync key alt+v"));
        ASSERT_TRUE(WaitUntil([&] { return !(menu_ = reader_->Cursor()).SameShape(root); }, 60s));
        ASSERT_TRUE(Xdotool("key Escape Escape"));   // out of the menu, then out of the menu bar
        ASSERT_TRUE(WaitUntil([&] { return reader_->Cursor().SameShape(root); }, 30s));
        ASSERT_TRUE(Xdotool("mousemove " + At(kA)));
        ASSERT_TRUE(WaitUntil([&] { return Neither(cross_ = reader_->Cursor(), root, menu_); }, 30s));
    }

    bool Xdotool(const std::string& arguments) const
    {
        return std::system(("DISPLAY=" + screen_->display + " xdotool " + arguments).c_str()) == 0;
    }

    std::string At(Pixel p) const { return std::to_string(left_ + p.x) + " " + std::to_string(top_ + p.y); }

    bool BusyShows() const { return Neither(reader_->Cursor(), cross_, menu_); }

    // View > Redraw from the keyboard. The program is stopped once the paint shows another shape,
    // and that must still show then (else the paint was over already and the next one is caught).
    // A theme names the shape: the hourglass.
    void StopInAPaint()
    {
        CursorImage busy;
        bool caught = false;
        for (int attempt = 0; attempt < 10 && !caught; ++attempt) {
            ASSERT_TRUE(Xdotool("key alt+v"));
            ASSERT_TRUE(WaitUntil([&] { return reader_->Cursor().SameShape(menu_); }, 30s));
            ASSERT_TRUE(Xdotool("key r"));
            ASSERT_TRUE(WaitUntil([&] { return Neither(busy = reader_->Cursor(), cross_, menu_); }, 30s));
            program_->Stop();
            caught = BusyShows();
            if (!caught) {
                program_->Continue();
                ASSERT_TRUE(WaitUntil([&] { return reader_->Cursor().SameShape(cross_); }, 30s));
            }
        }
        ASSERT_TRUE(caught) << "no paint lasted long enough to be stopped in";
        if (!busy.name.empty()) {
            EXPECT_TRUE(busy.name == "wait" || busy.name == "watch") << busy.name;
        }
    }

    // Lets the program go on, waits for the save the input ended with and reads what was saved.
    std::vector<const Element*> ContinueUntilSaved()
    {
        program_->Continue();
        // The file is replaced as a whole; the drawing area's cursor comes back.
        EXPECT_TRUE(WaitUntil([&] { return fs::last_write_time(drawing_) != written_; }, 120s));
        EXPECT_TRUE(WaitUntil([&] { return reader_->Cursor().SameShape(cross_); }, 60s));
        return ElementsOf(drawing_, table_);
    }

    TestFolder folder_;
    const fs::path drawing_ = folder_.path / "big.qm1";
    fs::file_time_type written_;
    std::unique_ptr<VirtualScreen> screen_;
    std::unique_ptr<ScreenReader> reader_;
    std::unique_ptr<ProgramOnScreen> program_;
    int left_ = 0;
    int top_ = 0;
    CursorImage menu_;
    CursorImage cross_;   // the drawing area's own
    std::unique_ptr<FigureTable> table_;
};

TEST_F(BusyPaint, TheBusyCursorShowsAndKeysAndClicksGivenMeanwhileAreHandledAfterwardsInOrder)
{
    StopInAPaint();
    // Line through three points, Circle through two, Save: all typed and clicked while the paint
    // goes on. The busy shape stays on the screen meanwhile.
    ASSERT_TRUE(Xdotool("key ctrl+l mousemove " + At(kA) + " click 1 mousemove " + At(kB) +
                        " click 1 mousemove " + At(kC) + " click 1 key ctrl+i mousemove " + At(kD) +
                        " click 1 mousemove " + At(kE) + " click 1 key ctrl+s"));
    EXPECT_TRUE(BusyShows());
    const std::vector<const Element*> elements = ContinueUntilSaved();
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

// Keys typed ahead go to the box that an earlier one of them opens, not to the window they were
// typed at.
TEST_F(BusyPaint, KeysTypedDuringAPaintReachTheCoordinateBoxThatAnEarlierKeyOpens)
{
    StopInAPaint();
    ASSERT_TRUE(Xdotool("key ctrl+l F2 type 100"));
    ASSERT_TRUE(Xdotool("key Tab type 200"));
    ASSERT_TRUE(Xdotool("key Return F2 type 300"));
    ASSERT_TRUE(Xdotool("key Tab type 400"));
    ASSERT_TRUE(Xdotool("key Return ctrl+s"));
    const std::vector<const Element*> elements = ContinueUntilSaved();
    ASSERT_EQ(elements.size(), static_cast<std::size_t>(kElements + 1));
    const auto* line = dynamic_cast<const LineElement*>(elements[kElements]);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->origin.GetX(), 100.0);
    EXPECT_EQ(line->origin.GetY(), 200.0);
    EXPECT_EQ(line->endPoint.GetX(), 300.0);
    EXPECT_EQ(line->endPoint.GetY(), 400.0);
}

// The same with a file dialog of the toolkit's own: File > Open from the keyboard, a name and
// Enter, all typed during the paint, open that drawing.
TEST_F(BusyPaint, KeysTypedDuringAPaintReachTheFileDialogThatAnEarlierKeyOpens)
{
    const fs::path other = folder_.path / "other.qm1";
    WriteLinesDrawing(other, 10);
    StopInAPaint();
    ASSERT_TRUE(Xdotool("key alt+f o"));
    ASSERT_TRUE(Xdotool("type " + other.string()));
    ASSERT_TRUE(Xdotool("key Return"));
    program_->Continue();
    int x = 0;
    int y = 0;
    EXPECT_TRUE(WaitUntil([&] { return reader_->FindWindow("Quillmap - " + other.string(), x, y); }, 60s));
}

}  // namespace
