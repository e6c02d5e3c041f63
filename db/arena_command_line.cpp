// Reading the arena parameters the way "%u %u" scans them, without wrapping large numbers.
#include "db/arena_command_line.h"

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
    }
    return result;
}
