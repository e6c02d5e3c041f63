// The view on a printed page: at the plot scale from the screen view's lower-left corner, or the
// screen view fitted; and the screen view given back afterwards.
#include <gtest/gtest.h>

#include <string>

#include "geom/view.h"
#include "platform/gdi.h"
#include "render/page_view.h"
#include "render/plot_scale.h"

namespace {

// A page of 2400 x 3000 dots at 300 dots per inch: 8 x 10 inches.
class PageView : public ::testing::Test {
protected:
    void SetUp() override
    {
        path_ = ::testing::TempDir() + "page_view_test.pdf";
        page_ = CreateFileDC(FileDeviceKind::Pdf, path_.c_str(), 2400, 3000, 300);
        ASSERT_NE(page_, nullptr);
        SetAreaSize(600, 400);
        ASSERT_TRUE(SetView(5, 7, 35, 27));
        ClearViewHistory();
    }
    void TearDown() override
    {
        CloseFileDC(page_);
        std::remove(path_.c_str());
        SetPlotScale(kInitialPlotScale);
    }
    std::string path_;
    HDC page_ = nullptr;
};

}  // namespace

TEST_F(PageView, PlotScaleTenShowsEightyByOneHundredUnitsFromTheLowerLeftCorner)
{
    SetPlotScale(10);
    const Box screen = GetView();
    {
        const PageViewScope kept(ViewKeeping::ZoomHistory);
        MapViewToPage(page_, false);
        const Box page = GetView();
        EXPECT_DOUBLE_EQ(page.minX, 5);
        EXPECT_DOUBLE_EQ(page.minY, 7);
        EXPECT_NEAR(page.maxX, 85, 1e-9);
        EXPECT_NEAR(page.maxY, 107, 1e-9);
    }
    EXPECT_EQ(GetView(), screen);
    EXPECT_FALSE(HasPreviousView()) << "one view pushed and popped";
}

TEST_F(PageView, FitShowsTheScreenViewAsLargeAsThePageAllows)
{
    SetPlotScale(10);
    const Box screen = GetView();
    const PageViewScope kept(ViewKeeping::Aside);
    MapViewToPage(page_, true);
    const Box page = GetView();
    EXPECT_DOUBLE_EQ(page.minX, screen.minX);
    EXPECT_DOUBLE_EQ(page.minY, screen.minY);
    // The 30-unit-wide view fills the 8-inch width; the taller page shows more above.
    EXPECT_NEAR(page.maxX, screen.maxX, 1e-9);
    EXPECT_NEAR(page.maxY, screen.minY + 30.0 * 10 / 8, 1e-9);
    EXPECT_FALSE(HasPreviousView()) << "a preview keeps the view aside";
}
