// Reading the arena parameters the way "%u %u" scans them, without wrapping large numbers.
#include "db/arena_command_line.h"

#include "db/storage_arena.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>

namespace {

// One %u conversion: blanks, an optional sign, digits. A negative or oversized number becomes
// the largest value, which no range check accepts. Answers false when no digit was found.
bool ScanUnsigned(const char*& text, unsigned& value)
{
    const char* p = text;
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return false;
    constexpr std::uint64_t kLargest = std::numeric_limits<unsigned>::max();
    std::uint64_t number = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
        number = number * 10 + static_cast<unsigned>(*p - '0');
        if (number > kLargest)
            number = kLargest + 1;   // stays above the limit, never overflows
    }
    value = (negative && number != 0) || number > kLargest ? static_cast<unsigned>(kLargest)
                                                           : static_cast<unsigned>(number);
    text = p;
    return true;
}

}

ArenaParameters ParseArenaCommandLine(const char* text)
{
    ArenaParameters result;
    if (!text)
        return result;
    unsigned size = 0;
    unsigned count = 0;
    if (ScanUnsigned(text, size) && ScanUnsigned(text, count)) {
        result.blockSize = size;
        result.blockCount = count;
        result.given = true;
    }
    return result;
}

ArenaParameters ArenaForFileSize(unsigned long long fileBytes)
{
    // Memory per file byte is at most eight: a 9-byte figure header of a version 1.00 file
    // becomes a whole figure (72 bytes); elements and font records (two records and nodes each,
    // the table's and its consolidated copy) take less.
    constexpr unsigned long long kArenaBytesPerFileByte = 8;
    constexpr unsigned kSpareBlocks = 4;
    ArenaParameters result;
    result.blockSize = StorageArena::kMaxBlockSize;
    const unsigned long long blocks =
        std::min<unsigned long long>(fileBytes, 1ull << 40) * kArenaBytesPerFileByte / result.blockSize + kSpareBlocks;
    result.blockCount = static_cast<unsigned>(std::min<unsigned long long>(blocks, StorageArena::kMaxBlockCount));
    return result;
}
