// The installation's flow: the start steps, the checks of a confirmed disk, the file list, the
// internal commands and the helpers they share.
#pragma once

#include <string>

#include "platform/types.h"

// The start steps, when the main window is created: script path, caption, the pre-run timer,
// and the first disk dialog.
void StartInstallation(HWND mainWindow);
constexpr UINT kPreRunTimer = 1;
constexpr UINT kPreRunDelayMs = 600;

// The OK button of the start and insert-disk dialogs: either ends the dialog or keeps it open.
void AcceptDisk(HWND dialog);

enum class SpaceCheck { Proceed, Retry, Cancel };
SpaceCheck CheckDiskSpace(HWND window, const std::string& folder);

bool ChangeToDir(HWND window, const std::string& folder);
void RunCommand(HWND window, const std::string& commandLine, bool maximised);
void BuildFileList(HWND mainWindow);
void CopyStep(HWND mainWindow);

// The internal commands 2, 99, 200, 292, 293 and 294; false for any other number.
bool RunInstallCommand(HWND mainWindow, WPARAM command);

// The script path for a folder: the folder, a backslash if it lacks one, and "setup.inf".
std::string ScriptPathFor(const std::string& folder);
// Tells the user that a script entry ("key=value") is refused and skipped: `format` is one of
// the refusal texts with a %s for the entry.
void RefuseEntry(const char* format, const std::string& label);
// Ends the copy of the file in hand without leaving anything under the target's name.
void AbandonCopy();
