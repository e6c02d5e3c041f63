// The memory behind global blocks: small blocks (a text's characters, mostly) come from slabs
// with a free list per size, so that a drawing of many texts makes no C heap call per block;
// larger ones come from the C heap. Sizes are whole granules, never 0.
#pragma once

#include "platform/types.h"

namespace block_memory {

// `granted` bytes, cleared when asked; null when there is no memory.
void* Take(DWORD granted, bool zeroed);
// Gives back what Take or Resize handed out for `granted` bytes.
void Release(void* data, DWORD granted);
// The block moved to `newGranted` bytes with its contents (cut to the smaller size); null when
// there is no memory, and the block is then unchanged.
void* Resize(void* data, DWORD oldGranted, DWORD newGranted);

}  // namespace block_memory
