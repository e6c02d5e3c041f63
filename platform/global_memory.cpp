// Global memory blocks: movable or fixed, pinned by a lock count, sized in whole granules.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include <sys/sysinfo.h>

#include "platform/kernel.h"
#include "platform/kernel_faults.h"
#include "platform/testing_kernel.h"

struct GlobalBlock {
    void* data = nullptr;   // null for a block of 0 bytes
    DWORD asked = 0;
    DWORD granted = 0;      // asked, rounded up to the granule
    unsigned locks = 0;
};

namespace {

// Every live block, so that a stale or foreign handle is refused instead of followed.
std::unordered_set<GlobalBlock*>& LiveBlocks()
{
    static std::unordered_set<GlobalBlock*> blocks;
    return blocks;
}

GlobalBlock* Live(HGLOBAL handle)
{
    return handle != nullptr && LiveBlocks().count(handle) != 0 ? handle : nullptr;
}

bool AllocationRefused(DWORD bytes)
{
    if (bytes > kMaxGlobalBlockBytes)
        return true;
    return kernel_faults::armed && kernel_faults::state.alloc.Trips();
}

DWORD Granted(DWORD bytes)
{
    return (bytes + kGlobalSizeGranule - 1) / kGlobalSizeGranule * kGlobalSizeGranule;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes)
{
    if (AllocationRefused(bytes))
        return nullptr;
    auto* block = new GlobalBlock;
    block->asked = bytes;
    block->granted = Granted(bytes);
    if (bytes != 0) {
        block->data = (flags & GMEM_ZEROINIT) != 0 ? std::calloc(block->granted, 1)
                                                   : std::malloc(block->granted);
        if (block->data == nullptr) {
            delete block;
            return nullptr;
        }
    }
    LiveBlocks().insert(block);
    return block;
}

// A block of 0 bytes has no memory to pin, as on Windows.
void* GlobalLock(HGLOBAL handle)
{
    GlobalBlock* block = Live(handle);
    if (block == nullptr || block->data == nullptr)
        return nullptr;
    if (kernel_faults::armed && kernel_faults::state.lock.Trips())
        return nullptr;
    ++block->locks;
    return block->data;
}

// Answers whether the block is still pinned after this unlock.
BOOL GlobalUnlock(HGLOBAL handle)
{
    GlobalBlock* block = Live(handle);
    if (block == nullptr || block->locks == 0)
        return FALSE;
    --block->locks;
    return block->locks != 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL handle)
{
    GlobalBlock* block = Live(handle);
    if (block == nullptr)
        return handle;
    LiveBlocks().erase(block);
    std::free(block->data);
    delete block;
    return nullptr;
}

DWORD GlobalSize(HGLOBAL handle)
{
    const GlobalBlock* block = Live(handle);
    if (block == nullptr)
        return 0;
    return kernel_faults::armed && kernel_faults::state.exactSizes ? block->asked : block->granted;
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, DWORD bytes, UINT flags)
{
    GlobalBlock* block = Live(handle);
    if (block == nullptr || block->locks != 0 || AllocationRefused(bytes))
        return nullptr;
    const DWORD granted = Granted(bytes);
    void* data = nullptr;
    if (granted != 0) {
        data = std::realloc(block->data, granted);
        if (data == nullptr)
            return nullptr;
        if ((flags & GMEM_ZEROINIT) != 0 && granted > block->granted)
            std::memset(static_cast<char*>(data) + block->granted, 0, granted - block->granted);
    } else {
        std::free(block->data);
    }
    block->data = data;
    block->asked = bytes;
    block->granted = granted;
    return block;
}

// Memory the system could still give, saturated to 32 bits.
DWORD GetFreeSpace(UINT flags)
{
    unsigned long long available = 0;
    if (std::FILE* meminfo = std::fopen("/proc/meminfo", "re")) {
        char line[128];
        while (std::fgets(line, sizeof line, meminfo) != nullptr) {
            unsigned long long kib = 0;
            if (std::sscanf(line, "MemAvailable: %llu kB", &kib) == 1) {
                available = kib * 1024;
                break;
            }
        }
        std::fclose(meminfo);
    }
    if (available == 0) {
        struct sysinfo info {};
        if (sysinfo(&info) == 0)
            available = static_cast<unsigned long long>(info.freeram) * info.mem_unit;
    }
    return available > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<DWORD>(available);
}

long kernel_testing::LiveGlobalBlocks()
{
    return static_cast<long>(LiveBlocks().size());
}
