// DOS-style paths on the host, and the Windows and system directories.
// Drive C: is the user's home unless QMAP_DRIVE_C names another folder; QMAP_DRIVE_<LETTER>
// maps the other drives (unmapped drives name nothing). Backslashes and slashes both separate;
// components that exist are found whatever their letter case; ".." goes up (never above a
// drive's root). A path that starts with '/' and holds no backslash is a host path, taken
// literally. The bytes of names follow path_encoding.h: Latin-1 letters, UTF-8 sequences and the
// escapes that carry any other host byte.
#pragma once

#include <string>
#include <string_view>

#include "platform/types.h"

// DOS names compare without regard to the case of ASCII letters.
bool SameDosName(std::string_view a, std::string_view b);

// The host path for a DOS-style or host path; empty for an empty path, an unmapped drive or a
// network path.
std::string HostPathFromDos(const char* path);

// The program path that names exactly this host path (a command-line argument, for one): made
// absolute against the current directory, so that no drive letter and no case-insensitive lookup
// applies, and encoded so that HostPathFromDos gives these bytes back. Empty for an empty path.
std::string ProgramPathForHostPath(const char* hostPath);

// The folder a drive letter maps to (empty when the drive is not mapped), and the current drive:
// the one whose folder holds the current directory (the deepest such folder), else C.
std::string DriveFolder(char letter);
char CurrentDriveLetter();
// The folder a drive maps to when its QMAP_DRIVE_<LETTER> is not set (a program's own choice:
// the installer maps A: to the folder it was started from).
void SetDefaultDriveFolder(char letter, const std::string& hostFolder);

// The current directory as a host path, and a host path in DOS form: the drive whose folder
// holds it (the deepest one), a colon and the rest with backslashes ("A:\SUB"); a path on no
// drive stays as it is.
std::string CurrentHostDirectory();
std::string DosPathFromHost(const std::string& hostPath);

// The Windows directory (WIN.INI, private profiles): QMAP_WINDOWS_DIR, else
// $XDG_CONFIG_HOME/quillmap/windows, else ~/.config/quillmap/windows. The system directory:
// QMAP_SYSTEM_DIR, else the Windows directory's "system" folder. These two calls create them
// when missing. They answer the length copied, or the size needed (terminator included) when the
// buffer is too small.
UINT GetWindowsDirectory(char* buffer, UINT size);
UINT GetSystemDirectory(char* buffer, UINT size);

// The same directories as host paths, without creating them.
std::string WindowsDirectoryPath();
std::string SystemDirectoryPath();

// The user's configuration and data folders of the desktop: $XDG_CONFIG_HOME, else ~/.config;
// $XDG_DATA_HOME, else ~/.local/share.
std::string UserConfigFolder();
std::string UserDataFolder();
// The desktop's state folder: $XDG_STATE_HOME, else ~/.local/state.
std::string UserStateFolder();

// Creates a host folder and its missing parents; true when it exists afterwards.
bool CreateFolders(const std::string& hostPath);

// Free space of the disk that holds the path (a drive like "C:\" or any folder or file on it,
// which need not exist yet), in the Windows form: 512-byte sectors in clusters of the file
// system's block size. The free bytes are capped at 2 GiB - 1, as Windows reports big disks, so
// that free clusters x sectors x bytes fits the 32 bits callers multiply in. FALSE when the
// path names no disk.
BOOL GetDiskFreeSpace(const char* path, DWORD* sectorsPerCluster, DWORD* bytesPerSector,
                      DWORD* freeClusters, DWORD* totalClusters);
