// The test executables start with the platform's application in place.
#include <gtest/gtest.h>

#include "platform/types.h"

TEST(Build, PackedPointsAreSigned16Bit)
{
    const LPARAM packed = MAKELPARAM(-3, 40000);
    EXPECT_EQ(GET_X_LPARAM(packed), -3);
    EXPECT_EQ(GET_Y_LPARAM(packed), 40000 - 65536);
    EXPECT_EQ(RGB(1, 2, 3), 0x030201u);
}
