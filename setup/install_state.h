// The installer's state for its one run, and the process-wide handles its windows share.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/types.h"

// Texts keep the sizes of the buffers they were read into, terminator included. Folders may be
// host paths, typed in the dialogs, so a folder or path takes as much as a host path usually
// needs rather than the 80 characters a DOS path did.
constexpr std::size_t kPathSize = 260;

struct InstallState {
    std::string ScriptPath;          // the script being read
    std::string caption;             // Title/name
    std::string SourceDir;           // ends in a backslash
    std::string DestDir;             // ends in a backslash
    int DiskIndex = 0;               // 0-based disk in hand
    int DiskCount = 1;
    bool Packed = false;             // the disk in hand carries the archive
    std::string ArchivePath;         // the archive's copy; at the end, the postinstall command
    std::vector<std::string> FileList;   // the disk's file entries as written, marks included
    DWORD BytesTotal = 0;
    DWORD BytesDone = 0;
    std::size_t currentEntry = 0;
    HFILE sourceFile = HFILE_ERROR;
    HFILE targetFile = HFILE_ERROR;  // a replacement: the old file stays until the copy is whole
    std::string targetPath;
    long sourceSize = 0;             // bytes the source held when it was opened
    long sourceRead = 0;
    unsigned fileDate = 0;
    unsigned fileTime = 0;
    bool CopyActive = false;
    bool ending = false;             // the quit message is on its way
};

InstallState& Install();

// The handles of the installer's run.
struct SetupHandles {
    HINSTANCE instance = nullptr;
    HWND mainWindow = nullptr;
    HWND gauge = nullptr;            // control 102 of the main window
    HCURSOR hourglass = nullptr;
    HBITMAP logo = nullptr;
    std::string documentCommand;     // the start dialog's "View Document File..." command
};

SetupHandles& Handles();

// Cuts a text to what a buffer of kPathSize (or `size`) characters holds.
std::string Bounded(std::string text, std::size_t size = kPathSize);
