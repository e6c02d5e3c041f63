// Devices for picture files: PNG, PDF and SVG files that are written and honest about failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/gdi.h"

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string TempPath(const char* name)
{
    return std::string(QMAP_BINARY_DIR) + "/runtime/" + name;
}

void DrawSomething(HDC dc)
{
    MoveTo(dc, 10, 10);
    LineTo(dc, 200, 150);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Ellipse(dc, 20, 20, 120, 90);
    TextOut(dc, 30, 100, "Quillmap", 8);
}

// A page as grey pixels, one byte each, from poppler's PGM output.
struct GreyPage {
    int width = 0;
    int height = 0;
    std::string pixels;
    bool Ink(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height &&
               static_cast<unsigned char>(pixels[static_cast<std::size_t>(y) * width + x]) < 128;
    }
};

GreyPage RasterisePdf(const std::string& pdf, int dotsPerInch)
{
    const std::string stem = pdf + "-page";
    const std::string command = "pdftoppm -r " + std::to_string(dotsPerInch) +
                                " -aa no -aaVector no -gray -singlefile '" + pdf + "' '" + stem + "'";
    GreyPage page;
    if (std::system(command.c_str()) != 0)
        return page;
    std::istringstream in(ReadFile(stem + ".pgm"));
    std::string magic;
    int maximum = 0;
    in >> magic >> page.width >> page.height >> maximum;
    in.get();
    page.pixels.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (magic != "P5" || page.pixels.size() != static_cast<std::size_t>(page.width) * page.height)
        page = {};
    return page;
}

struct InkBox {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

// The bounding box of the ink inside [left, right] x [top, bottom].
InkBox InkWithin(const GreyPage& page, int left, int top, int right, int bottom)
{
    InkBox box;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (page.Ink(x, y)) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

bool InkNear(const GreyPage& page, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (page.Ink(x + dx, y + dy))
                return true;
    return false;
}

constexpr int kPageDotsPerInch = 300;

// A PDF page of width x height units at 300 dpi, with no fill brush, drawn by `draw`, written
// and read back as pixels at its own resolution (an empty page when it is not written).
template <typename Draw>
GreyPage DrawnPdfPage(const char* name, int width, int height, Draw draw)
{
    const std::string path = TempPath(name);
    HDC dc = CreateFileDC(FileDeviceKind::Pdf, path.c_str(), width, height, kPageDotsPerInch);
    if (!dc)
        return {};
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    draw(dc);
    if (!CloseFileDC(dc))
        return {};
    return RasterisePdf(path, kPageDotsPerInch);
}

}   // namespace

TEST(FileDevices, WriteValidFiles)
{
    struct Case {
        FileDeviceKind kind;
        const char* name;
        const char* signature;
    };
    const Case kCases[] = {{FileDeviceKind::Png, "device.png", "\x89PNG\r\n\x1a\n"},
                           {FileDeviceKind::Pdf, "device.pdf", "%PDF-"},
                           {FileDeviceKind::Svg, "device.svg", "<?xml"}};
    for (const Case& c : kCases) {
        const std::string path = TempPath(c.name);
        std::remove(path.c_str());
        HDC dc = CreateFileDC(c.kind, path.c_str(), 300, 200, 150);
        ASSERT_NE(dc, nullptr) << c.name;
        EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 300);
        EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 200);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 150);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 150);
        DrawSomething(dc);
        EXPECT_TRUE(CloseFileDC(dc)) << c.name;
        const std::string bytes = ReadFile(path);
        EXPECT_EQ(bytes.rfind(c.signature, 0), 0u) << c.name;
        if (c.kind == FileDeviceKind::Svg) {
            EXPECT_NE(bytes.find("<svg"), std::string::npos);
            EXPECT_NE(bytes.find("viewBox=\"0 0 300 200\""), std::string::npos);
        }
        if (c.kind == FileDeviceKind::Pdf) {
            EXPECT_NE(bytes.find("%%EOF"), std::string::npos);
        }
    }
}

TEST(FileDevices, PngHoldsWhatWasDrawn)
{
    const std::string path = TempPath("pixels.png");
    HDC dc = CreateFileDC(FileDeviceKind::Png, path.c_str(), 20, 10, 96);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255)) << "a page starts white";
    MoveTo(dc, 0, 5);
    LineTo(dc, 20, 5);
    EXPECT_EQ(GetPixel(dc, 7, 5), RGB(0, 0, 0));
    EXPECT_TRUE(CloseFileDC(dc));
}

TEST(FileDevices, FailuresAreReported)
{
    const std::string missing = TempPath("no-such-folder/picture");
    EXPECT_EQ(CreateFileDC(FileDeviceKind::Pdf, (missing + ".pdf").c_str(), 100, 100, 72), nullptr);
    EXPECT_EQ(CreateFileDC(FileDeviceKind::Svg, (missing + ".svg").c_str(), 100, 100, 72), nullptr);
    EXPECT_EQ(CreateFileDC(FileDeviceKind::Png, "x.png", 0, 100, 72), nullptr);
    EXPECT_EQ(CreateFileDC(FileDeviceKind::Png, "x.png", 100, 100, 0), nullptr);
    HDC dc = CreateFileDC(FileDeviceKind::Png, (missing + ".png").c_str(), 10, 10, 72);
    ASSERT_NE(dc, nullptr);
    EXPECT_FALSE(CloseFileDC(dc));
    EXPECT_FALSE(CloseFileDC(nullptr));
}

// Curves on a PDF page are written with their points on whole device units: an outline keeps its
// box, and an arc runs from its start point to its end point on the side it should, at the
// page's own resolution, to within the pixel a one-unit stroke may fall on.
TEST(FileDevices, PdfCurvesKeepTheirBoxesAndEnds)
{
    const RECT kOutlines[] = {{20, 30, 181, 121},    // odd sides: the centre between units
                              {220, 30, 231, 41},    // small enough for half-turn segments
                              {320, 10, 590, 290}};  // large enough for quarter turns
    const GreyPage page = DrawnPdfPage("curves.pdf", 600, 300, [&](HDC dc) {
        for (const RECT& b : kOutlines)
            Ellipse(dc, b.left, b.top, b.right, b.bottom);
        // The upper half of the ellipse (20, 160)-(280, 290): from its right end to its left end.
        Arc(dc, 20, 160, 280, 290, 280, 225, 20, 225);
    });
    ASSERT_EQ(page.width, 600) << "the page was not written or pdftoppm could not read it";
    ASSERT_EQ(page.height, 300);
    for (const RECT& b : kOutlines) {
        const InkBox ink = InkWithin(page, b.left - 5, b.top - 5, std::min(b.right + 5, 599), std::min(b.bottom + 5, 299));
        EXPECT_LE(std::abs(ink.left - b.left), 1) << "ellipse at " << b.left << "," << b.top;
        EXPECT_LE(std::abs(ink.right - b.right), 1) << "ellipse at " << b.left << "," << b.top;
        EXPECT_LE(std::abs(ink.top - b.top), 1) << "ellipse at " << b.left << "," << b.top;
        EXPECT_LE(std::abs(ink.bottom - b.bottom), 1) << "ellipse at " << b.left << "," << b.top;
    }
    const InkBox arc = InkWithin(page, 0, 150, 299, 299);
    EXPECT_LE(std::abs(arc.left - 20), 1);
    EXPECT_LE(std::abs(arc.right - 280), 1);
    EXPECT_LE(std::abs(arc.top - 160), 1);
    EXPECT_LE(std::abs(arc.bottom - 225), 1) << "the arc is the upper half only";
    EXPECT_TRUE(InkNear(page, 280, 225));
    EXPECT_TRUE(InkNear(page, 20, 225));
}

// A dashed ellipse on a PDF page runs clockwise from its right end, as the painter's ellipses do
// on every other device: its first dash (18 units) goes down from there, and the end of the
// pattern, with a gap in it, comes up to it.
TEST(FileDevices, PdfEllipseDashesRunClockwise)
{
    const GreyPage page = DrawnPdfPage("dashed-ellipse.pdf", 400, 300, [](HDC dc) {
        HPEN dashed = CreatePen(PS_DASH, 0, RGB(0, 0, 0));
        HGDIOBJ old = SelectObject(dc, dashed);
        Ellipse(dc, 100, 50, 300, 250);   // centre (200, 150), radius 100
        SelectObject(dc, old);
        DeleteObject(dashed);
    });
    ASSERT_EQ(page.width, 400) << "the page was not written or pdftoppm could not read it";
    // Whether the outline has ink `rise` rows above (negative: below) its right end.
    auto inked = [&](int rise) {
        const int x = static_cast<int>(std::lround(200 + std::sqrt(100.0 * 100 - rise * rise)));
        return page.Ink(x - 1, 150 - rise) || page.Ink(x, 150 - rise) || page.Ink(x + 1, 150 - rise);
    };
    int inkedBelow = 0;
    int inkedAbove = 0;
    for (int rise = 1; rise <= 16; ++rise) {
        inkedBelow += inked(-rise) ? 1 : 0;
        inkedAbove += inked(rise) ? 1 : 0;
    }
    EXPECT_EQ(inkedBelow, 16) << "the first dash goes down";
    EXPECT_LT(inkedAbove, 16) << "a gap lies just above the right end";
}
