// Crash simulation: a child process that edits a drawing and writes recovery copies is killed
// at random moments, 100 times. Every copy the next start would offer opens and holds every
// element as of its writing, and the drawing's own file is never touched.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "db/figure_table.h"
#include "db/line_element.h"
#include "db/storage_arena.h"
#include "file/drawing_file.h"
#include "file/recovery_copies.h"
#include "platform/process_lock.h"

// Spawns the test program again as a child that edits and writes recovery copies, kills it after a
// random delay and examines what it left in the folder. Two environment variables carry the
// recovery folder and the drawing to the child, and a test filter makes it run the endless writer
// test alone. The parent waits for the child's death before it lists copies, loads each one and
// deletes it, so every run starts without the copies of the last. Line coordinates follow from the
// line's number, which lets the loader tell a lost or misplaced line.
extern char** environ;

namespace {

constexpr const char* kChildVariable = "QMAP_RECOVERY_CRASH_CHILD";   // the recovery folder
constexpr const char* kUserFileVariable = "QMAP_RECOVERY_CRASH_DRAWING";
// Shared by the child, which adds this many lines before each copy, and by ExpectWholeCopy, which
// divides by it.
constexpr int kLinesPerEdit = 2000;
constexpr int kUserLines = 10;

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::unique_ptr<FigureTable> FreshTable()
{
    auto table = std::make_unique<FigureTable>();
    table->AddTable(kFontTable);
    table->AddFigure(kMainFigure, 0, 0);
    return table;
}

// Line k of the drawing runs from (k, 0) to (k, 2k + 1): a copy of any writing is a run of them.
void AddLines(FigureTable& table, int from, int count)
{
    for (int k = from; k < from + count; ++k)
        table.AddLine(0, 0, k, 0, 0, 0, k, 2.0 * k + 1);
}

// Loads the copy; expects the user's lines and a whole number of edits, each line in place.
void ExpectWholeCopy(const std::string& path)
{
    // The arena is a single instance for the process and is initialised again for every copy; the
    // table of the previous call was destroyed when that call returned.
    ASSERT_EQ(StorageArena::Instance().Initialise(64000, 2000), 1);
    auto table = std::make_unique<FigureTable>();
    ASSERT_EQ(LoadFigureTable(nullptr, path.c_str(), *table, LoadMode::Open), 1) << path;
    Figure* main = table->FindFigure(kMainFigure);
    ASSERT_NE(main, nullptr);
    int k = 0;
    for (StoredRecord* record = main->elements.First(); record; record = main->elements.Next()) {
        // The cast relies on the main figure holding nothing but the lines that AddLines made.
        const auto* line = static_cast<LineElement*>(record);
        ASSERT_EQ(line->origin.GetX(), k);
        ASSERT_EQ(line->endPoint.GetY(), 2.0 * k + 1);
        ++k;
    }
    // The child writes its first copy after its first edit, so a copy with the user's 10 lines
    // alone would be wrong. Valid counts are 2010, 4010 and so on.
    EXPECT_GT(k, kUserLines);
    EXPECT_EQ((k - kUserLines) % kLinesPerEdit, 0) << "a copy holds whole edits only";
}

}  // namespace

// The child: opens the user's drawing, then edits and writes copies until it is killed.
TEST(RecoveryCrash, ChildEditsAndWritesCopies)
{
    const char* setting = std::getenv(kChildVariable);
    if (setting == nullptr)
        GTEST_SKIP() << "runs only as the crash simulation's child";
    const std::string folder = setting;
    const std::string userFile = std::getenv(kUserFileVariable);
    ASSERT_EQ(StorageArena::Instance().Initialise(64000, 2000), 1);
    auto table = std::make_unique<FigureTable>();
    ASSERT_EQ(LoadFigureTable(nullptr, userFile.c_str(), *table, LoadMode::Open), 1);
    table->SelectFigure(kMainFigure);
    // Never released here: the lock has to fall with the killed process, or the parent would not
    // see the copy as orphaned.
    const int lock = HoldProcessLock(RecoveryLockPath(folder, getpid()).c_str());
    ASSERT_GE(lock, 0);
    for (int edit = 0;; ++edit) {
        AddLines(*table, kUserLines + edit * kLinesPerEdit, kLinesPerEdit);
        WriteRecoveryCopy(folder, getpid(), userFile.c_str(), *table);
    }
}

TEST(RecoveryCrash, KilledWritersNeverLeaveATornCopyAndNeverTouchTheDrawing)
{
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("qmap-crash-" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    const std::string folder = (root / "recovery").string();
    std::filesystem::create_directories(folder);
    const std::string userFile = (root / "drawing.qm1").string();
    {
        // The enclosing block ends this table's life before ExpectWholeCopy initialises the same
        // arena again.
        ASSERT_EQ(StorageArena::Instance().Initialise(64000, 2000), 1);
        auto table = FreshTable();
        AddLines(*table, 0, kUserLines);
        ASSERT_EQ(SaveFigureTable(nullptr, userFile.c_str(), *table), 1);
    }
    const std::string userBytes = Bytes(userFile);

    char self[4096] = {};
    // readlink adds no terminating zero; the zero-filled buffer and the one byte held back supply
    // it.
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    std::string filter = "--gtest_filter=RecoveryCrash.ChildEditsAndWritesCopies";
    std::string variable = std::string(kChildVariable) + "=" + folder;
    std::string drawing = std::string(kUserFileVariable) + "=" + userFile;
    // Holds bare pointers into environ and into the two strings above, which must stay alive and
    // unchanged until the last spawn. The closing null ends the list.
    std::vector<char*> environment;
    for (char** e = environ; *e; ++e)
        environment.push_back(*e);
    environment.push_back(variable.data());
    environment.push_back(drawing.data());
    environment.push_back(nullptr);
    char* arguments[] = {self, filter.data(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);

    // The fixed seed repeats the delays from run to run, though the point the child has reached
    // still varies with the machine's load.
    std::mt19937 random(20261220);
    std::uniform_int_distribution<int> delayMs(30, 400);
    int offered = 0;
    int killedWhileWriting = 0;   // a temporary file of the writer was left behind
    for (int run = 0; run < 100; ++run) {
        pid_t child = 0;
        ASSERT_EQ(posix_spawn(&child, self, &quiet, nullptr, arguments, environment.data()), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        kill(child, SIGKILL);
        int status = 0;
        // SIGKILL takes effect some time after kill returns. Once waitpid has reaped the child, it
        // can write no more and its files can be examined.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child that failed an assertion or skipped its test would have exited normally, and the
        // run would prove nothing about a kill.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ran to its end: run " << run;

        for (const auto& entry : std::filesystem::directory_iterator(folder))
            killedWhileWriting += entry.path().filename().string().find(".new-") != std::string::npos;
        for (const RecoveryCopy& copy : OrphanedRecoveryCopies(folder)) {
            ++offered;
            EXPECT_EQ(copy.drawingName, userFile);
            ExpectWholeCopy(copy.copyPath);
            DeleteRecoveryCopy(copy);
        }
        RemoveOrphanedLocks(folder);
        ASSERT_EQ(Bytes(userFile), userBytes) << "run " << run;
    }
    posix_spawn_file_actions_destroy(&quiet);
    // A child killed before its first copy was complete offers nothing, so fewer than 100 copies
    // are expected.
    EXPECT_GE(offered, 50) << "most runs were killed after a copy was written";
    EXPECT_GT(killedWhileWriting, 0) << "some runs were killed in the middle of a copy";
    std::filesystem::remove_all(root);
}
