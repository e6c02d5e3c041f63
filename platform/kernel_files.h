// Inside the platform: the open-file table behind HFILE handles, shared by the file calls and
// the safe replacement of files.
#pragma once

#include "platform/types.h"

namespace kernel_files {

HFILE Adopt(int descriptor);   // makes an open host descriptor a file handle
int Descriptor(HFILE file);    // the host descriptor, or -1 when the handle is not open
bool Close(HFILE file);        // releases the handle; false when closing reported an error

// Ends a pending replacement that is being closed with _lclose (the old file stays);
// false when the handle is no replacement.
bool AbandonIfReplacement(HFILE file);

}  // namespace kernel_files
