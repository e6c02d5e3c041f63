// Value cells: tags and the conversions of their reads.
#include <gtest/gtest.h>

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
    cell.SetDouble(-2.75);
    EXPECT_EQ(cell.GetShort(), -2);
    EXPECT_EQ(cell.GetLong(), -2);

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

TEST(ValueCell, OutOfRangeRealsReadAsDefinedIntegers)
{
    ValueCell cell;
    cell.SetDouble(1e300);
    cell.GetShort();   // defined, whatever the bits (no undefined conversion)
    cell.SetDouble(-70000.0);
    EXPECT_EQ(cell.GetShort(), static_cast<std::int16_t>(-70000 & 0xFFFF));
    EXPECT_EQ(cell.GetLong(), -70000);
}
