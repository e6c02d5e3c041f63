// The clipboard: format numbers from names, blocks in and out, the open/close discipline, and
// bitmaps that other programs can paste.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/testing.h"
#include "platform/window.h"

namespace {

// Copies the bytes into a movable, zero-filled block, which has to be locked to get an address.
// The caller owns the result until SetClipboardData accepts it. The block may be larger than asked
// for, so the tests check its size with >=.
HGLOBAL BlockOf(const std::string& bytes)
{
    HGLOBAL block = GlobalAlloc(GHND, static_cast<DWORD>(bytes.size()));
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

TEST(Clipboard, FormatNumbersComeFromTheNameAlone)
{
    // The number depends only on the name, without regard to case, so two programs that register
    // the same name agree on it. An empty name gets 0, which is no format.
    const UINT format = RegisterClipboardFormat("QMAP Vector Graphics");
    EXPECT_GE(format, 0xC000);
    EXPECT_EQ(RegisterClipboardFormat("qmap vector graphics"), format);
    EXPECT_NE(RegisterClipboardFormat("Another Format"), format);
    EXPECT_EQ(RegisterClipboardFormat(""), 0);
}

TEST(Clipboard, ABlockGoesOnAndComesBackWhileTheClipboardIsOpen)
{
    const UINT format = RegisterClipboardFormat("QMAP Vector Graphics");
    // The length is given because the data contains zero bytes: 4 bytes and the 7 of "payload"
    // make 11. Without it the string would end at the first zero.
    HGLOBAL block = BlockOf(std::string("\x01\x00\x0D\x00payload", 11));
    // Not open: refused, and the block is still the caller's.
    EXPECT_EQ(SetClipboardData(format, block), nullptr);
    EXPECT_EQ(GlobalSize(block) >= 11, true);

    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr));   // one opener at a time
    ASSERT_TRUE(EmptyClipboard());
    // From here the clipboard owns the block, so the test neither frees nor changes it.
    EXPECT_EQ(SetClipboardData(format, block), block);
    ASSERT_TRUE(CloseClipboard());
    EXPECT_TRUE(IsClipboardFormatAvailable(format));

    EXPECT_EQ(GetClipboardData(format), nullptr);   // only while open
    ASSERT_TRUE(OpenClipboard(nullptr));
    // The handle still belongs to the clipboard. It is only locked, read and unlocked, and all of
    // that before CloseClipboard.
    HGLOBAL data = GetClipboardData(format);
    ASSERT_NE(data, nullptr);
    ASSERT_GE(GlobalSize(data), 11u);
    EXPECT_EQ(std::memcmp(GlobalLock(data), "\x01\x00\x0D\x00payload", 11), 0);
    GlobalUnlock(data);
    EXPECT_EQ(GetClipboardData(RegisterClipboardFormat("Another Format")), nullptr);
    CloseClipboard();
}

TEST(Clipboard, AnotherProgramsCopyOrAnEmptyingTakesTheFormatAway)
{
    const UINT format = RegisterClipboardFormat("QMAP Vector Graphics");
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // The block is created in the call itself, as nothing here has to free it once the clipboard
    // has taken it.
    SetClipboardData(format, BlockOf("abc"));
    CloseClipboard();
    ASSERT_TRUE(IsClipboardFormatAvailable(format));
    // A copy made elsewhere replaces the whole contents, not just the text, so the private format
    // must disappear with it.
    CopyTextAsAnotherProgram("copied elsewhere");
    EXPECT_FALSE(IsClipboardFormatAvailable(format));

    ASSERT_TRUE(OpenClipboard(nullptr));
    SetClipboardData(format, BlockOf("abc"));
    CloseClipboard();
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_FALSE(IsClipboardFormatAvailable(format));
    // After the emptying, neither this program's block nor the other program's text is left.
    EXPECT_TRUE(ClipboardText().empty());
}

TEST(Clipboard, ABitmapPastesAsAPicture)
{
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 4, 3);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    // The white fill gives every pixel a known colour. The red one is off the diagonal and the
    // sides differ, so swapping x and y anywhere would show.
    PatBlt(memory, 0, 0, 4, 3, WHITENESS);
    SetPixel(memory, 1, 2, RGB(255, 0, 0));
    // The bitmap must leave the memory context before it is handed over, since a bitmap can be in
    // only one context at a time.
    SelectObject(memory, previous);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);

    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // Ownership passes to the clipboard here, which is why no DeleteObject follows.
    EXPECT_EQ(SetClipboardData(CF_BITMAP, bitmap), bitmap);
    CloseClipboard();
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    int width = 0;
    int height = 0;
    ASSERT_TRUE(ClipboardPictureSize(width, height));
    EXPECT_EQ(width, 4);
    EXPECT_EQ(height, 3);
    EXPECT_EQ(ClipboardPicturePixel(1, 2), RGB(255, 0, 0));
    EXPECT_EQ(ClipboardPicturePixel(0, 0), RGB(255, 255, 255));
}

}  // namespace
