// The holders of text strings: cells of slabs from the general heap, a released one waiting on a
// free list for the next text. Slabs stay with the process. Free cells are poisoned for
// AddressSanitizer, so that a holder used after Destroy is still caught.
#include <sanitizer/asan_interface.h>

#include <cstdlib>
#include <vector>

#include "db/text_string.h"

namespace {

union HolderCell {
    HolderCell* next;
    alignas(TextString) unsigned char bytes[sizeof(TextString)];
};

constexpr std::size_t kCellsPerSlab = 1024;

struct HolderPool {
    HolderCell* free = nullptr;
    std::vector<void*> slabs;
};

// Constant-initialised and never destroyed: holders released while the program exits still
// find their pool.
union LastingPool {
    HolderPool pool;
    constexpr LastingPool() : pool() {}
    ~LastingPool() {}
};

constinit LastingPool lasting;

bool AddSlab(HolderPool& pool)
{
    auto* cells = static_cast<HolderCell*>(std::malloc(kCellsPerSlab * sizeof(HolderCell)));
    if (!cells)
        return false;
    try {
        pool.slabs.push_back(cells);
    } catch (...) {
        std::free(cells);
        return false;
    }
    // Linked in address order, so that a drawing's texts take them front to back.
    for (std::size_t i = kCellsPerSlab; i-- > 0;) {
        cells[i].next = pool.free;
        pool.free = &cells[i];
    }
    ASAN_POISON_MEMORY_REGION(cells, kCellsPerSlab * sizeof(HolderCell));
    return true;
}

}  // namespace

void* TextString::operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    HolderPool& pool = lasting.pool;
    if (size > sizeof(HolderCell) || (!pool.free && !AddSlab(pool)))
        return nullptr;
    HolderCell* cell = pool.free;
    ASAN_UNPOISON_MEMORY_REGION(cell, sizeof(HolderCell));
    pool.free = cell->next;
    return cell;
}

void TextString::operator delete(void* holder) noexcept
{
    if (!holder)
        return;
    HolderPool& pool = lasting.pool;
    auto* cell = static_cast<HolderCell*>(holder);
    cell->next = pool.free;
    pool.free = cell;
    ASAN_POISON_MEMORY_REGION(cell, sizeof(HolderCell));
}
