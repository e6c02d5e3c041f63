// Fitting the view to a device: the mapping it sets and the area it leaves.
#include <gtest/gtest.h>

#include "geom/view.h"
#include "geom/view_device.h"
#include "platform/gdi.h"

TEST(ViewDevice, SquareScreenMapsOnePixelToOneLogicalUnit)
{
    HDC device = CreateCompatibleDC(nullptr);
    ASSERT_NE(device, nullptr);
    SetView(0, 0, 10, 10);
    ResizeView(device, 200, 100);

    EXPECT_EQ(GetMapMode(device), MM_ANISOTROPIC);
    EXPECT_EQ(GetWindowExt(device), MAKELONG(32767, 32767));
    EXPECT_EQ(GetViewportExt(device), MAKELONG(32767, 32767));
    EXPECT_EQ(GetViewportOrg(device), 0u);
    EXPECT_EQ(GetAreaWidth(), 200);
    EXPECT_EQ(GetAreaHeight(), 100);
    // The window set before any area existed is refitted to it.
    EXPECT_DOUBLE_EQ(GetUnitsPerLogical(), 0.1);
    EXPECT_EQ(GetView(), (Box{0, 0, 20, 10}));

    POINT corner{200, 100};
    ASSERT_TRUE(DPtoLP(device, &corner, 1));
    EXPECT_EQ(corner.x, 200);
    EXPECT_EQ(corner.y, 100);
    DeleteDC(device);
}
