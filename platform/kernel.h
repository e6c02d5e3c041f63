// Kernel family: global memory blocks, files and paths, profiles, program start, module path, ticks.
#pragma once

#include "platform/atoms.h"          // global atoms
#include "platform/dos_files.h"      // folders and file times of the DOS run-time
#include "platform/dos_paths.h"      // paths, the Windows and system directories, free disk space
#include "platform/file_replace.h"   // safe replacement of a file
#include "platform/module.h"         // the program's own path, ticks
#include "platform/profiles.h"       // WIN.INI and private profiles
#include "platform/start_program.h"  // WinExec
#include "platform/types.h"

// ---- Global memory blocks ----------------------------------------------------------------
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// The system hands out blocks in whole granules, as Windows does: GlobalSize answers the size
// asked rounded up to this many bytes (a test knob makes it answer the exact size).
constexpr DWORD kGlobalSizeGranule = 32;
// The largest block the system grants; larger requests are refused.
constexpr DWORD kMaxGlobalBlockBytes = 16u * 1024 * 1024;

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);   // null when the system refuses
void* GlobalLock(HGLOBAL block);                // null when pinning fails
BOOL GlobalUnlock(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block);              // null on success
DWORD GlobalSize(HGLOBAL block);                // at least the size asked for; 0 for no block
// Resizes an unpinned block (contents kept, growth cleared with GMEM_ZEROINIT); null on failure,
// and the block is then unchanged.
HGLOBAL GlobalReAlloc(HGLOBAL block, DWORD bytes, UINT flags);
DWORD GetFreeSpace(UINT flags);                 // free memory in bytes, as the status pane shows it
// The 16-bit number of a live block, as DDE messages carry a block in one word of their long
// parameter, and back; 0 and null for no live block.
WORD GlobalHandleNumber(HGLOBAL block);
HGLOBAL GlobalFromHandleNumber(WORD number);

// ---- Files (byte streams; paths may be DOS-style) -----------------------------------------
constexpr int OF_READ = 0x0000;
constexpr int OF_WRITE = 0x0001;
constexpr int OF_READWRITE = 0x0002;
// _lcreat attribute: 0 is a normal file, this bit a read-only one; the others have no host meaning.
constexpr int ATTRIBUTE_READONLY = 0x0001;

HFILE _lcreat(const char* path, int attributes);   // create or truncate; HFILE_ERROR on failure
HFILE _lopen(const char* path, int mode);          // HFILE_ERROR on failure
UINT _lread(HFILE file, void* buffer, UINT count); // bytes transferred; fewer means failure or end
UINT _lwrite(HFILE file, const void* buffer, UINT count);   // count 0 writes nothing
HFILE _lclose(HFILE file);                          // 0 on success, HFILE_ERROR on failure
// Origins of _llseek; the answer is the new position, HFILE_ERROR on failure.
constexpr int FILE_BEGIN = 0;
constexpr int FILE_CURRENT = 1;
constexpr int FILE_END = 2;
LONG _llseek(HFILE file, LONG offset, int origin);
