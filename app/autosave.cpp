// Autosave: the timer that writes the recovery copy (in a copy of the process, so the user does
// not wait for the disk), and the offer of orphaned copies at start.
#include "app/autosave.h"

#include <unistd.h>

#include <ctime>
#include <string>

#include "app/shell_services.h"
#include "db/figure_table.h"
#include "file/current_drawing.h"
#include "file/file_commands.h"
#include "file/recovery_copies.h"
#include "platform/background_task.h"
#include "platform/dialog.h"
#include "platform/dos_paths.h"
#include "platform/module.h"
#include "platform/process_lock.h"
#include "platform/window.h"

namespace {

constexpr UINT kAutosaveTimer = 1;
constexpr UINT kTickMs = 1000;

struct AutosaveState {
    std::string folder;
    long pid = 0;
    int lock = -1;
    HWND window = nullptr;
    bool copyExists = false;
    bool failureShown = false;
    const FigureTable* table = nullptr;   // the drawing the counts below belong to
    unsigned stepsAtCopy = 0;
    bool changedSinceCopy = false;
    DWORD changeSince = 0;   // when the changes not yet in a copy began
    long writer = 0;         // the background task writing a copy, while it runs
};
AutosaveState autosave;

std::string WhenWritten(std::int64_t seconds)
{
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local {};
    localtime_r(&time, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

void ForgetDrawing()
{
    autosave.table = CurrentDrawing();
    autosave.stepsAtCopy = autosave.table ? autosave.table->EditSteps() : 0;
    autosave.changedSinceCopy = false;
}

// Yes opens the copy as the modified drawing under its old name; No deletes it; Cancel (or a
// box that cannot be shown) keeps it for the next start. False when Cancel ends the offers.
void OfferCopy(HWND window, const RecoveryCopy& copy)
{
    const std::string question = "Recover the unsaved changes of " + copy.drawingName +
                                 " from " + WhenWritten(copy.writtenAt) + "?";
    switch (MessageBox(window, question.c_str(), "Quillmap", MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        // A drawing recovered before this one is asked about as any modified drawing.
        if (!AskSaveCurrent(window))
            return;
        if (RecoverDrawing(window, copy.copyPath.c_str(), copy.drawingName.c_str()) &&
            AdoptRecoveryCopy(copy, autosave.folder, autosave.pid)) {
            autosave.copyExists = true;
            ForgetDrawing();
        }
        return;
    case IDNO:
        DeleteRecoveryCopy(copy);
        return;
    default:
        return;
    }
}

void NoteOutcome(bool written)
{
    if (written) {
        autosave.failureShown = false;
        return;
    }
    // Said once until a copy succeeds again: the user can still save.
    if (!autosave.failureShown) {
        autosave.failureShown = true;
        const std::string text = "Cannot write the recovery copy in " + autosave.folder;
        MessageBox(autosave.window, text.c_str(), "Quillmap", MB_ICONEXCLAMATION | MB_OK);
    }
}

void WriteCopy(FigureTable& table)
{
    ShowBusyCursor();
    // A copy of the process made now writes the drawing as it stands while the user goes on;
    // without one the copy is written here and now.
    const std::string name = DrawingName();
    const auto write = [&] {
        return WriteRecoveryCopy(autosave.folder, autosave.pid, name.c_str(), table) != 0;
    };
    autosave.writer = StartBackgroundTask(write);
    const bool written = autosave.writer != 0 || write();
    RestoreCursor();
    autosave.stepsAtCopy = table.EditSteps();
    autosave.changedSinceCopy = false;
    autosave.copyExists = true;
    if (!written)
        NoteOutcome(false);
}

void RemoveCopies()
{
    FinishAutosaveWrite();
    RemoveRecoveryCopies(autosave.folder, autosave.pid);
    autosave.copyExists = false;
}

}  // namespace

void StartAutosave(HWND window)
{
    autosave.window = window;
    autosave.folder = RecoveryFolder();
    autosave.pid = static_cast<long>(getpid());
    if (CreateFolders(autosave.folder))
        autosave.lock = HoldProcessLock(RecoveryLockPath(autosave.folder, autosave.pid).c_str());
    for (const RecoveryCopy& copy : OrphanedRecoveryCopies(autosave.folder))
        OfferCopy(window, copy);
    RemoveOrphanedLocks(autosave.folder);
    ForgetDrawing();
    SetTimer(window, kAutosaveTimer, kTickMs);
}

LRESULT AutosaveTimer(HWND window, UINT message, WPARAM timerId, LPARAM lParam)
{
    if (timerId != kAutosaveTimer)
        return DefWindowProc(window, message, timerId, lParam);
    AutosaveTick(GetTickCount());
    return 0;
}

void AutosaveTick(DWORD now)
{
    // Inside a modal loop (a dialog, a message box, printing) a command may be walking the
    // drawing; the copy waits until the main window takes input again.
    if (autosave.window == nullptr || !IsWindowEnabled(autosave.window))
        return;
    if (autosave.writer) {
        const TaskState state = PollBackgroundTask(autosave.writer);
        if (state == TaskState::Running)
            return;
        autosave.writer = 0;
        NoteOutcome(state == TaskState::Succeeded);
    }
    FigureTable* table = CurrentDrawing();
    if (table != autosave.table)
        ForgetDrawing();   // New, Open, or the re-read after a save
    if (table == nullptr || !DrawingModified()) {
        if (autosave.copyExists)
            RemoveCopies();
        return;
    }
    const bool stepsTaken = table->EditSteps() != autosave.stepsAtCopy;
    if (!autosave.changedSinceCopy && (stepsTaken || !autosave.copyExists)) {
        autosave.changedSinceCopy = true;
        autosave.changeSince = now;
    }
    if (!autosave.changedSinceCopy)
        return;
    if (now - autosave.changeSince >= kAutosaveIntervalMs ||
        table->EditSteps() - autosave.stepsAtCopy >= kAutosaveEditSteps)
        WriteCopy(*table);
}

void FinishAutosaveWrite()
{
    if (autosave.writer == 0)
        return;
    const TaskState state = WaitForBackgroundTask(autosave.writer);
    autosave.writer = 0;
    if (state != TaskState::None)
        NoteOutcome(state == TaskState::Succeeded);
}

void EndAutosave()
{
    if (autosave.window == nullptr)
        return;
    KillTimer(autosave.window, kAutosaveTimer);
    RemoveCopies();
    ReleaseProcessLock(autosave.lock, RecoveryLockPath(autosave.folder, autosave.pid).c_str());
    autosave = AutosaveState{};
}
