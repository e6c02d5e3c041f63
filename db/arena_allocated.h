// Class-level allocation for the arena's families: records, list nodes, figures and tables.
#pragma once

#include <cstddef>

#include "db/storage_arena.h"

// Derived classes are built in the arena with `new`, which yields null when the arena does;
// `new (place)` builds one in given memory. Nothing is ever returned one at a time.
struct ArenaAllocated {
    static void* operator new(std::size_t size) noexcept
    {
        return size > 0xFFFF ? nullptr
                             : StorageArena::Instance().Allocate(static_cast<WORD>(size));
    }
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void*) noexcept {}
    static void operator delete(void*, void*) noexcept {}
};
