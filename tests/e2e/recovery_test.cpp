// Whole-program sessions of autosave and recovery: the copy written while changes are unsaved
// and removed once they are not, and the offer of a copy that a crashed run left behind.
#include <sys/stat.h>
#include <utime.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/autosave.h"
#include "db/figure_table.h"
#include "db/line_element.h"
#include "db/storage_arena.h"
#include "file/current_drawing.h"
#include "file/drawing_file.h"
#include "file/file_commands.h"
#include "file/recovery_copies.h"
#include "frame_session.h"
#include "platform/dialog.h"
#include "platform/module.h"
#include "platform/window.h"
#include "res/qmap_commands.h"

namespace fs = std::filesystem;

namespace {

constexpr long kCrashedPid = 999999999;   // no process of ours: its lock is held by nobody
constexpr std::time_t kWrittenAt = 1797786000;   // 2026-12-20 17:00 UTC

class Recovery : public FrameSession {
protected:
    void SetUp() override
    {
        setenv("TZ", "UTC", 1);
        tzset();
        FrameSession::SetUp();
    }

    // A copy as a crashed run left it: a drawing of two lines named after `name`.
    RecoveryCopy LeaveCrashedCopy(const std::string& name)
    {
        auto table = std::make_unique<FigureTable>();
        table->AddTable(kFontTable);
        table->AddFigure(kMainFigure, 0, 0);
        table->AddLine(0, 0, 1, 1, 0, 0, 4, 4);
        table->AddLine(0, 0, 4, 4, 0, 0, 4, 8);
        EXPECT_EQ(WriteRecoveryCopy(RecoveryFolder(), kCrashedPid, name.c_str(), *table), 1);
        const auto copies = OrphanedRecoveryCopies(RecoveryFolder());
        EXPECT_EQ(copies.size(), 1u);
        const utimbuf times{kWrittenAt, kWrittenAt};
        utime(copies.front().copyPath.c_str(), &times);
        return copies.front();
    }

    // The program starts again (its own lock and timer afresh) and offers what it finds.
    void Restart()
    {
        EndAutosave();
        StartAutosave(window_);
        Pump();
    }

    static std::size_t CopiesOfThisRun()
    {
        std::size_t count = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(RecoveryFolder()))
            count += entry.path().filename().string().ends_with(
                "." + std::to_string(getpid()) + ".QM1");
        return count;
    }
};

const char* kQuestion = "Recover the unsaved changes of /home/ann/plan.qm1 from 2026-12-20 17:00?";

TEST_F(Recovery, YesOpensTheCopyModifiedUnderItsOldName)
{
    const RecoveryCopy copy = LeaveCrashedCopy("/home/ann/plan.qm1");
    user_.ExpectMessageBox(kQuestion, "Quillmap", MB_YESNOCANCEL | MB_ICONQUESTION, IDYES);
    Restart();
    EXPECT_EQ(user_.Pending(), 0);
    EXPECT_STREQ(DrawingName(), "/home/ann/plan.qm1");
    EXPECT_EQ(WindowTitle(window_), "Quillmap - /home/ann/plan.qm1");
    EXPECT_TRUE(DrawingModified());
    ASSERT_EQ(MainElements().size(), 2u);
    EXPECT_EQ(static_cast<LineElement*>(MainElements()[1])->endPoint, (WorldPoint{4, 8}));
    // The copy is this run's now: offered to nobody else, removed when the run ends cleanly.
    EXPECT_FALSE(fs::exists(copy.copyPath));
    EXPECT_EQ(CopiesOfThisRun(), 1u);
    EndAutosave();
    EXPECT_TRUE(fs::is_empty(RecoveryFolder()));
}

TEST_F(Recovery, NoDeletesTheCopyAndCancelKeepsItForTheNextStart)
{
    const RecoveryCopy copy = LeaveCrashedCopy("/home/ann/plan.qm1");
    user_.ExpectMessageBox(kQuestion, "Quillmap", MB_YESNOCANCEL | MB_ICONQUESTION, IDCANCEL);
    Restart();
    EXPECT_EQ(user_.Pending(), 0);
    EXPECT_TRUE(fs::exists(copy.copyPath));
    EXPECT_STREQ(DrawingName(), kUntitledName);
    EXPECT_FALSE(DrawingModified());

    user_.ExpectMessageBox(kQuestion, "Quillmap", MB_YESNOCANCEL | MB_ICONQUESTION, IDNO);
    Restart();
    EXPECT_EQ(user_.Pending(), 0);
    EXPECT_FALSE(fs::exists(copy.copyPath));
    EXPECT_TRUE(MainElements().empty());
    Restart();   // nothing is offered again
}

TEST_F(Recovery, AnUntitledDrawingIsRecoveredToo)
{
    const RecoveryCopy copy = LeaveCrashedCopy(kUntitledName);
    user_.ExpectMessageBox("Recover the unsaved changes of UNTITLED from 2026-12-20 17:00?",
                           "Quillmap", MB_YESNOCANCEL | MB_ICONQUESTION, IDYES);
    Restart();
    EXPECT_STREQ(DrawingName(), kUntitledName);
    EXPECT_TRUE(DrawingModified());
    EXPECT_EQ(MainElements().size(), 2u);
    EXPECT_FALSE(fs::exists(copy.copyPath));
    EXPECT_EQ(CopiesOfThisRun(), 1u);
}

// The copy comes after two minutes of unsaved changes or after 200 edit steps, leaves the
// drawing's own file alone, and goes once the changes are saved.
TEST_F(Recovery, ChangesAreCopiedByTimeAndBySteps_ASaveRemovesTheCopy)
{
    const std::string file = TempPath("plan.qm1");
    user_.ExpectSaveFile(file);
    Choose(Command::SaveAs);
    ASSERT_STREQ(DrawingName(), file.c_str());
    const auto bytes = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string saved = bytes();
    const std::string copy = RecoveryFolder() + "/plan." + std::to_string(getpid()) + ".QM1";

    const DWORD start = GetTickCount();
    CurrentDrawing()->AddLine(0, 0, 0, 0, 0, 0, 1, 1);
    SetDrawingModified();
    AutosaveTick(start);
    AutosaveTick(start + kAutosaveIntervalMs - 1);
    EXPECT_FALSE(fs::exists(copy));
    AutosaveTick(start + kAutosaveIntervalMs);
    FinishAutosaveWrite();
    ASSERT_TRUE(fs::exists(copy));
    const auto firstSize = fs::file_size(copy);

    for (unsigned i = 1; i < kAutosaveEditSteps; ++i)
        CurrentDrawing()->AddLine(0, 0, i, 0, 0, 0, i, 1);
    AutosaveTick(start + kAutosaveIntervalMs + 1);
    FinishAutosaveWrite();
    EXPECT_EQ(fs::file_size(copy), firstSize) << "199 steps: not yet";
    CurrentDrawing()->AddLine(0, 0, 0, 0, 0, 0, 2, 2);
    AutosaveTick(start + kAutosaveIntervalMs + 2);
    FinishAutosaveWrite();
    EXPECT_GT(fs::file_size(copy), firstSize) << "200 steps since the last copy";
    EXPECT_EQ(bytes(), saved);

    PressKey('S', ControlKey);
    EXPECT_FALSE(DrawingModified());
    AutosaveTick(start + kAutosaveIntervalMs + 3);
    EXPECT_FALSE(fs::exists(copy));
}

}  // namespace
