// Devices for picture files: PNG, PDF and SVG files that are written and honest about failure.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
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
