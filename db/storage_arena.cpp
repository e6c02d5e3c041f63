// The storage arena's block management and its four messages.
#include "db/storage_arena.h"

#include "db/message_owner.h"
#include "db/text_string.h"
#include "platform/dialog.h"
#include "platform/kernel.h"

namespace {
constexpr const char kInvalidParameters[] = "Invalid block size or number of blocks parameter.";
constexpr const char kNoMemoryToRun[] = "Not enough memory to run program!";
constexpr const char kTableOverflow[] = "Memory table overflow.\nSave your drawing!";
}

void StorageArena::ReleaseAll()
{
    // Text strings live outside the arena but die with the drawing whose elements own them.
    TextString::DestroyAll();
    if (tableEntries_) {
        for (WORD i = 0; i < blocksInUse_; ++i) {
            GlobalUnlock(tableEntries_[i]);
            GlobalFree(tableEntries_[i]);
        }
    }
    if (blockTable_) {
        GlobalUnlock(blockTable_);
        GlobalFree(blockTable_);
    }
    blockTable_ = nullptr;
    tableEntries_ = nullptr;
    blocksInUse_ = 0;
    currentBlock_ = nullptr;
    cursor_ = nullptr;
}

int StorageArena::Initialise(unsigned blockSize, unsigned blockCount)
{
    ReleaseAll();
    if (blockSize <= kMinBlockSizeExclusive || blockSize > kMaxBlockSize || blockCount == 0 ||
        blockCount > kMaxBlockCount) {
        ShowProgramMessage(kInvalidParameters, MB_ICONSTOP | MB_OK);
        return 0;
    }
    blockSize_ = static_cast<WORD>(blockSize);
    blockCount_ = static_cast<WORD>(blockCount);
    HGLOBAL table = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(blockCount_) * sizeof(HGLOBAL));
    if (!table) {
        ShowProgramMessage(kNoMemoryToRun, MB_ICONSTOP | MB_OK);
        return 0;
    }
    auto* entries = static_cast<HGLOBAL*>(GlobalLock(table));
    if (!entries) {
        GlobalFree(table);
        ShowProgramMessage(kNoMemoryToRun, MB_ICONSTOP | MB_OK);
        return 0;
    }
    blockTable_ = table;
    tableEntries_ = entries;
    blocksInUse_ = 0;
    bytesHandedOut_ = 0;
    tableOverflowed_ = false;
    // A full current block makes the first request open the first block.
    fillMark_ = blockSize_;
    capacity_ = blockSize_;
    return 1;
}

void* StorageArena::OpenBlock()
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, blockSize_);
    if (!block) {
        ShowProgramMessage(kOutOfMemoryMessage, MB_ICONEXCLAMATION | MB_OK);
        return nullptr;
    }
    if (blocksInUse_ >= blockCount_) {
        GlobalFree(block);
        tableOverflowed_ = true;
        ShowProgramMessage(kTableOverflow, MB_ICONEXCLAMATION | MB_OK);
        return nullptr;
    }
    tableEntries_[blocksInUse_++] = block;
    auto* start = static_cast<BYTE*>(GlobalLock(block));
    if (!start) {
        // The block stays recorded; the next ReleaseAll returns it.
        ShowProgramMessage(kOutOfMemoryMessage, MB_ICONEXCLAMATION | MB_OK);
        return nullptr;
    }
    currentBlock_ = block;
    // The fill mark is 16 bits wide: a block reported as 64 KiB or more counts as 65535 bytes
    // (its low 16 bits alone could read as an empty block).
    DWORD reported = GlobalSize(block);
    capacity_ = static_cast<WORD>(reported > 0xFFFF ? 0xFFFF : reported);
    fillMark_ = 0;
    cursor_ = start;
    return start;
}

void* StorageArena::AllocateInNewBlock(WORD size)
{
    // No block could ever serve a request larger than the block size.
    if (!tableEntries_ || size == 0 || size > blockSize_)
        return nullptr;
    if (!OpenBlock() || static_cast<unsigned>(size) > capacity_)
        return nullptr;
    return Allocate(size);
}
