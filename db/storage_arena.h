// The storage arena: large system blocks filled front to back, returned only as a whole.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/types.h"

// Shown when the system refuses memory: by the arena for a block, by the program for anything.
inline constexpr const char kOutOfMemoryMessage[] = "Out of memory.\nSave your drawing!";

class StorageArena {
public:
    static constexpr unsigned kMinBlockSizeExclusive = 1024;
    static constexpr unsigned kMaxBlockSize = 0xFBFF;   // 64511, not 65535
    static constexpr unsigned kMaxBlockCount = 0xFBFF;
    // Records are written as they are handed out: asking for the memory a few records ahead
    // keeps the writes from waiting for it.
    static constexpr unsigned kPrefetchAhead = 512;

    // The one arena of the program.
    static StorageArena& Instance() { return instance_; }

    // Releases everything, then prepares an empty arena; 1 on success, 0 with a message shown.
    // Takes full-width values so that parameters beyond 16 bits are refused, never wrapped.
    int Initialise(unsigned blockSize, unsigned blockCount);

    // size fresh, uncleared bytes, or null (after a message, except for size 0 or no arena).
    // Inline: every record and list node comes through here.
    void* Allocate(WORD size)
    {
        if (!tableEntries_ || size == 0 || size > blockSize_ ||
            static_cast<unsigned>(fillMark_) + size > capacity_)
            return AllocateInNewBlock(size);
        void* result = cursor_;
        // An address past the block's end is only a hint here, never a pointer to use.
        __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(cursor_) +
                                                         kPrefetchAhead),
                           1);
        fillMark_ = static_cast<WORD>(fillMark_ + size);
        cursor_ += size;
        bytesHandedOut_ += size;
        return result;
    }

    // Objects are never returned one at a time.
    void Release(void*) {}

    // Returns every block and the block table to the system.
    void ReleaseAll();

    WORD BlocksInUse() const { return blocksInUse_; }
    // Bytes the arena can still hand out: the rest of the open block (counted up to the block
    // size, so the figure never rises) and the blocks not yet opened. 0 once the last block is
    // used up, or once a request found the block table full (what is left of the last block is
    // then too little for the drawing); before Initialise, 0.
    std::uint32_t FreeBytes() const
    {
        if (!tableEntries_ || tableOverflowed_)
            return 0;
        const unsigned open = fillMark_ < blockSize_ && fillMark_ < capacity_
                                  ? std::min<unsigned>(blockSize_, capacity_) - fillMark_
                                  : 0;
        return open + static_cast<std::uint32_t>(blockCount_ - blocksInUse_) * blockSize_;
    }
    // Bytes handed out since the last Initialise, for measuring what records cost.
    std::uint32_t BytesHandedOut() const { return bytesHandedOut_; }
    WORD BlockSize() const { return blockSize_; }
    WORD BlockCount() const { return blockCount_; }

private:
    constexpr StorageArena() = default;
    // Allocate's way when the current block cannot serve the request.
    void* AllocateInNewBlock(WORD size);
    void* OpenBlock();

    static StorageArena instance_;

    WORD blockSize_ = 0;
    WORD blockCount_ = 0;
    HGLOBAL blockTable_ = nullptr;
    HGLOBAL* tableEntries_ = nullptr;   // the pinned block table
    WORD blocksInUse_ = 0;
    HGLOBAL currentBlock_ = nullptr;
    BYTE* cursor_ = nullptr;
    WORD fillMark_ = 0;
    WORD capacity_ = 0;
    std::uint32_t bytesHandedOut_ = 0;
    bool tableOverflowed_ = false;
};

// Constant-initialised, so that no guard is checked on each allocation.
inline constinit StorageArena StorageArena::instance_;
