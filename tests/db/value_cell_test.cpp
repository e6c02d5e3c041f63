// Value cells: tags and the conversions of their reads.
#include <gtest/gtest.h>

#include <limits>

#include "db/value_cell.h"

TEST(ValueCell, StartsEmpty)
{
    EXPECT_EQ(ValueCell().Tag(), CellTag::Empty);
}

TEST(ValueCell, ConvertsByTheTable)
{
    ValueCell cell;
    cell.SetShort(-2);
    EXPECT_EQ(cell.Tag(), CellTag::Short);
    EXPECT_EQ(cell.GetLong(), -2);
    EXPECT_EQ(cell.GetDouble(), -2.0);

    cell.SetDouble(2.75);
    EXPECT_EQ(cell.GetShort(), 2);
    EXPECT_EQ(cell.GetLong(), 2);
    EXPECT_FLOAT_EQ(cell.GetFloat(), 2.75f);
    // A real loses its fraction toward zero on an integer read: -2.75 gives -2, where rounding
    // down would give -3.
    cell.SetDouble(-2.75);
    EXPECT_EQ(cell.GetShort(), -2);
    EXPECT_EQ(cell.GetLong(), -2);

    // An integer that is too wide wraps instead of stopping at the limit: 70000 - 65536 = 4464. A
    // real of that size reads as 32767, as kRealReads shows with 70000.9.
    cell.SetLong(70000);
    EXPECT_EQ(cell.GetShort(), 4464);   // its low 16 bits
    EXPECT_EQ(cell.GetDouble(), 70000.0);

    cell.SetFloat(-3.5f);
    EXPECT_EQ(cell.GetDouble(), -3.5);
    EXPECT_EQ(cell.GetShort(), -3);
}

TEST(ValueCell, CharAndPointerKeepTheirValue)
{
    ValueCell cell;
    cell.SetChar(3);
    EXPECT_EQ(cell.Tag(), CellTag::Char);
    EXPECT_EQ(cell.GetChar(), 3);
    EXPECT_EQ(cell.GetShort(), 3);   // read as the payload's leading bytes

    int target = 0;
    cell.SetPointer(&target);
    EXPECT_EQ(cell.Tag(), CellTag::Pointer);
    EXPECT_EQ(cell.GetPointer(), &target);
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// One real and what GetShort and GetLong must return for it. The two limits apply separately, so
// 70000.9 is 32767 as a short but 70000 as a long.
struct RealReadCase {
    double real;
    std::int16_t asShort;
    std::int32_t asLong;
};

// Reals beyond a field's range read as that field's nearest limit, never wrapped.
constexpr RealReadCase kRealReads[] = {
    {1e30, 32767, 2147483647},
    {-1e30, -32768, -2147483647 - 1},
    {3e9, 32767, 2147483647},
    {-3e9, -32768, -2147483647 - 1},
    {70000.9, 32767, 70000},
    {-70000.9, -32768, -70000},
    {32767.9, 32767, 32767},
    {-32768.9, -32768, -32768},
    {2147483647.5, 32767, 2147483647},
    {kInfinity, 32767, 2147483647},
    {-kInfinity, -32768, -2147483647 - 1},
    {std::numeric_limits<double>::quiet_NaN(), 0, 0},
};

TEST(ValueCell, RealsBeyondTheRangeSaturate)
{
    for (const RealReadCase& row : kRealReads) {
        SCOPED_TRACE(row.real);
        ValueCell cell;
        cell.SetDouble(row.real);
        EXPECT_EQ(cell.GetShort(), row.asShort);
        EXPECT_EQ(cell.GetLong(), row.asLong);
        // The same expectations hold after narrowing to float: 2147483647.5 becomes 2147483648.0f,
        // one past the largest long, and still reads as 2147483647.
        cell.SetFloat(static_cast<float>(row.real));
        EXPECT_EQ(cell.GetShort(), row.asShort);
        EXPECT_EQ(cell.GetLong(), row.asLong);
    }
}
