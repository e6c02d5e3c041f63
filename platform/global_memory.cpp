// Global memory blocks: movable or fixed, pinned by a lock count, sized in whole granules.
// A handle names a slot of one table: its number and the slot's generation, so that a stale or
// foreign handle is refused without a lookup in a hash table or a system call.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <sys/sysinfo.h>

#include "platform/block_memory.h"
#include "platform/kernel.h"
#include "platform/kernel_faults.h"
#include "platform/testing_kernel.h"

namespace {

struct Slot {
    void* data = nullptr;   // null for a block of 0 bytes
    DWORD asked = 0;
    DWORD granted = 0;      // asked, rounded up to the granule
    unsigned locks = 0;
    std::uint32_t generation = 1;   // odd while the slot is free, even while a block lives in it
};

// Handles are (generation << 32) | (slot number + 1): never null, and a freed handle no longer
// matches its slot's generation.
struct BlockTable {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> free;   // numbers of free slots
    long live = 0;
};

// Constant-initialised and never destroyed: no guard on each call, and blocks freed while the
// program exits still find their table.
union LastingTable {
    BlockTable table;
    constexpr LastingTable() : table() {}
    ~LastingTable() {}
};

constinit LastingTable blockTable;

BlockTable& Table()
{
    return blockTable.table;
}

static_assert(sizeof(std::uintptr_t) >= 8, "a handle holds a slot number and a generation");

HGLOBAL HandleOf(std::uint32_t number, std::uint32_t generation)
{
    const std::uintptr_t bits = (static_cast<std::uintptr_t>(generation) << 32) | (number + 1u);
    return reinterpret_cast<HGLOBAL>(bits);
}

Slot* Live(HGLOBAL handle)
{
    const auto bits = reinterpret_cast<std::uintptr_t>(handle);
    const auto number = static_cast<std::uint32_t>(bits) - 1u;
    const auto generation = static_cast<std::uint32_t>(bits >> 32);
    BlockTable& table = Table();
    if (number >= table.slots.size() || (generation & 1u) != 0)
        return nullptr;
    Slot& slot = table.slots[number];
    return slot.generation == generation ? &slot : nullptr;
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
    const DWORD granted = Granted(bytes);
    void* data = nullptr;
    if (bytes != 0) {
        data = block_memory::Take(granted, (flags & GMEM_ZEROINIT) != 0);
        if (data == nullptr)
            return nullptr;
    }
    BlockTable& table = Table();
    std::uint32_t number;
    if (!table.free.empty()) {
        number = table.free.back();
        table.free.pop_back();
        // Blocks made one after another (a drawing's texts, as it is read) take slots freed
        // long before, out of the cache by now: ask for the next one early.
        if (!table.free.empty())
            __builtin_prefetch(&table.slots[table.free.back()], 1);
    } else if (table.slots.size() < 0xFFFFFFFFu) {
        number = static_cast<std::uint32_t>(table.slots.size());
        table.slots.emplace_back();
    } else {
        if (data != nullptr)
            block_memory::Release(data, granted);
        return nullptr;
    }
    Slot& slot = table.slots[number];
    ++slot.generation;
    slot.data = data;
    slot.asked = bytes;
    slot.granted = granted;
    slot.locks = 0;
    ++table.live;
    return HandleOf(number, slot.generation);
}

// A block of 0 bytes has no memory to pin, as on Windows.
void* GlobalLock(HGLOBAL handle)
{
    Slot* block = Live(handle);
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
    Slot* block = Live(handle);
    if (block == nullptr || block->locks == 0)
        return FALSE;
    --block->locks;
    return block->locks != 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL handle)
{
    Slot* block = Live(handle);
    if (block == nullptr)
        return handle;
    if (block->data != nullptr)
        block_memory::Release(block->data, block->granted);
    block->data = nullptr;
    ++block->generation;   // odd: free, and the old handle is stale
    // A slot whose generation would wrap to its first value is retired instead of reused.
    BlockTable& table = Table();
    if (block->generation != 0xFFFFFFFFu)
        table.free.push_back(static_cast<std::uint32_t>(block - table.slots.data()));
    --table.live;
    return nullptr;
}

DWORD GlobalSize(HGLOBAL handle)
{
    const Slot* block = Live(handle);
    if (block == nullptr)
        return 0;
    return kernel_faults::armed && kernel_faults::state.exactSizes ? block->asked : block->granted;
}

WORD GlobalHandleNumber(HGLOBAL handle)
{
    const Slot* block = Live(handle);
    if (block == nullptr)
        return 0;
    const auto number = static_cast<std::uint32_t>(block - Table().slots.data()) + 1u;
    return number <= 0xFFFF ? static_cast<WORD>(number) : 0;
}

HGLOBAL GlobalFromHandleNumber(WORD number)
{
    BlockTable& table = Table();
    if (number == 0 || number > table.slots.size())
        return nullptr;
    const std::uint32_t generation = table.slots[number - 1u].generation;
    return (generation & 1u) != 0 ? nullptr : HandleOf(number - 1u, generation);
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, DWORD bytes, UINT flags)
{
    Slot* block = Live(handle);
    if (block == nullptr || block->locks != 0 || AllocationRefused(bytes))
        return nullptr;
    const DWORD granted = Granted(bytes);
    void* data = nullptr;
    if (granted != 0) {
        data = block->data != nullptr ? block_memory::Resize(block->data, block->granted, granted)
                                      : block_memory::Take(granted, false);
        if (data == nullptr)
            return nullptr;
        if ((flags & GMEM_ZEROINIT) != 0 && granted > block->granted)
            std::memset(static_cast<char*>(data) + block->granted, 0, granted - block->granted);
    } else if (block->data != nullptr) {
        block_memory::Release(block->data, block->granted);
    }
    block->data = data;
    block->asked = bytes;
    block->granted = granted;
    return handle;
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
    return Table().live;
}
