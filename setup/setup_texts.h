// The installer's messages and its internal command numbers.
#pragma once

#include "platform/types.h"

// Commands posted to the main window as WM_COMMAND.
constexpr WPARAM CmdCancel = 2;
constexpr WPARAM CmdShowDisk = 99;
constexpr WPARAM CmdDiskCopied = 200;
constexpr WPARAM CmdNextDisk = 292;
constexpr WPARAM CmdQuit = 293;
constexpr WPARAM CmdPreRun = 294;

inline constexpr const char* kDirectoryMissing = "Directory does not exist!";
inline constexpr const char* kNoSpace = "Insufficient disk space on destination drive!";
inline constexpr const char* kCannotCreateDirectory = "Could not create directory!";
inline constexpr const char* kIncorrectDisk = "Incorrect disk!";
inline constexpr const char* kSameFolders = "Source and destination are the same! - Continue?";
inline constexpr const char* kNoFiles = "Cannot find file(s) to install!";
inline constexpr const char* kOverwrite = "File %s exists - Overwrite it?";
inline constexpr const char* kCannotCreateFile = "Can't create file!";
inline constexpr const char* kCannotChangeDirectory = "Cannot change to directory!";
inline constexpr const char* kCannotRun = "Could not run command!";
inline constexpr const char* kIncomplete = "Warning - Installation is incomplete!";
inline constexpr const char* kAskProgramManager = "Add programs to Windows Program Manager?";
inline constexpr const char* kComplete = "Installation Complete!";
inline constexpr const char* kInsertDisk = "&Insert disk %d in drive:";
// A script entry that would write outside the installation's folders, or a value that would
// break a profile file: "%s" is the entry as "key=value".
inline constexpr const char* kEntryRefused =
    "The entry %s would write outside the installation folders; it is skipped.";
inline constexpr const char* kValueRefused =
    "The entry %s holds a line break or control character; it is skipped.";
inline constexpr const char* kCommandRefused =
    "The entry %s holds a character that Program Manager commands cannot carry; it is skipped.";
