// The DOS run-time's folder and file-time operations, on DOS-style paths (see dos_paths.h).
// Drives are numbered from 1 (A:); the current drive is the one whose folder holds the current
// directory. Answers follow the run-time: 0 for success, -1 (or an error number) for failure.
#pragma once

#include "platform/types.h"

int _chdir(const char* path);
int _chdrive(int drive);   // makes the drive current: its folder, or the current directory on it
int _getdrive();
// The current directory in DOS form (see DosPathFromHost); null when it does not fit `size`.
char* _getcwd(char* buffer, int size);
int _mkdir(const char* path);    // creates the last level only
int _unlink(const char* path);   // removes a file (never a folder)

// 0 when the path exists (a file or a folder) and allows the access: 0 exists, 2 write, 4 read.
int _access(const char* path, int mode);

// The file's modification time as DOS date and time words (local time, two-second steps):
// date = (year - 1980) << 9 | month << 5 | day; time = hour << 11 | minute << 5 | second / 2.
// 0 on success, an error number otherwise.
unsigned _dos_getftime(HFILE file, unsigned* date, unsigned* time);
unsigned _dos_setftime(HFILE file, unsigned date, unsigned time);
// Not in the DOS set: gives `target` the host permission bits of `source`, so that a copied
// program stays a program. 0 on success, an error number otherwise.
unsigned CopyFileMode(HFILE source, HFILE target);
