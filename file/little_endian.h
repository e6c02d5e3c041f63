// Little-endian stores and loads of the file's integers and reals, independent of the host.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/types.h"

namespace drawing_file {

// The casts to `BYTE` keep the low eight bits, so 0x1234 is stored as 34 12 on every host.
inline void PutUInt16(BYTE* at, std::uint16_t value)
{
    at[0] = static_cast<BYTE>(value);
    at[1] = static_cast<BYTE>(value >> 8);
}

// The cast to unsigned is modulo 65536: -2 becomes 0xFFFE and is stored as FE FF, which `GetInt16`
// turns back into -2.
inline void PutInt16(BYTE* at, std::int16_t value) { PutUInt16(at, static_cast<std::uint16_t>(value)); }

inline void PutUInt32(BYTE* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<BYTE>(value >> (8 * i));
}

inline void PutReal(BYTE* at, double value)
{
    // The branch is chosen at compile time. It copies with memcpy because fields are packed
    // without padding, so `at` need not be aligned for a double.
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(at, &value, 8);
    } else {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        for (int i = 0; i < 8; ++i)
            at[i] = static_cast<BYTE>(bits >> (8 * i));
    }
}

inline std::int16_t GetInt16(const BYTE* at)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::int16_t value;
        std::memcpy(&value, at, 2);
        return value;
    } else {
        // The bytes are joined as an int, so the value must be narrowed to 16 bits before it gets
        // its sign: FE FF gives 65534, then -2.
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(at[0] | (at[1] << 8)));
    }
}

inline std::uint32_t GetUInt32(const BYTE* at)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::uint32_t value;
        std::memcpy(&value, at, 4);
        return value;
    } else {
        std::uint32_t value = 0;
        // Runs from the last byte down so that `at[0]` ends up lowest: 78 56 34 12 gives
        // 0x12345678.
        for (int i = 3; i >= 0; --i)
            value = (value << 8) | at[i];
        return value;
    }
}

inline double GetReal(const BYTE* at)
{
    if constexpr (std::endian::native == std::endian::little) {
        double value;
        std::memcpy(&value, at, 8);
        return value;
    } else {
        std::uint64_t bits = 0;
        for (int i = 7; i >= 0; --i)
            bits = (bits << 8) | at[i];
        return std::bit_cast<double>(bits);
    }
}

}  // namespace drawing_file
