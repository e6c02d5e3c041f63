// A lock file that tells other copies of the program this one runs: it holds the process id,
// and the process keeps an exclusive lock on it for as long as it lives. The system drops that
// lock when the process ends, however it ends, so a crashed copy's file is seen as free.
#pragma once

// Creates (or takes over) the lock file at the host path and locks it; a handle, or -1 when the
// file cannot be made or another running process holds it.
int HoldProcessLock(const char* hostPath);
// Unlocks and removes the file.
void ReleaseProcessLock(int lock, const char* hostPath);
// True while a running process holds the lock file (this one included).
bool ProcessLockIsHeld(const char* hostPath);
