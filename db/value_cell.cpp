// Setting and reading value cells, converting by the cell's tag.
#include "db/value_cell.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Truncation toward zero into Integer; values beyond its range saturate at its limits and NaN
// reads as 0, so that a real too large for the field never wraps to a value of the other sign.
template <typename Integer>
Integer TruncateInto(double value)
{
    // Both limits are exact in a double for the 16- and 32-bit types used here. The tests come
    // before the cast because converting an out-of-range real to an integer is undefined. For
    // int16_t, 40000.0 gives 32767 and -2.9 gives -2.
    constexpr double kMin = std::numeric_limits<Integer>::min();
    constexpr double kMax = std::numeric_limits<Integer>::max();
    if (std::isnan(value))
        return 0;
    if (value <= kMin)
        return std::numeric_limits<Integer>::min();
    if (value >= kMax)
        return std::numeric_limits<Integer>::max();
    return static_cast<Integer>(value);
}

}

// The type T must match the tag, since the numeric getters choose how to read the payload by the
// tag alone.
template <typename T>
void ValueCell::Store(CellTag tag, T value)
{
    static_assert(sizeof(T) <= sizeof(payload_));
    tag_ = tag;
    // Zeroing first keeps bytes of an earlier, wider value from showing behind a short one.
    std::memset(payload_, 0, sizeof(payload_));
    std::memcpy(payload_, &value, sizeof(T));
}

// Reads the front of the payload as a T without looking at the tag. The copy is needed because
// payload_ is a plain byte array, not aligned for a double.
template <typename T>
T ValueCell::Leading() const
{
    T value;
    std::memcpy(&value, payload_, sizeof(T));
    return value;
}

void ValueCell::SetChar(char value) { Store(CellTag::Char, value); }
void ValueCell::SetFloat(float value) { Store(CellTag::Float, value); }
void ValueCell::SetDouble(double value) { Store(CellTag::Double, value); }
void ValueCell::SetPointer(void* value) { Store(CellTag::Pointer, value); }
void ValueCell::SetShort(std::int16_t value) { Store(CellTag::Short, value); }
void ValueCell::SetLong(std::int32_t value) { Store(CellTag::Long, value); }

double ValueCell::GetDouble() const
{
    switch (tag_) {
    case CellTag::Float: return Leading<float>();
    case CellTag::Short: return Leading<std::int16_t>();
    case CellTag::Long: return Leading<std::int32_t>();
    // Empty, Char and Pointer cells also land here and are read as raw bytes, not converted.
    default: return Leading<double>();
    }
}

float ValueCell::GetFloat() const
{
    switch (tag_) {
    case CellTag::Double: return static_cast<float>(Leading<double>());
    case CellTag::Short: return Leading<std::int16_t>();
    // Beyond 2^24 a float cannot hold each whole number: 16777217 becomes 16777216.
    case CellTag::Long: return static_cast<float>(Leading<std::int32_t>());
    default: return Leading<float>();
    }
}

std::int16_t ValueCell::GetShort() const
{
    switch (tag_) {
    case CellTag::Float: return TruncateInto<std::int16_t>(Leading<float>());
    case CellTag::Double: return TruncateInto<std::int16_t>(Leading<double>());
    // Unlike the reals, a long keeps its low 16 bits instead of saturating: 70000 gives 4464.
    case CellTag::Long: return static_cast<std::int16_t>(Leading<std::int32_t>() & 0xFFFF);
    default: return Leading<std::int16_t>();
    }
}

std::int32_t ValueCell::GetLong() const
{
    switch (tag_) {
    case CellTag::Float: return TruncateInto<std::int32_t>(Leading<float>());
    case CellTag::Double: return TruncateInto<std::int32_t>(Leading<double>());
    case CellTag::Short: return Leading<std::int16_t>();
    default: return Leading<std::int32_t>();
    }
}

char ValueCell::GetChar() const
{
    return Leading<char>();
}

void* ValueCell::GetPointer() const
{
    return Leading<void*>();
}
