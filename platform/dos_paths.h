// DOS-style paths on the host, and the Windows and system directories.
// Drive C: is the user's home unless QMAP_DRIVE_C names another folder; QMAP_DRIVE_<LETTER>
// maps the other drives (unmapped drives name nothing). Backslashes and slashes both separate;
// components that exist are found whatever their letter case; ".." goes up (never above a
// drive's root). A path that starts with '/' is a host path and is used as given when it holds
// no backslash.
#pragma once

#include <string>

#include "platform/types.h"

// The host path for a DOS-style or host path; empty for an empty path, an unmapped drive or a
// network path.
std::string HostPathFromDos(const char* path);

// The Windows directory (WIN.INI, private profiles): QMAP_WINDOWS_DIR, else
// $XDG_CONFIG_HOME/quillmap/windows, else ~/.config/quillmap/windows. The system directory:
// QMAP_SYSTEM_DIR, else the Windows directory's "system" folder. Both are created when missing.
// Answer the length copied, or the size needed (terminator included) when the buffer is too small.
UINT GetWindowsDirectory(char* buffer, UINT size);
UINT GetSystemDirectory(char* buffer, UINT size);

// The same directories as host paths, for the platform's own use.
std::string WindowsDirectoryPath();
std::string SystemDirectoryPath();
