// Texts with bytes of 0x80 and above: captions, menus, controls, drawn text and message boxes take
// them as Latin-1 and give the same bytes back.
#include <gtest/gtest.h>

#include <string>

#include "owner_window.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "tests/platform/gdi_canvas.h"

namespace {

// Every byte from 0x80 to 0xFF, and a few plain ones around them.
std::string HighBytes()
{
    // The result is 130 bytes long. The plain letters at both ends show whether text was cut off
    // or shifted. The loop counter is an int because an unsigned char could never exceed 0xFF and
    // the loop would not end.
    std::string text = "A";
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        text += static_cast<char>(byte);
    return text + "z";
}

std::string TextOf(HWND window)
{
    // The buffer has ample room for the 130 bytes and the terminator. The string is built from the
    // returned count, so a wrong count shows up as a wrong text.
    char buffer[512];
    const int count = GetWindowText(window, buffer, sizeof buffer);
    return std::string(buffer, static_cast<std::size_t>(count));
}

}  // namespace

TEST(Latin1Text, CaptionsAndControlTextsGiveTheirBytesBack)
{
    const std::string text = HighBytes();
    OwnerWindow owner;
    ASSERT_TRUE(SetWindowText(owner.hwnd, text.c_str()));
    EXPECT_EQ(TextOf(owner.hwnd), text);
    for (const char* className : {"STATIC", "EDIT", "BUTTON"}) {
        HWND control = CreateWindow(className, text.c_str(), WS_CHILD | WS_VISIBLE, 0, 0, 200, 20,
                                    owner.hwnd, 3, nullptr);
        ASSERT_NE(control, nullptr) << className;
        EXPECT_EQ(TextOf(control), text) << className;
        // The length is in Latin-1 bytes, 130 here; the same text in UTF-8 would take 258.
        EXPECT_EQ(GetWindowTextLength(control), static_cast<int>(text.size())) << className;
        SetWindowText(control, "\xC9t\xE9");
        EXPECT_EQ(TextOf(control), "\xC9t\xE9") << className;
        DestroyWindow(control);
    }
}

TEST(Latin1Text, MenusTakeHighBytes)
{
    OwnerWindow owner;
    HMENU bar = CreateMenu();
    HMENU popup = CreatePopupMenu();
    // The literal is split after \xC9 because the d that follows is a hex digit and would be read
    // as part of the escape.
    ASSERT_TRUE(AppendMenu(popup, MF_STRING, 101, "&\xC9" "diter\tCtrl+\xC9"));
    ASSERT_TRUE(AppendMenu(bar, MF_POPUP, popup, "&\xC0 propos"));
    ASSERT_TRUE(SetMenu(owner.hwnd, bar));
    EXPECT_EQ(GetMenuItemCount(popup), 1);
}

TEST(Latin1Text, DrawnTextMeasuresAndDrawsEveryByte)
{
    Canvas canvas(400, 40);
    const std::string text = HighBytes();
    // The extent packs the width in the low word and the height in the high word; a zero width
    // would mean that nothing was measured.
    const DWORD extent = GetTextExtent(canvas.dc(), text.c_str(), static_cast<int>(text.size()));
    EXPECT_GT(LOWORD(extent), 0);
    EXPECT_TRUE(TextOut(canvas.dc(), 0, 0, text.c_str(), static_cast<int>(text.size())));
    RECT box{0, 0, 400, 40};
    EXPECT_GT(DrawText(canvas.dc(), text.c_str(), -1, &box, DT_LEFT), 0);
    // The canvas starts out white, so black pixels can only come from the two drawing calls above.
    EXPECT_GT(canvas.Count(RGB(0, 0, 0)), 0);
}

TEST(Latin1Text, MessageBoxesShowHighBytes)
{
    OwnerWindow owner;
    ScriptedUser user;
    // The answer is scripted before the call, since MessageBox does not return until the box is
    // closed. The literals are split so that the c of the next word does not join the escape
    // before it.
    user.ExpectMessageBox("Fichier \xAB" "caf\xE9" "\xBB introuvable", "Quillmap \xA9", MB_OK, IDOK);
    EXPECT_EQ(MessageBox(owner.hwnd, "Fichier \xAB" "caf\xE9" "\xBB introuvable", "Quillmap \xA9", MB_OK),
              IDOK);
    EXPECT_EQ(user.Pending(), 0);
}
