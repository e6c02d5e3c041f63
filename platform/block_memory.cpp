// Slabs for small global blocks, a free list per size, and the C heap for the rest. Free
// chunks are poisoned for AddressSanitizer, so that a block used after GlobalFree is still
// caught although its memory stays with the process.
#include "platform/block_memory.h"

#include <sanitizer/asan_interface.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/kernel.h"

namespace block_memory {

namespace {

constexpr DWORD kPooledMaxBytes = 256;
constexpr std::size_t kSlabBytes = 64 * 1024;
constexpr std::size_t kPoolSizes = kPooledMaxBytes / kGlobalSizeGranule;

struct FreeChunk {
    FreeChunk* next;
};

static_assert(kGlobalSizeGranule >= sizeof(FreeChunk) &&
                  kGlobalSizeGranule % alignof(std::max_align_t) == 0,
              "a free chunk holds its link, and chunks keep the C heap's alignment");

struct Pool {
    FreeChunk* free[kPoolSizes] = {};   // by size: granules - 1
    char* next = nullptr;               // the unused rest of the newest slab
    char* end = nullptr;
    std::vector<void*> slabs;           // kept for the life of the process
};

// Constant-initialised and never destroyed, as the block table is: blocks freed while the
// program exits still find their pool.
union LastingPool {
    Pool pool;
    constexpr LastingPool() : pool() {}
    ~LastingPool() {}
};

constinit LastingPool lasting;

bool Pooled(DWORD granted) { return granted <= kPooledMaxBytes; }

FreeChunk*& FreeList(DWORD granted) { return lasting.pool.free[granted / kGlobalSizeGranule - 1]; }

void* TakeChunk(DWORD granted)
{
    Pool& pool = lasting.pool;
    FreeChunk*& list = FreeList(granted);
    if (list != nullptr) {
        FreeChunk* chunk = list;
        ASAN_UNPOISON_MEMORY_REGION(chunk, granted);
        list = chunk->next;
        return chunk;
    }
    if (static_cast<std::size_t>(pool.end - pool.next) < granted) {
        void* slab = std::malloc(kSlabBytes);
        if (slab == nullptr)
            return nullptr;
        try {
            pool.slabs.push_back(slab);
        } catch (...) {
            std::free(slab);
            return nullptr;
        }
        ASAN_POISON_MEMORY_REGION(slab, kSlabBytes);
        pool.next = static_cast<char*>(slab);
        pool.end = pool.next + kSlabBytes;
    }
    void* chunk = pool.next;
    pool.next += granted;
    ASAN_UNPOISON_MEMORY_REGION(chunk, granted);
    return chunk;
}

}  // namespace

void* Take(DWORD granted, bool zeroed)
{
    if (!Pooled(granted))
        return zeroed ? std::calloc(granted, 1) : std::malloc(granted);
    void* data = TakeChunk(granted);
    if (data != nullptr && zeroed)
        std::memset(data, 0, granted);
    return data;
}

void Release(void* data, DWORD granted)
{
    if (!Pooled(granted)) {
        std::free(data);
        return;
    }
    auto* chunk = static_cast<FreeChunk*>(data);
    FreeChunk*& list = FreeList(granted);
    chunk->next = list;
    list = chunk;
    ASAN_POISON_MEMORY_REGION(chunk, granted);
}

void* Resize(void* data, DWORD oldGranted, DWORD newGranted)
{
    if (newGranted == oldGranted)
        return data;
    if (!Pooled(oldGranted) && !Pooled(newGranted))
        return std::realloc(data, newGranted);
    void* moved = Take(newGranted, false);
    if (moved == nullptr)
        return nullptr;
    std::memcpy(moved, data, newGranted < oldGranted ? newGranted : oldGranted);
    Release(data, oldGranted);
    return moved;
}

}  // namespace block_memory
