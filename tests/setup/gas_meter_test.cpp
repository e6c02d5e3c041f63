// The gauge's reading: the filled width and the percentage, dividing by 1 for totals below 2.
#include <gtest/gtest.h>

#include "setup/gas_meter.h"

TEST(GasMeter, FillsInProportionAndReadsThePercentage)
{
    const struct {
        DWORD done, total;
        int width;
        int fill;
        const char* text;
    } cases[] = {
        {300, 600, 154, 77, "50%"},
        {0, 600, 154, 0, "0%"},
        {600, 600, 154, 154, "100%"},
        {0, 0, 154, 0, "0%"},          // nothing to copy divides by 1
        {1, 1, 154, 154, "100%"},      // a total of 1 divides by 1 too
        {1, 0, 154, 154, "100%"},
        // Sizes whose products with the width or with 100 overflow 32 bits.
        {40000000, 80000000, 200, 100, "50%"},
        {4000000000u, 4000000000u, 154, 154, "100%"},
    };
    for (const auto& c : cases) {
        const GaugeReading reading = ReadGauge(c.done, c.total, c.width);
        EXPECT_EQ(reading.fillWidth, c.fill) << c.done << " of " << c.total;
        EXPECT_EQ(reading.text, c.text) << c.done << " of " << c.total;
    }
}
