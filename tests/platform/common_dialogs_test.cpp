// The colour and font dialogs, and the list and combo boxes they are made of: what the user's
// clicks and typing give back, and what the controls tell their dialog.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/testing.h"
#include "platform/window.h"

namespace {

constexpr int kListId = 101;
constexpr int kComboId = 102;
// The list sorts its strings and reports selections because of LBS_SORT and LBS_NOTIFY. The combo
// box has no sort style, so Red and Green keep the order in which they are added. OK is the
// default button, which lets PressEnter close the dialog.
constexpr DialogItem kListItems[] = {
    {"LISTBOX", kListId, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | LBS_NOTIFY | LBS_SORT, 4, 4, 80, 60},
    {"COMBOBOX", kComboId, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 90, 4, 60, 60},
    {"BUTTON", IDOK, "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 4, 70, 40, 14},
};
constexpr DialogResource kListDialog{"TestListDlg", "Lists", WS_POPUP | WS_CAPTION, 10, 10, 160, 90, kListItems};

// One control notification as ListProc received it. The defaulted comparison lets the test check a
// whole sequence at once.
struct Notice {
    int id;
    UINT code;
    bool operator==(const Notice&) const = default;
};
// Shared by ListProc, which appends, and the test, which reads; a dialog procedure is a plain
// function and cannot capture a local. Nothing clears it, so the test counts on finding it empty.
std::vector<Notice> notices;

// Sends a message whose lParam is a string. The const applies to this signature only: LB_GETTEXT
// writes through the pointer, so for that message the caller must pass a writable buffer that is
// large enough.
LRESULT Send(HWND dialog, int id, UINT message, WPARAM wParam, const char* text)
{
    return SendMessage(GetDlgItem(dialog, id), message, wParam, static_cast<const void*>(text));
}

// Fills the controls at the start, records what they report, and on OK ends the dialog with both
// selections packed into one number, list * 10 + combo. Pear at 2 and Green at 1 give 21.
BOOL ListProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        for (const char* name : {"pear", "Apple", "fig"})
            Send(dialog, kListId, LB_ADDSTRING, 0, name);
        for (const char* name : {"Red", "Green"})
            Send(dialog, kComboId, CB_ADDSTRING, 0, name);
        // Positions count after sorting: Apple 0, fig 1, pear 2. The value therefore belongs to
        // "fig", although that was added last.
        SendDlgItemMessage(dialog, kListId, LB_SETITEMDATA, 1, 4711);
        SendDlgItemMessage(dialog, kListId, LB_SETCURSEL, 0, 0);   // silent
        return TRUE;
    }
    if (message == WM_COMMAND) {
        // For WM_COMMAND, wParam is the control's id, and the notification code sits in the high
        // word of lParam.
        if (wParam == IDOK) {
            const int list = static_cast<int>(SendDlgItemMessage(dialog, kListId, LB_GETCURSEL, 0, 0));
            const int combo = static_cast<int>(SendDlgItemMessage(dialog, kComboId, CB_GETCURSEL, 0, 0));
            EndDialog(dialog, list * 10 + combo);
        } else if (const UINT code = HIWORD(static_cast<DWORD>(lParam)); code != CBN_SETFOCUS && code != CBN_KILLFOCUS) {
            // Focus notifications were filtered out above, because they depend on how the focus
            // travels and would mix with the selections the test counts.
            notices.push_back({wParam, code});
        }
        return TRUE;
    }
    return FALSE;
}

}  // namespace

TEST(ListControls, SortedItemsFindsDataAndNotificationsOfTheUsersChoicesOnly)
{
    ASSERT_TRUE(RegisterDialogResource(kListDialog));
    ScriptedUser user;
    std::string comboText;
    // The script is only queued here. It is played while DialogBox runs its modal loop below, so
    // it must be complete before that call.
    user.ExpectDialog("TestListDlg")
        .Inspect([](HWND dialog) {
            char text[32] = {};
            EXPECT_EQ(Send(dialog, kListId, LB_GETTEXT, 0, text), 5);
            EXPECT_STREQ(text, "Apple");   // sorted without regard to case
            // A start of -1 searches from the top. LB_FINDSTRING accepts a prefix in any case, so
            // "FI" finds fig at 1, while the exact search needs the whole string and fails on
            // "fi".
            EXPECT_EQ(Send(dialog, kListId, LB_FINDSTRING, static_cast<WPARAM>(-1), "FI"), 1);
            EXPECT_EQ(Send(dialog, kListId, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), "fi"), LB_ERR);
            EXPECT_EQ(SendDlgItemMessage(dialog, kListId, LB_GETITEMDATA, 1, 0), 4711);
            EXPECT_EQ(SendDlgItemMessage(dialog, kListId, LB_GETCOUNT, 0, 0), 3);
            // A position past the end gives LB_ERR instead of being clamped to the last item.
            EXPECT_EQ(SendDlgItemMessage(dialog, kListId, LB_SETCURSEL, 7, 0), LB_ERR);
            EXPECT_EQ(SendDlgItemMessage(dialog, kListId, LB_GETTEXTLEN, 9, 0), LB_ERR);
            EXPECT_EQ(SendDlgItemMessage(dialog, kComboId, CB_GETCURSEL, 0, 0), CB_ERR);
            // Checked before the scripted user selects anything, so an entry here could only come
            // from the LB_SETCURSEL calls made by the program.
            EXPECT_TRUE(notices.empty()) << "the program's own selections are silent";
        })
        .Select(kListId, "pear")
        .Select(kComboId, "green")
        .ReadText(kComboId, &comboText)
        .PressEnter();
    const int result = DialogBox(nullptr, "TestListDlg", nullptr, ListProc);
    EXPECT_EQ(result, 2 * 10 + 1);
    EXPECT_EQ(comboText, "Green");
    // Exactly one notice per choice, in the order in which they were made.
    EXPECT_EQ(notices, (std::vector<Notice>{{kListId, LBN_SELCHANGE}, {kComboId, CBN_SELCHANGE}}));
}

TEST(ColorDialog, StartsOnTheGivenColourAndAnswersTheSwatchClicked)
{
    COLORREF custom[16];
    for (COLORREF& colour : custom)
        colour = RGB(255, 255, 255);
    custom[3] = RGB(1, 2, 3);
    CHOOSECOLOR record;
    // The start colour is the basic swatch at index 8, so the button with id kBasicColorFirstId +
    // 8 should open checked.
    record.rgbResult = kBasicColors[8];
    record.lpCustColors = custom;
    record.Flags = CC_RGBINIT | CC_PREVENTFULLOPEN;

    ScriptedUser user;
    UINT startChecked = 0;
    UINT otherChecked = 1;
    // Basic and custom swatches act as one group: clicking custom swatch 3 must uncheck basic
    // swatch 8, which is why that button is read twice. CC_PREVENTFULLOPEN shows as a disabled
    // button for opening the mixing part.
    user.ExpectDialog("ChooseColor")
        .ReadCheck(kBasicColorFirstId + 8, &startChecked)
        .Inspect([](HWND dialog) { EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kColorFullOpenId))); })
        .Click(kCustomColorFirstId + 3)
        .ReadCheck(kBasicColorFirstId + 8, &otherChecked)
        .Click(IDOK);
    ASSERT_TRUE(ChooseColor(&record));
    EXPECT_EQ(startChecked, BST_CHECKED);
    EXPECT_EQ(otherChecked, BST_UNCHECKED);
    EXPECT_EQ(record.rgbResult, RGB(1, 2, 3));

    user.ExpectDialog("ChooseColor").Click(kBasicColorFirstId).PressEscape();
    EXPECT_FALSE(ChooseColor(&record));
    EXPECT_EQ(record.rgbResult, RGB(1, 2, 3)) << "Cancel leaves the record";
    // ChooseColor returns FALSE for a cancel and for a failure alike. An extended error of 0 tells
    // that this was a cancel.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST(ColorDialog, OpenedFullyItMixesAColourAndKeepsItAsACustomOne)
{
    COLORREF custom[16] = {};
    CHOOSECOLOR record;
    record.lpCustColors = custom;
    ScriptedUser user;
    // The dialog has to be opened fully before the red, green and blue fields can be typed in. The
    // mixed colour goes into the first custom slot, and the caller's array receives it.
    user.ExpectDialog("ChooseColor")
        .Click(kColorFullOpenId)
        .Type(kColorRedId, "10")
        .Type(kColorGreenId, "300")   // more than there is: full green
        .Type(kColorBlueId, "30")
        .Click(kColorAddCustomId)
        .Click(IDOK);
    ASSERT_TRUE(ChooseColor(&record));
    EXPECT_EQ(record.rgbResult, RGB(10, 255, 30));
    EXPECT_EQ(custom[0], RGB(10, 255, 30));
}

// DejaVu fonts come with Qt's own packages.
constexpr const char* kFace = "DejaVu Sans";

TEST(FontDialog, ReturnsTheChosenFaceStyleEffectsSizeAndColour)
{
    LOGFONT font;
    CHOOSEFONT record;
    record.lpLogFont = &font;
    record.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_NOSIZESEL | CF_FORCEFONTEXIST;
    ScriptedUser user;
    // All these steps belong to a single ChooseFont call. An Enter that the dialog cannot accept
    // brings up a message box, after which the script goes on with the dialog. The face selected
    // in the second round is still selected in the third.
    user.ExpectDialog("ChooseFont")
        .Inspect([](HWND dialog) {
            EXPECT_EQ(SendDlgItemMessage(dialog, kFontSizeId, CB_GETCOUNT, 0, 0), 0) << "no size list";
            EXPECT_EQ(SendDlgItemMessage(dialog, kFontFaceListId, LB_GETCURSEL, 0, 0), LB_ERR);
        })
        .PressEnter();
    user.ExpectMessageBox("Choose a font from the list of fonts.", "Font", MB_OK | MB_ICONEXCLAMATION, IDOK);
    // Size 0 lies just below the accepted range of 1 to 1638.
    user.ExpectDialog("ChooseFont").Select(kFontFaceListId, kFace).Type(kFontSizeId, "0").PressEnter();
    user.ExpectMessageBox("Size must be a number from 1 to 1638.", "Font", MB_OK | MB_ICONEXCLAMATION, IDOK);
    user.ExpectDialog("ChooseFont")
        .Select(kFontStyleListId, "Bold Italic")
        .Click(kFontUnderlineId)
        .Select(kFontColorId, "Red")
        .Type(kFontSizeId, "14.5")
        .Click(IDOK);
    ASSERT_TRUE(ChooseFont(&record));
    EXPECT_STREQ(font.lfFaceName, kFace);
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    EXPECT_EQ(font.lfItalic, 1);
    EXPECT_EQ(font.lfUnderline, 1);
    EXPECT_EQ(font.lfStrikeOut, 0);
    EXPECT_EQ(font.lfPitchAndFamily, VARIABLE_PITCH | FF_SWISS);
    // A negative height asks for a character height, without the internal leading that a positive
    // cell height includes.
    EXPECT_LT(font.lfHeight, 0);
    // The point size is in tenths, so the typed 14.5 comes back as 145.
    EXPECT_EQ(record.iPointSize, 145);
    EXPECT_EQ(record.rgbColors, RGB(255, 0, 0));
}

TEST(FontDialog, StartsOnTheGivenFontAndTheSameChoiceGivesTheSameDescription)
{
    LOGFONT font;
    std::strcpy(font.lfFaceName, kFace);
    font.lfWeight = FW_BOLD;
    font.lfStrikeOut = 1;
    CHOOSEFONT record;
    record.lpLogFont = &font;
    // Tenths of a point again: 120 should appear as "12" in the size field.
    record.iPointSize = 120;
    record.rgbColors = RGB(0, 0, 128);
    record.Flags = CF_BOTH | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT | CF_TTONLY;
    ScriptedUser user;
    std::string face, style, size, colour;
    UINT strikeOut = 0;
    user.ExpectDialog("ChooseFont")
        .Inspect([&](HWND dialog) {
            char text[64] = {};
            Send(dialog, kFontFaceListId, LB_GETTEXT,
                 static_cast<WPARAM>(SendDlgItemMessage(dialog, kFontFaceListId, LB_GETCURSEL, 0, 0)), text);
            face = text;
            Send(dialog, kFontStyleListId, LB_GETTEXT,
                 static_cast<WPARAM>(SendDlgItemMessage(dialog, kFontStyleListId, LB_GETCURSEL, 0, 0)), text);
            style = text;
        })
        .ReadText(kFontSizeId, &size)
        .ReadText(kFontColorId, &colour)
        .ReadCheck(kFontStrikeOutId, &strikeOut)
        .Click(IDOK);
    // Kept to show at the end that the dialog changed the description, not merely returned it.
    const LOGFONT before = font;
    ASSERT_TRUE(ChooseFont(&record));
    EXPECT_EQ(face, kFace);
    EXPECT_EQ(style, "Bold");
    EXPECT_EQ(size, "12");
    EXPECT_EQ(colour, "Navy");
    EXPECT_EQ(strikeOut, BST_CHECKED);
    EXPECT_EQ(record.iPointSize, 120);
    // The mask checks two bits at once: bold must be set and the printer bit must be clear.
    EXPECT_EQ(record.nFontType & (BOLD_FONTTYPE | PRINTER_FONTTYPE), BOLD_FONTTYPE)
        << "no printer context was given";

    // The second run starts from the first result and accepts it unchanged. The comparison is by
    // bytes, so it covers every field and even what follows the terminator of the face name.
    LOGFONT again = font;
    record.lpLogFont = &again;
    user.ExpectDialog("ChooseFont").Click(IDOK);
    ASSERT_TRUE(ChooseFont(&record));
    EXPECT_EQ(std::memcmp(&again, &font, sizeof font), 0);
    EXPECT_NE(std::memcmp(&before, &font, sizeof font), 0) << "the dialog fills in what the caller left open";
}
