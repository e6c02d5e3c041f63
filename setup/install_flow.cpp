// The flow of an installation: disks accepted, their file lists built, and the internal commands
// that move from one disk to the next and to the end.
#include "setup/install_flow.h"

#include <cctype>
#include <cstdio>
#include <vector>

#include <sys/stat.h>

#include "platform/dialog.h"
#include "platform/kernel.h"
#include "platform/window.h"
#include "setup/install_state.h"
#include "setup/progman_client.h"
#include "setup/profile_entries.h"
#include "setup/safe_paths.h"
#include "setup/setup_script.h"
#include "setup/setup_texts.h"
#include "setup/start_dialog.h"

namespace {

// The installation moves through commands posted to the main window and carried out by
// RunInstallCommand. ShowDisk runs the dialog, whose OK button calls AcceptDisk; that settles the
// folders in Install() and has BuildFileList start the copy. Once a disk is copied, DiskCopied
// runs the archive if there is one, and NextDisk either posts CmdShowDisk again or completes the
// setup. Script values are read through ScriptPath, so it must point at the disk in hand before
// they are asked for. EndInstaller sets the ending flag, which makes later Cancel and show-disk
// commands do nothing.
constexpr int kSourceField = 108;
constexpr int kDestinationField = 110;
constexpr int kFileNameField = 104;
constexpr int kArchiveNameSize = 85;

// Later code joins folder and file name directly, so the separator has to be there. A closing '/'
// is accepted too, and an empty folder becomes a lone backslash.
std::string WithBackslash(std::string folder)
{
    if (folder.empty() || (folder.back() != '\\' && folder.back() != '/'))
        folder += '\\';
    return folder;
}

// DOS paths are upper-cased, as the system keeps them; a host path ('/') keeps its letters, as
// the host's names are case-sensitive.
std::string AsTyped(std::string folder)
{
    if (!folder.empty() && folder.front() == '/')
        return folder;
    for (char& c : folder)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return folder;
}

// A path that maps to no host path counts as missing, and so does a plain file of that name.
bool FolderExists(const std::string& folder)
{
    const std::string host = HostPathFromDos(folder.c_str());
    struct stat info {};
    return !host.empty() && stat(host.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FileExists(const std::string& path)
{
    const std::string host = HostPathFromDos(path.c_str());
    struct stat info {};
    return !host.empty() && stat(host.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Gives 0 for a missing file. BuildFileList still lists such an entry, and the copy reports it
// when the file cannot be opened.
DWORD FileSize(const std::string& path)
{
    const std::string host = HostPathFromDos(path.c_str());
    struct stat info {};
    if (host.empty() || stat(host.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return 0;
    return static_cast<DWORD>(info.st_size);
}

std::string GetItemText(HWND dialog, int id)
{
    char text[kPathSize] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

void Post(WPARAM command)
{
    PostMessage(Handles().mainWindow, WM_COMMAND, command, 0);
}

// Two spellings of one folder, or a link to it, differ as text but share device and inode numbers.
// If either folder cannot be examined, they count as different.
bool SameFolder(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    const std::string hostA = HostPathFromDos(a.c_str()), hostB = HostPathFromDos(b.c_str());
    struct stat infoA {}, infoB {};
    return !hostA.empty() && !hostB.empty() && stat(hostA.c_str(), &infoA) == 0 &&
           stat(hostB.c_str(), &infoB) == 0 && infoA.st_dev == infoB.st_dev &&
           infoA.st_ino == infoB.st_ino;
}

void EndInstaller()
{
    Install().ending = true;
    PostQuitMessage(0);
}

void ShowDisk(HWND mainWindow);
void DiskCopied(HWND mainWindow);
void NextDisk(HWND mainWindow);

}  // namespace

void RefuseEntry(const char* format, const std::string& label)
{
    // The 200 extra characters are for the words of the format; snprintf cuts a longer result
    // instead of overrunning the buffer.
    std::vector<char> text(label.size() + 200);
    std::snprintf(text.data(), text.size(), format, label.c_str());
    MessageBox(Handles().mainWindow, text.data(), Install().caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

std::string ScriptPathFor(const std::string& folder)
{
    return Bounded(WithBackslash(folder) + "setup.inf");
}

void StartInstallation(HWND mainWindow)
{
    InstallState& state = Install();
    char folder[kPathSize] = {};
    _getcwd(folder, sizeof folder);
    // Set before the first ScriptText call, which reads the caption from this script.
    state.ScriptPath = ScriptPathFor(folder);
    state.caption = ScriptText("Title", "name", "Setup", 79);
    SetWindowText(mainWindow, state.caption.c_str());
    SetTimer(mainWindow, kPreRunTimer, kPreRunDelayMs);
    // Posted rather than called, so the modal dialog opens from the message loop and not inside
    // this function.
    PostMessage(mainWindow, WM_COMMAND, CmdShowDisk, 0);
}

// Each failed check returns without EndDialog, which keeps the dialog open for another try; only
// Cancel in the space check closes it with IDCANCEL. The fields of the state are overwritten on
// each try.
void AcceptDisk(HWND dialog)
{
    InstallState& state = Install();
    state.SourceDir = Bounded(AsTyped(GetItemText(dialog, kSourceField)));
    if (!FolderExists(state.SourceDir)) {
        MessageBox(dialog, kDirectoryMissing, state.SourceDir.c_str(), MB_OK | MB_ICONSTOP);
        return;
    }
    state.SourceDir = Bounded(WithBackslash(state.SourceDir));
    // From here on the script of the chosen disk is read, so nDisks and Disk below come from that
    // disk and not from the start folder.
    state.ScriptPath = ScriptPathFor(state.SourceDir);
    // Only the first disk chooses the destination and the number of disks. Later ones must name
    // themselves: DiskIndex counts from 0 and the script from 1, so at index 1 the script must say
    // Disk=2. A missing key gives -1, which matches no disk.
    if (state.DiskIndex == 0) {
        state.DestDir = Bounded(AsTyped(GetItemText(dialog, kDestinationField)));
        switch (CheckDiskSpace(dialog, state.DestDir)) {
        case SpaceCheck::Cancel: EndDialog(dialog, IDCANCEL); return;
        case SpaceCheck::Retry: return;
        case SpaceCheck::Proceed: break;
        }
        if (!FolderExists(state.DestDir) && _mkdir(state.DestDir.c_str()) != 0) {
            MessageBox(dialog, kCannotCreateDirectory, state.DestDir.c_str(), MB_OK | MB_ICONSTOP);
            return;
        }
        // Added only now, so the space check and _mkdir get the folder as typed, while the joins
        // that follow find their separator.
        state.DestDir = Bounded(WithBackslash(state.DestDir));
        state.DiskCount = ScriptInt("Title", "nDisks", 1);
    } else if (ScriptInt("Title", "Disk", -1) != state.DiskIndex + 1) {
        MessageBox(dialog, kIncorrectDisk, state.caption.c_str(), MB_OK | MB_ICONSTOP);
        return;
    }
    // A "." typed as destination has become ".\" by now. When source and destination are one
    // folder there is nothing to copy: on Yes the list is not built and CmdDiskCopied goes
    // straight to the next stage.
    if (state.DestDir == ".\\" || SameFolder(state.SourceDir, state.DestDir)) {
        if (MessageBox(dialog, kSameFolders, state.SourceDir.c_str(), MB_YESNO | MB_ICONSTOP) != IDYES)
            return;
        Post(CmdDiskCopied);
        EndDialog(dialog, IDOK);
        return;
    }
    BuildFileList(Handles().mainWindow);
    EndDialog(dialog, IDOK);
}

// The script's size is in kilobytes, as is the free space it is compared with. A size of 0 or none
// skips the check, and a disk that cannot be queried counts as having room.
SpaceCheck CheckDiskSpace(HWND window, const std::string& folder)
{
    const DWORD needed = static_cast<DWORD>(ScriptInt("destination", "size", 0));
    if (needed == 0)
        return SpaceCheck::Proceed;
    // The disk that holds the folder (the nearest part of it that exists): a drive letter maps
    // to a host folder, which may lie on any disk, so the folder names the disk better.
    DWORD sectors = 0, bytes = 0, clusters = 0, total = 0;
    if (!GetDiskFreeSpace(folder.empty() ? "." : folder.c_str(), &sectors, &bytes, &clusters, &total))
        return SpaceCheck::Proceed;
    const DWORD free = clusters * sectors * bytes / 1024;
    if (needed <= free)
        return SpaceCheck::Proceed;
    return MessageBox(window, kNoSpace, folder.c_str(), MB_RETRYCANCEL | MB_ICONEXCLAMATION) == IDRETRY
               ? SpaceCheck::Retry
               : SpaceCheck::Cancel;
}

// On failure this reports the folder and posts CmdCancel itself, so callers just return.
bool ChangeToDir(HWND window, const std::string& folder)
{
    if (folder.size() >= 2 && folder[1] == ':')
        _chdrive(std::toupper(static_cast<unsigned char>(folder[0])) - 'A' + 1);
    std::string path = folder;
    if (path.size() > 1 && path.back() == '\\')
        path.pop_back();
    if (_chdir(path.c_str()) == 0)
        return true;
    MessageBox(window, kCannotChangeDirectory, path.c_str(), MB_OK | MB_ICONSTOP);
    Post(CmdCancel);
    return false;
}

void RunCommand(HWND window, const std::string& commandLine, bool maximised)
{
    // WinExec returns 32 or more on success; smaller values are error codes.
    if (WinExec(commandLine.c_str(), maximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL) < 32)
        MessageBox(window, kCannotRun, commandLine.c_str(), MB_OK | MB_ICONSTOP);
}

void BuildFileList(HWND mainWindow)
{
    InstallState& state = Install();
    // The previous disk's archive is deleted here, while ArchivePath still names it and Packed
    // still tells that there was one. Both are overwritten below.
    if (state.DiskIndex >= 1 && state.Packed)
        _unlink(state.ArchivePath.c_str());
    state.Packed = false;
    const std::string archive = ScriptText("unpack", "unpack", "", kArchiveNameSize);
    const char* section = "unpacked";
    // A refused archive name, or an archive absent from the disk, leaves the "unpacked" section in
    // use, so the disk's single files are copied instead.
    if (!archive.empty() && !IsContainedName(archive)) {
        RefuseEntry(kEntryRefused, EntryLabel("unpack", archive));
    } else if (!archive.empty() && FileExists(state.SourceDir + archive)) {
        section = "packed";
        state.Packed = true;
        state.ArchivePath = Bounded(state.DestDir + archive);
    }
    state.BytesDone = 0;
    state.BytesTotal = 0;
    state.FileList.clear();
    // The gauge and the file name start again for the disk in hand.
    InvalidateRect(Handles().gauge, nullptr, TRUE);
    SetDlgItemText(mainWindow, kFileNameField, "");
    for (const FileEntry& entry : ReadFileEntries(section)) {
        if (!IsContainedName(NameOf(entry.text))) {
            RefuseEntry(kEntryRefused, EntryLabel(entry.key, entry.text));
            continue;
        }
        // The entry is kept with its marks because OpenNext asks both HomeOf and NameOf about it
        // later. Refused entries never enter the list, nor do they count in the total.
        state.FileList.push_back(entry.text);
        state.BytesTotal += FileSize(state.SourceDir + NameOf(entry.text));
    }
    // A total of 0 covers an empty section, a list whose entries were all refused, and files that
    // are all missing or empty. No copy is started then.
    if (state.BytesTotal > 0) {
        state.currentEntry = 0;
        // With no source open, the first CopyStep begins with entry 0.
        state.sourceFile = HFILE_ERROR;
        state.CopyActive = true;
        return;
    }
    MessageBox(mainWindow, kNoFiles, state.SourceDir.c_str(), MB_OK | MB_ICONSTOP);
    SendMessage(mainWindow, WM_CLOSE, 0, 0);
}

bool RunInstallCommand(HWND mainWindow, WPARAM command)
{
    InstallState& state = Install();
    switch (command) {
    case CmdCancel:
        // A Cancel can still be waiting in the queue when the installer has ended; it must not
        // report an incomplete setup.
        if (state.ending)
            return true;
        // Done before the message box, so CopyActive is already false while the box is open.
        AbandonCopy();
        MessageBox(mainWindow, kIncomplete, state.caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
        EndInstaller();
        return true;
    case CmdShowDisk: ShowDisk(mainWindow); return true;
    case CmdDiskCopied: DiskCopied(mainWindow); return true;
    case CmdNextDisk: NextDisk(mainWindow); return true;
    case CmdQuit: EndInstaller(); return true;
    case CmdPreRun: {
        const std::string prerun = ScriptText("postinstall", "prerun", "", 79);
        if (!prerun.empty())
            RunCommand(mainWindow, prerun, ScriptInt("postinstall", "premax", 0) != 0);
        return true;
    }
    default: return false;
    }
}

namespace {

void ShowDisk(HWND mainWindow)
{
    if (Install().ending)
        return;
    // Both dialogs use STARTDLG, and AcceptDisk tells them apart by the same DiskIndex.
    const char* name = Install().DiskIndex == 0 ? "StartDlg" : "DISK";
    const int result = DialogBox(Handles().instance, name, mainWindow, STARTDLG);
    // A dialog that cannot be shown ends the installation as Cancel does.
    if (result == IDCANCEL || result == -1)
        Post(CmdCancel);
    else
        SetFocus(GetDlgItem(mainWindow, IDCANCEL));   // so that the keyboard reaches Cancel too
}

void DiskCopied(HWND mainWindow)
{
    InstallState& state = Install();
    if (state.Packed) {
        // The archive was copied to the destination and is started from there. Without a "cmd"
        // entry the archive itself is the command.
        if (!ChangeToDir(mainWindow, state.DestDir))
            return;
        std::string command = ScriptText("unpack", "cmd", "", 79);
        if (command.empty())
            command = state.ArchivePath;
        RunCommand(mainWindow, command, true);
    }
    NextDisk(mainWindow);
}

void NextDisk(HWND mainWindow)
{
    InstallState& state = Install();
    // With two disks the index goes from 0 to 1, which is below DiskCount and asks for the next
    // disk; then from 1 to 2, which falls through to the final steps.
    ++state.DiskIndex;
    if (state.DiskIndex < state.DiskCount) {
        // DiskCopied left the current directory in the destination only for a packed disk, so only
        // then is it moved back.
        if (state.Packed && !ChangeToDir(mainWindow, state.SourceDir))
            return;
        Post(CmdShowDisk);
        return;
    }
    const int answer = MessageBox(mainWindow, kAskProgramManager, state.caption.c_str(),
                                  MB_YESNO | MB_ICONQUESTION);
    // Written whatever the answer was, since the question concerns only the Program Manager.
    // ScriptPath still names the last accepted disk's script, which supplies these entries and the
    // Program Manager's.
    WriteProfileEntries(state.ScriptPath);
    if (answer == IDYES) {
        const HCURSOR previous = SetCursor(Handles().hourglass);
        RegisterWithProgramManager(Handles().instance, state.DestDir, state.ScriptPath);
        SetCursor(previous);
    }
    // Must come before the next statement, which reuses ArchivePath for the postinstall command
    // and loses the archive's name.
    if (state.Packed)
        _unlink(state.ArchivePath.c_str());
    state.ArchivePath = ScriptText("postinstall", "run", "", 80);
    ShowWindow(mainWindow, SW_HIDE);
    if (state.ArchivePath.empty()) {
        MessageBox(mainWindow, kComplete, state.caption.c_str(), MB_OK | MB_ICONINFORMATION);
        EndInstaller();
        return;
    }
    // The postinstall command starts in the destination folder. If that cannot be entered, the
    // posted CmdCancel ends the run.
    if (!ChangeToDir(mainWindow, state.DestDir))
        return;
    RunCommand(mainWindow, state.ArchivePath, ScriptInt("postinstall", "postmax", 0) != 0);
    EndInstaller();
}

}  // namespace
