// Recovery copies: the drawing with its unsaved changes, written by autosave in the program's
// own format into the user's state folder, never over the drawing's own file. Each copy
// belongs to one running copy of the program, known by its process id: STEM.PID.QM1 is the
// drawing (STEM after the drawing's file name, or UNTITLED), STEM.PID.name holds the drawing's
// full name, and qmap.PID.lock is held while that process runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class FigureTable;

// $XDG_STATE_HOME/quillmap/recovery, else ~/.local/state/quillmap/recovery (not created here).
std::string RecoveryFolder();
std::string RecoveryLockPath(const std::string& folder, long pid);

struct RecoveryCopy {
    std::string copyPath;
    std::string namePath;
    std::string drawingName;   // the name the drawing had; "UNTITLED" when it had none
    std::int64_t writtenAt = 0;   // when the copy was last written, seconds since the epoch
    long owner = 0;
};

// Writes the drawing's name, then the drawing, each by safe replacement, so a copy is always
// one whole drawing as of one writing. Copies of this process under another stem go first.
// 1 when both were written.
int WriteRecoveryCopy(const std::string& folder, long pid, const char* drawingName,
                      FigureTable& table);
// Removes every copy of the process.
void RemoveRecoveryCopies(const std::string& folder, long pid);
// The copies whose process no longer runs, oldest first.
std::vector<RecoveryCopy> OrphanedRecoveryCopies(const std::string& folder);
// Makes the copy one of this process (after it was opened again); false when it cannot move.
bool AdoptRecoveryCopy(const RecoveryCopy& copy, const std::string& folder, long pid);
void DeleteRecoveryCopy(const RecoveryCopy& copy);
// Removes the lock files of processes that no longer run and left no copy behind.
void RemoveOrphanedLocks(const std::string& folder);
