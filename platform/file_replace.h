// Safe replacement of a file: the new contents go to a temporary file beside the target and
// take its place only when every byte reached the disk, so a failed save never destroys the
// previous file. A symbolic link keeps pointing where it did; the target's contents change.
// The temporary file is ".NAME.new-PID" after the writing process; each replacement first removes
// those of the same target whose process no longer runs (a save that was killed).
#pragma once

#include "platform/types.h"

// Starts a replacement of `path` (DOS-style or host): a handle for _lwrite (and _lread/_llseek),
// or HFILE_ERROR when the target cannot be replaced (not a regular file, read-only, a loop of
// links) or no temporary file can be made. The new file gets the old one's permissions.
HFILE BeginFileReplacement(const char* path);

// Flushes, closes and renames the temporary file over the target, checking every step; on any
// failure the temporary file is removed, the old file stays untouched and the answer is FALSE.
// The handle is released in every case.
BOOL CommitFileReplacement(HFILE file);

// Drops the new contents; the old file stays. _lclose on a replacement handle does the same
// (and answers HFILE_ERROR).
void AbandonFileReplacement(HFILE file);
