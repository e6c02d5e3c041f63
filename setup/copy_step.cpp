// Copying a disk's files one step at a time: a file opened, or 2048 bytes moved. Each copy goes
// to a new file beside its target, which takes the target's name only once it is whole and on
// the disk, so an interrupted or failed copy never leaves a cut file under that name.
#include <cstdio>
#include <vector>

#include "platform/dialog.h"
#include "platform/kernel.h"
#include "platform/window.h"
#include "setup/install_flow.h"
#include "setup/install_state.h"
#include "setup/safe_paths.h"
#include "setup/setup_script.h"
#include "setup/setup_texts.h"

namespace {

// CopyStep does one piece of work per call and picks it by whether a source file is open. With
// none open, OpenNext takes the entry at currentEntry, checks its target and opens both files;
// otherwise CopyChunk moves one block, or finishes the file when a read gives nothing. Progress
// lives in Install(), so other messages can be handled between two steps and AbandonCopy can end
// the copy there. When the list runs out, OpenNext clears CopyActive and posts CmdDiskCopied,
// which hands control back to the installation's flow.
constexpr UINT kChunkBytes = 2048;
constexpr int kFileNameField = 104;

std::string FolderFor(FileHome home)
{
    char folder[512] = {};
    switch (home) {
    case FileHome::Windows: GetWindowsDirectory(folder, sizeof folder); return std::string(folder) + "\\";
    case FileHome::System: GetSystemDirectory(folder, sizeof folder); return std::string(folder) + "\\";
    case FileHome::Destination: break;
    }
    return Install().DestDir;
}

// The same folder as FolderFor gives, but as a host path, because IsSafeTarget is given both its
// root and its target in that form.
std::string RootFor(FileHome home)
{
    switch (home) {
    case FileHome::Windows: return WindowsDirectoryPath();
    case FileHome::System: return SystemDirectoryPath();
    case FileHome::Destination: break;
    }
    return HostPathFromDos(Install().DestDir.c_str());
}

// Setting sourceFile to HFILE_ERROR is what makes the next CopyStep open a file. The target is
// left alone, so a caller that has one open must commit or abandon it as well.
void NextEntry()
{
    InstallState& state = Install();
    if (state.sourceFile != HFILE_ERROR)
        _lclose(state.sourceFile);
    state.sourceFile = HFILE_ERROR;
    ++state.currentEntry;
}

// OK goes on with the next file; Cancel ends the installation.
void Report(HWND mainWindow, const char* text, const std::string& caption)
{
    if (MessageBox(mainWindow, text, caption.c_str(), MB_OKCANCEL | MB_ICONEXCLAMATION) == IDCANCEL)
        PostMessage(mainWindow, WM_COMMAND, CmdCancel, 0);
}

void OpenNext(HWND mainWindow)
{
    InstallState& state = Install();
    if (state.currentEntry >= state.FileList.size()) {
        state.CopyActive = false;
        PostMessage(mainWindow, WM_COMMAND, CmdDiskCopied, 0);
        return;
    }
    const std::string& entry = state.FileList[state.currentEntry];
    SetDlgItemText(mainWindow, kFileNameField, entry.c_str());
    const std::string sourcePath = state.SourceDir + NameOf(entry);
    state.sourceFile = _lopen(sourcePath.c_str(), OF_READ);
    if (state.sourceFile == HFILE_ERROR) {
        Report(mainWindow, kNoFiles, sourcePath);
        NextEntry();
        return;
    }
    // Seeking to the end yields the size; without the seek back, the first read would find no
    // bytes. An empty file gives 0, and CopyChunk then commits an empty target on its first call.
    state.sourceSize = _llseek(state.sourceFile, 0, FILE_END);
    _llseek(state.sourceFile, 0, FILE_BEGIN);
    state.sourceRead = 0;
    _dos_getftime(state.sourceFile, &state.fileDate, &state.fileTime);
    const FileHome home = HomeOf(entry);
    state.targetPath = FolderFor(home) + NameOf(entry);
    if (!IsSafeTarget(RootFor(home), HostPathFromDos(state.targetPath.c_str()))) {
        RefuseEntry(kEntryRefused, entry);
        NextEntry();
        return;
    }
    // Mode 0 asks only whether the name exists. Any answer but Yes leaves the old file as it is
    // and moves on.
    if (_access(state.targetPath.c_str(), 0) == 0) {
        std::vector<char> question(state.targetPath.size() + 64);
        std::snprintf(question.data(), question.size(), kOverwrite, state.targetPath.c_str());
        if (MessageBox(mainWindow, question.data(), state.caption.c_str(), MB_YESNO) != IDYES) {
            NextEntry();
            return;
        }
    }
    state.targetFile = BeginFileReplacement(state.targetPath.c_str());
    if (state.targetFile == HFILE_ERROR) {
        NextEntry();
        Report(mainWindow, kCannotCreateFile, state.targetPath);
        return;
    }
    CopyFileMode(state.sourceFile, state.targetFile);
}

// A file of 5000 bytes takes four calls: 2048, 2048 and 904 bytes, then a read of 0 that finishes
// it.
void CopyChunk(HWND mainWindow)
{
    InstallState& state = Install();
    char buffer[kChunkBytes];
    const UINT got = _lread(state.sourceFile, buffer, kChunkBytes);
    if (got == 0) {
        // Fewer bytes than the file held is a failed read, not its end.
        const bool whole = state.sourceRead >= state.sourceSize;
        if (whole)
            _dos_setftime(state.targetFile, state.fileDate, state.fileTime);
        // The handle moves to a local and the state is cleared first, so AbandonCopy cannot act on
        // a target that is already being finished.
        const HFILE target = state.targetFile;
        state.targetFile = HFILE_ERROR;
        // Built before NextEntry, after which currentEntry points at another file or past the end
        // of the list.
        const std::string sourcePath = state.SourceDir + NameOf(state.FileList[state.currentEntry]);
        NextEntry();
        if (!whole) {
            AbandonFileReplacement(target);
            Report(mainWindow, kNoFiles, sourcePath);
        } else if (!CommitFileReplacement(target)) {
            Report(mainWindow, kCannotCreateFile, state.targetPath);
        }
        return;
    }
    state.sourceRead += got;
    // A short write counts as a failure, as on a full disk, and the partial copy is dropped.
    if (_lwrite(state.targetFile, buffer, got) != got) {
        AbandonFileReplacement(state.targetFile);
        state.targetFile = HFILE_ERROR;
        NextEntry();
        Report(mainWindow, kCannotCreateFile, state.targetPath);
        return;
    }
    state.BytesDone += got;
    InvalidateRect(Handles().gauge, nullptr, TRUE);
}

}  // namespace

// Both handles are tested and then cleared, so a second call, or one with no copy running, closes
// nothing.
void AbandonCopy()
{
    InstallState& state = Install();
    if (state.targetFile != HFILE_ERROR)
        AbandonFileReplacement(state.targetFile);
    state.targetFile = HFILE_ERROR;
    if (state.sourceFile != HFILE_ERROR)
        _lclose(state.sourceFile);
    state.sourceFile = HFILE_ERROR;
    state.CopyActive = false;
}

void CopyStep(HWND mainWindow)
{
    if (Install().sourceFile == HFILE_ERROR)
        OpenNext(mainWindow);
    else
        CopyChunk(mainWindow);
}
