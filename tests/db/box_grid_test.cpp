// The box grid on its own: boxes kept in floats still meet every window their exact boxes
// meet, at coordinates floats cannot hold, through rebuilds and moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "db/box_grid.h"

namespace {

bool Finds(BoxGrid& grid, const Box& window, std::uint32_t position)
{
    std::vector<std::uint32_t> found;
    grid.Query(window, found);
    return std::find(found.begin(), found.end(), position) != found.end();
}

} // namespace

TEST(BoxGrid, ABoxIsFoundByAWindowTouchingItWhereverFloatsRoundIt)
{
    // Doubles between floats, next to zero, subnormal as floats, large, and of both signs.
    const double values[] = {0.0, 1.0 / 3.0, -1.0 / 3.0, 0.1, 1e-40, -1e-40, 1e-320, 123456.789,
                             -98765.4321, 1e20, -3.000000001e29, std::nextafter(1.0, 2.0)};
    for (const bool built : {false, true}) {
        BoxGrid grid;
        std::uint32_t position = 0;
        for (const double v : values) {
            grid.Place(position++, Box{v, v, v, v});   // a point
            grid.Place(position++, Box{v, v - 1.0, v, v + 1.0});
        }
        if (built)   // enough others to build the cells
            for (int i = 0; i < 5000; ++i)
                grid.Place(position++, Box{i * 1.0, 0.0, i + 0.5, 0.5});
        position = 0;
        for (const double v : values) {
            SCOPED_TRACE(testing::Message() << v << (built ? " built" : ""));
            // Windows that touch the point only at its own coordinates, from each side.
            EXPECT_TRUE(Finds(grid, Box{v, v, v, v}, position));
            EXPECT_TRUE(Finds(grid, Box{v - 2.0, v - 2.0, v, v}, position));
            EXPECT_TRUE(Finds(grid, Box{v, v, v + 2.0, v + 2.0}, position));
            EXPECT_TRUE(Finds(grid, Box{v, v + 1.0, v + 3.0, v + 3.0}, position + 1));
            position += 2;
        }
    }
}

TEST(BoxGrid, AMovedBoxIsFoundOnlyAtItsNewPlaceAndCountsBoundWhatIsFound)
{
    BoxGrid grid;
    for (std::uint32_t i = 0; i < 10000; ++i)
        grid.Place(i, Box{(i % 100) * 10.0, (i / 100) * 10.0, (i % 100) * 10.0 + 5.0, (i / 100) * 10.0 + 5.0});
    const Box window{200, 200, 260, 230};
    std::vector<std::uint32_t> found;
    grid.Query(window, found);
    EXPECT_EQ(found.size(), 7u * 4u);
    EXPECT_GE(grid.CountAtMost(window), found.size());
    EXPECT_LT(grid.CountAtMost(window), 200u);
    // Moved far away; then thousands of others moved, enough to rebuild the cells.
    grid.Place(5020, Box{5000, 5000, 5001, 5001});
    EXPECT_FALSE(Finds(grid, Box{200, 500, 200, 500}, 5020));
    EXPECT_TRUE(Finds(grid, Box{5000, 5000, 5000, 5000}, 5020));
    for (std::uint32_t i = 0; i < 3000; ++i)
        grid.Place(i, Box{-100.0 - i, -100.0, -99.0 - i, -99.0});
    EXPECT_FALSE(Finds(grid, Box{0, 0, 5, 5}, 0));
    EXPECT_TRUE(Finds(grid, Box{-101, -101, -100, -100}, 0));
    EXPECT_TRUE(Finds(grid, Box{5000, 5000, 5000, 5000}, 5020));
    // Each box once, at one place only.
    found.clear();
    grid.Query(Box{-1e6, -1e6, 1e6, 1e6}, found);
    EXPECT_EQ(found.size(), 10000u);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(std::unique(found.begin(), found.end()) - found.begin(), 10000);
}
