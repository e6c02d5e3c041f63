// The dialog manager: in-memory and resource templates, the procedure's messages and
// notifications, Enter and Esc, radio groups, check boxes, modeless dialogs, and failures.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "owner_window.h"
#include "platform/dialog.h"
#include "platform/kernel.h"
#include "platform/testing.h"
#include "platform/window.h"

namespace {

// What a dialog procedure saw: messages, and for WM_COMMAND the id and the notification.
struct Seen {
    // For messages other than WM_COMMAND the id and the code are 0, so a whole entry can be
    // compared at once.
    UINT message;
    int id;
    int code;
    bool operator==(const Seen&) const = default;
};
// Filled by InputProc and emptied by RunInputBox. A case that passes InputProc to DialogBox itself
// adds to what is there.
std::vector<Seen> log;
std::string inputText;

// Only these two are kept, so that painting, focus and activation messages don't shift the places
// the tests look at, such as log[0].
bool IsLogged(UINT message)
{
    return message == WM_INITDIALOG || message == WM_COMMAND;
}

// Behaves as the one-value input box's procedure: copies the field on every notification.
BOOL InputProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The entry is made before the message is handled. SetFocus below sends a notification from
    // inside WM_INITDIALOG, which must come second in the log, and the command that ends the
    // dialog must still be its last entry.
    if (IsLogged(message))
        log.push_back({message, message == WM_COMMAND ? wParam : 0,
                       message == WM_COMMAND ? HIWORD(static_cast<DWORD>(lParam)) : 0});
    switch (message) {
    case WM_INITDIALOG:
        // The procedure chooses the focus itself and so returns FALSE; TRUE would let the dialog
        // manager choose the first control.
        SetFocus(GetDlgItem(dialog, 102));
        return FALSE;
    case WM_COMMAND:
        if (wParam == 1 || wParam == 2) {
            EndDialog(dialog, wParam == 1 ? 1 : 0);
            return TRUE;
        }
        // The notification code isn't looked at, so gaining the focus already copies the text.
        // That is how inputText gets the starting value when nothing is typed.
        if (wParam == 102) {
            char text[128];
            GetDlgItemText(dialog, 102, text, sizeof text);
            inputText = text;
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

// Collects the template in a string, low byte first, so that its size is known before it is copied
// into the global block.
class Writer {
public:
    Writer& Byte(int v) { bytes.push_back(static_cast<char>(v)); return *this; }
    Writer& Word(int v) { return Byte(v & 0xFF).Byte((v >> 8) & 0xFF); }
    Writer& Long(DWORD v) { return Word(v & 0xFFFF).Word(v >> 16); }
    // One more than strlen takes in the closing zero byte, which the template needs.
    Writer& Text(const char* s) { bytes.append(s, std::strlen(s) + 1); return *this; }
    // Writes a complete item: position, id, style, class and text, then a zero count for no
    // creation data.
    Writer& Item(int x, int y, int cx, int cy, int id, DWORD style, const char* cls, const char* text)
    {
        return Word(x).Word(y).Word(cx).Word(cy).Word(id).Long(style).Text(cls).Text(text).Byte(0);
    }
    std::string bytes;
};

// The one-value box's template, in a movable block of 632 bytes as the program makes it.
HGLOBAL InputBoxBlock(const char* prompt, const char* value)
{
    // As in the program's box, the prompt's length sets the layout: "Enter Line Width:" has 17
    // characters, so the prompt is 85 units wide, the field starts at 100 and the dialog is 175
    // wide.
    const int width = 5 * static_cast<int>(std::strlen(prompt));
    Writer w;
    w.Long(WS_SYSMENU | DS_MODALFRAME).Byte(4).Word(56).Word(63).Word(width + 90).Word(79);
    w.Text("").Text("").Text("");
    w.Item(9, 22, width, 8, 101, WS_CHILD | WS_VISIBLE, "STATIC", prompt);
    w.Item(width + 15, 20, 65, 15, 102, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
           "EDIT", value);
    w.Item(26, 46, 34, 13, 1, WS_CHILD | WS_VISIBLE | WS_TABSTOP, "BUTTON", "OK");
    w.Item(82, 46, 35, 13, 2, WS_CHILD | WS_VISIBLE | WS_TABSTOP, "BUTTON", "Cancel");
    // The block has a fixed size. Apart from the prompt and the value the template takes 114
    // bytes, so together these two may have at most 518 characters.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 632);
    std::memcpy(GlobalLock(block), w.bytes.data(), w.bytes.size());
    GlobalUnlock(block);
    // The caller owns the block and must free it.
    return block;
}

// Runs the box from start to end and answers what InputProc gave EndDialog: 1 for OK, 0 for
// Cancel. The log and the text are emptied first, so afterwards they tell about this run alone.
// The block is freed only when the dialog is over.
int RunInputBox(HWND owner, const char* prompt, const char* value)
{
    log.clear();
    inputText.clear();
    HGLOBAL block = InputBoxBlock(prompt, value);
    const int result = DialogBoxIndirect(nullptr, block, owner, InputProc);
    GlobalFree(block);
    return result;
}

}  // namespace

TEST(Dialogs, InMemoryTemplateTypedAndConfirmedWithEnter)
{
    OwnerWindow owner;
    ScriptedUser user;
    // Starts as TRUE, so the check for a disabled owner fails if the inspection never ran.
    BOOL ownerEnabled = TRUE;
    // The script is written before the dialog opens, because the call that opens it returns only
    // once it has ended. This template has no name and an empty caption, so the prompt is what the
    // script knows it by.
    user.ExpectDialog("Enter Line Width:")
        .Inspect([&](HWND) { ownerEnabled = IsWindowEnabled(owner.hwnd); })
        .Type(102, "2.5")
        .PressEnter();
    EXPECT_EQ(RunInputBox(owner.hwnd, "Enter Line Width:", "1.000"), 1);
    EXPECT_EQ(inputText, "2.5");
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(owner.hwnd));
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[0], (Seen{WM_INITDIALOG, 0, 0}));
    EXPECT_EQ(log[1], (Seen{WM_COMMAND, 102, EN_SETFOCUS}));
    // Enter in the edit field reaches the procedure as a click on OK.
    EXPECT_EQ(log.back(), (Seen{WM_COMMAND, IDOK, BN_CLICKED}));
    // Counts the change notifications. Only a lower limit is tested, so typing may notify once or
    // once for each character.
    int changes = 0;
    for (const Seen& seen : log)
        changes += seen == Seen{WM_COMMAND, 102, EN_CHANGE};
    EXPECT_GE(changes, 1);
}

TEST(Dialogs, TheOwnerHasTheKeyboardFocusAgainAfterwards)
{
    // Keys typed after a dialog or a message box is answered go to the window that owned it.
    OwnerWindow owner;
    SetFocus(owner.hwnd);
    ScriptedUser user;
    user.ExpectDialog("Enter Line Width:").Type(102, "2").PressEnter();
    ASSERT_EQ(RunInputBox(owner.hwnd, "Enter Line Width:", "1.000"), 1);
    EXPECT_EQ(GetFocus(), owner.hwnd);

    user.ExpectMessageBox("Go on?", "Quillmap", MB_YESNO | MB_ICONQUESTION, IDYES);
    // The focus is taken away and given again, so the message box is tested on its own and not on
    // what the dialog left behind.
    SetFocus(nullptr);
    SetFocus(owner.hwnd);
    ASSERT_EQ(MessageBox(owner.hwnd, "Go on?", "Quillmap", MB_YESNO | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(GetFocus(), owner.hwnd);
}

TEST(Dialogs, EscapeGivesCancelAndTheFieldStartsWithTheValue)
{
    ScriptedUser user;
    std::string shown;
    user.ExpectDialog("Enter cursor increment:").ReadText(102, &shown).PressEscape();
    // Escape arrives as the command IDCANCEL, for which InputProc ends the dialog with 0. This run
    // has no owner.
    EXPECT_EQ(RunInputBox(nullptr, "Enter cursor increment:", "5"), 0);
    EXPECT_EQ(shown, "5");
    EXPECT_EQ(inputText, "5");   // from the focus notification
    EXPECT_EQ(log.back(), (Seen{WM_COMMAND, IDCANCEL, BN_CLICKED}));
}

TEST(Dialogs, DamagedTemplateBlockFailsWithoutShowing)
{
    ScriptedUser user;
    // The fixed header takes 13 of the 16 bytes. The three left are all 'A', so the menu name has
    // no end.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
    std::memset(GlobalLock(block), 0x41, 16);
    GlobalUnlock(block);
    EXPECT_EQ(DialogBoxIndirect(nullptr, block, nullptr, InputProc), -1);
    GlobalFree(block);
    // A null block and an unknown name fail in the same way, with -1, which can't be mistaken for
    // the 0 of Cancel.
    EXPECT_EQ(DialogBoxIndirect(nullptr, nullptr, nullptr, InputProc), -1);
    EXPECT_EQ(DialogBox(nullptr, "NoSuchDialog", nullptr, InputProc), -1);
    EXPECT_TRUE(user.Seen().empty());
}

namespace {

// A plain radio button only notifies when it is clicked; moving the check is left to the
// procedure.
constexpr DWORD kRadio = WS_CHILD | WS_VISIBLE | BS_RADIOBUTTON;
constexpr DWORD kPush = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// The order of the items is the order of the Tab key, and a group runs from an item with WS_GROUP
// to the next one. So 101 to 103 are a group, as are 104 to 106, and OK and Cancel are the last.
// Only 101 among the radio buttons is a tab stop. The expected focus and results in kJustifyWalks
// depend on all of this.
constexpr DialogItem kJustifyItems[] = {
    {"BUTTON", 107, "Horizontal Alignment", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 5, 5, 80, 50},
    {"BUTTON", 101, "Left",     kRadio | WS_GROUP | WS_TABSTOP, 10, 15, 60, 10},
    {"BUTTON", 102, "Center",   kRadio,                         10, 27, 60, 10},
    {"BUTTON", 103, "Right",    kRadio,                         10, 39, 60, 10},
    {"BUTTON", 104, "Top",      WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | WS_GROUP, 95, 15, 60, 10},
    {"BUTTON", 105, "Baseline", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, 95, 27, 60, 10},
    {"BUTTON", 106, "Bottom",   WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, 95, 39, 60, 10},
    {"BUTTON", 110, "Fit plot to page", WS_CHILD | WS_VISIBLE | BS_3STATE | WS_GROUP, 10, 60, 80, 10},
    {"BUTTON", 111, "Auto",     WS_CHILD | WS_VISIBLE | BS_AUTO3STATE, 95, 60, 60, 10},
    {"STATIC", 112, "",         WS_CHILD | WS_VISIBLE | SS_BLACKFRAME, 160, 15, 20, 40},
    {"BUTTON", 1,   "OK",       kPush | WS_GROUP | BS_DEFPUSHBUTTON, 20, 80, 40, 14},
    {"BUTTON", 2,   "Cancel",   kPush, 80, 80, 40, 14},
};

constexpr DialogResource kJustify = {"TestJustDlg", "Select Text Alignment",
                                     WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 20, 20, 190, 100,
                                     kJustifyItems};

// Moves the check of the non-auto radio buttons itself, as programs do.
BOOL JustifyProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        CheckRadioButton(dialog, 101, 103, 102);
        CheckRadioButton(dialog, 104, 106, 105);
        CheckDlgButton(dialog, 110, BST_INDETERMINATE);
        // TRUE leaves the first focus to the dialog manager.
        return TRUE;
    case WM_COMMAND:
        // Reached by clicks and by the arrow keys alike, since moving to a plain radio button with
        // an arrow also notifies.
        if (wParam >= 101 && wParam <= 103) {
            CheckRadioButton(dialog, 101, 103, wParam);
            return TRUE;
        }
        if (wParam == IDOK || wParam == IDCANCEL) {
            // Packs the checked ids into one number, three digits each: Center gives 0 * 1000 +
            // 102 = 102, then Baseline gives 102 * 1000 + 105 = 102105. Cancel answers -2, which
            // no pair of ids can give.
            int result = 0;
            for (int id = 101; id <= 106; ++id)
                if (IsDlgButtonChecked(dialog, id))
                    result = result * 1000 + id;
            EndDialog(dialog, wParam == IDOK ? result : -2);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

bool RegisterJustify()
{
    // A name can be registered only once and a second try answers false. The static keeps the
    // first answer, so each test may call this in any order.
    static const bool registered = RegisterDialogResource(kJustify);
    return registered;
}

}  // namespace

TEST(Dialogs, RadioGroupsCheckBoxesAndTheDefaultButton)
{
    ASSERT_TRUE(RegisterJustify());
    EXPECT_FALSE(RegisterDialogResource(kJustify));   // the name is taken
    ScriptedUser user;
    // 9 is no check state, so a value the script never read would show.
    UINT fitBefore = 9, fitAfter = 9, autoAfter = 9, leftAfter = 9;
    // The lower-case name shows that the script finds the dialog whatever the case of its letters.
    user.ExpectDialog("testjustdlg")
        .ReadCheck(110, &fitBefore)
        .Click(110)                  // a non-auto box changes only when the program sets it
        .ReadCheck(110, &fitAfter)
        .Click(111)
        .Click(111)                  // an auto three-state box: checked, then indeterminate
        .ReadCheck(111, &autoAfter)
        .Click(101)
        .ReadCheck(101, &leftAfter)
        .Click(106)                  // the auto group moves its own check
        .Inspect([](HWND dialog) {
            // 102 lost its check through JustifyProc and 105 by itself, being an auto radio
            // button.
            EXPECT_EQ(IsDlgButtonChecked(dialog, 102), BST_UNCHECKED);
            EXPECT_EQ(IsDlgButtonChecked(dialog, 105), BST_UNCHECKED);
            EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELONG(1, DC_HASDEFID));
            char caption[64];
            GetWindowText(dialog, caption, sizeof caption);
            EXPECT_STREQ(caption, "Select Text Alignment");
        })
        .PressEnter();
    // Enter presses the default button OK although the focus is elsewhere. Left and Bottom are
    // checked by then: 101 * 1000 + 106 = 101106.
    EXPECT_EQ(DialogBox(nullptr, "TestJustDlg", nullptr, JustifyProc), 101106);
    EXPECT_EQ(fitBefore, BST_INDETERMINATE);
    EXPECT_EQ(fitAfter, BST_INDETERMINATE);
    EXPECT_EQ(autoAfter, BST_INDETERMINATE);
    EXPECT_EQ(leftAfter, BST_CHECKED);
}

TEST(Dialogs, ControlsArePlacedInDialogUnits)
{
    ASSERT_TRUE(RegisterJustify());
    ScriptedUser user;
    user.ExpectDialog("TestJustDlg")
        .Inspect([](HWND dialog) {
            // The expected pixels come from MapDialogRect and not from fixed numbers, so the test
            // holds for any dialog font.
            RECT expected{0, 0, 20, 40};   // the frame's size
            MapDialogRect(dialog, &expected);
            RECT frame;
            GetWindowRect(GetDlgItem(dialog, 112), &frame);
            EXPECT_EQ(frame.right - frame.left, expected.right - expected.left);
            EXPECT_EQ(frame.bottom - frame.top, expected.bottom - expected.top);
            RECT client;
            GetClientRect(dialog, &client);
            // The template's 190 x 100 is the size of the client area; the caption and the frame
            // come on top of it.
            RECT size{0, 0, 190, 100};
            MapDialogRect(dialog, &size);
            EXPECT_EQ(client.right, size.right);
            EXPECT_EQ(client.bottom, size.bottom);
            SetDlgItemText(dialog, 2, "&Close");
            char text[16];
            // The answer counts the characters copied without the closing zero, so a buffer of 3
            // holds 2 of them.
            EXPECT_EQ(GetDlgItemText(dialog, 2, text, sizeof text), 6);
            EXPECT_STREQ(text, "&Close");
            EXPECT_EQ(GetDlgItemText(dialog, 2, text, 3), 2);   // cut to the buffer
            EXPECT_STREQ(text, "&C");
        })
        .Click(IDCANCEL);
    EXPECT_EQ(DialogBox(nullptr, "TestJustDlg", nullptr, JustifyProc), -2);
}

namespace {

// Keys pressed in the alignment dialog, from its initial state (Center and Baseline checked,
// the focus on the checked Center), and what the dialog answers then.
struct KeyWalk {
    const char* what;
    std::vector<WORD> keys;   // a key with Shift is given as -key
    // Read just before Enter is pressed.
    int focusId;              // the control with the focus at the end
    // What Enter gives at the end of the walk. With the focus on Cancel, Enter presses Cancel and
    // the answer is -2; elsewhere it is OK, with the two checked ids.
    int result;
};

// The second walk goes 102, 103, 101, and the arrow checks each button it reaches, hence 101105.
// Three Tabs go 102, 1, 2 and back to 102, not to 101: the checked button stands for its group,
// whichever one carries WS_TABSTOP.
const KeyWalk kJustifyWalks[] = {
    {"Down checks the next radio button",           {VK_DOWN},                 103, 103105},
    {"the arrows go round inside the group",        {VK_DOWN, VK_DOWN},        101, 101105},
    {"Up goes back",                                {VK_UP},                   101, 101105},
    {"Tab leaves the group for the next tab stop",  {VK_TAB},                    1, 102105},
    {"Tab goes round into the group's checked one", {VK_TAB, VK_TAB, VK_TAB},  102, 102105},
    {"Shift+Tab goes back round the end",           {static_cast<WORD>(-VK_TAB)}, 2, -2},
    {"arrows move between the push buttons",        {VK_TAB, VK_RIGHT},          2, -2},
    {"and go round them too",                       {VK_TAB, VK_LEFT, VK_LEFT},  1, 102105},
};

}  // namespace

TEST(Dialogs, KeyboardMovesBetweenTabStopsAndWithinGroups)
{
    ASSERT_TRUE(RegisterJustify());
    for (const KeyWalk& walk : kJustifyWalks) {
        SCOPED_TRACE(walk.what);
        // A new user and a new dialog for each walk, so each starts from Center and Baseline.
        ScriptedUser user;
        int focusId = 0;
        // The steps are added through a reference, so they go into the user's own script.
        auto& script = user.ExpectDialog("TestJustDlg");
        for (WORD key : walk.keys) {
            // A WORD has no sign, so -VK_TAB is stored as 65527. Read as a signed 16-bit number it
            // is -9 again, which gives Shift and key 9.
            const bool shift = static_cast<std::int16_t>(key) < 0;
            script.Press(shift ? static_cast<WORD>(-static_cast<std::int16_t>(key)) : key, shift ? ShiftKey : NoKeys);
        }
        // The focus has to be noted before Enter, as the dialog and its controls are gone when
        // DialogBox returns.
        script.Inspect([&](HWND) { focusId = GetDlgCtrlID(GetFocus()); }).PressEnter();
        EXPECT_EQ(DialogBox(nullptr, "TestJustDlg", nullptr, JustifyProc), walk.result);
        EXPECT_EQ(focusId, walk.focusId);
    }
}

namespace {

// The label with "&Name:" must stand directly before the edit field: a label can't take the focus,
// so its mnemonic passes to the next control.
constexpr DialogItem kMnemonicItems[] = {
    {"STATIC", 200, "&Name:",  WS_CHILD | WS_VISIBLE | SS_LEFT, 5, 5, 30, 10},
    {"EDIT",   201, "",        WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 40, 5, 60, 12},
    {"BUTTON", 202, "&Bold",   WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, 5, 20, 50, 10},
    {"BUTTON", 203, "&Small",  WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 5, 32, 50, 10},
    {"BUTTON", 204, "&Large",  WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, 5, 44, 50, 10},
    {"STATIC", 205, "&&Co",    WS_CHILD | WS_VISIBLE | SS_LEFT, 60, 20, 30, 10},
    {"BUTTON", 1,   "OK",      kPush | WS_GROUP | BS_DEFPUSHBUTTON, 5, 60, 40, 14},
    {"BUTTON", 2,   "Cancel",  kPush, 50, 60, 40, 14},
};
constexpr DialogResource kMnemonics = {"TestKeysDlg", "Keys", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 10, 10,
                                       110, 80, kMnemonicItems};

// Answers what is checked: 1 Bold, 10 Small, 100 Large; the name's length times 1000.
BOOL MnemonicProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    // Small starts checked, so that choosing Large also has to clear it; otherwise the answer
    // would hold an extra 10.
    if (message == WM_INITDIALOG) {
        CheckDlgButton(dialog, 203, BST_CHECKED);
        return TRUE;
    }
    if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
        // Each state is 0 or 1 here, so the decimal digits stay apart and a single number shows
        // the whole outcome.
        EndDialog(dialog, IsDlgButtonChecked(dialog, 202) + 10 * IsDlgButtonChecked(dialog, 203)
                              + 100 * IsDlgButtonChecked(dialog, 204)
                              + 1000 * GetWindowTextLength(GetDlgItem(dialog, 201)));
        return TRUE;
    }
    return FALSE;
}

}  // namespace

TEST(Dialogs, MnemonicsChooseTheirControlWithAltOrAloneOutsideEditFields)
{
    static const bool registered = RegisterDialogResource(kMnemonics);
    ASSERT_TRUE(registered);
    ScriptedUser user;
    int afterName = 0, afterBold = 0;
    user.ExpectDialog("TestKeysDlg")
        .Press('B')                       // the edit field has the focus: a letter is typed
        .Press('L', AltKey)               // Alt reaches the Large button from the field
        .Press('N')                       // on a button a letter alone is its mnemonic
        .Inspect([&](HWND) { afterName = GetDlgCtrlID(GetFocus()); })
        .Press('B', AltKey)               // a label's mnemonic went to the field after it
        .Inspect([&](HWND) { afterBold = GetDlgCtrlID(GetFocus()); })
        .Press('C')                       // "&&" marks no mnemonic: nothing happens
        .PressEnter();
    // One typed letter gives 1000, Large 100 and Bold 1. Had the first 'B' worked as a mnemonic,
    // the name would be empty and the second 'B' would have cleared Bold again.
    EXPECT_EQ(DialogBox(nullptr, "TestKeysDlg", nullptr, MnemonicProc), 1000 + 100 + 1);
    EXPECT_EQ(afterName, 201);
    EXPECT_EQ(afterBold, 202);
}

namespace {

constexpr DialogItem kAskItems[] = {
    {"EDIT",   101, "",       WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 5, 5, 60, 12},
    {"BUTTON", 1,   "OK",     kPush, 5, 25, 30, 14},
    {"BUTTON", 2,   "Cancel", kPush, 40, 25, 30, 14},
};
// A dialog that is hard to leave: its procedure ends it only for OK with a name filled in, which
// the cases on stuck and destroyed dialogs make use of.
constexpr DialogResource kAsk = {"AskName", "Name", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 10, 10, 80, 45,
                                 kAskItems};

// Refuses an empty name with a message box of its own and stays open.
BOOL AskProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message == WM_COMMAND && wParam == IDOK) {
        if (GetWindowTextLength(GetDlgItem(dialog, 101)) == 0)
            MessageBox(dialog, "Enter a name.", "Name", MB_OK | MB_ICONEXCLAMATION);
        else
            EndDialog(dialog, 7);
        return TRUE;
    }
    return FALSE;   // Esc and the close box do nothing, as in the program's About box
}

}  // namespace

TEST(Dialogs, DialogWithItsOwnMessageBoxStaysOpenForTheNextScript)
{
    static const bool registered = RegisterDialogResource(kAsk);
    ASSERT_TRUE(registered);
    ScriptedUser user;
    // Escape changes nothing, and OK with the empty field opens the message box. When that is
    // answered the first script is used up but the dialog is still open, so the next ExpectDialog
    // carries on with the same window.
    user.ExpectDialog("AskName").PressEscape().Click(IDOK);
    user.ExpectMessageBox("Enter a name.", "Name", MB_OK | MB_ICONEXCLAMATION, IDOK);
    user.ExpectDialog("AskName").Type(101, "Ann").Click(IDOK);
    EXPECT_EQ(DialogBox(nullptr, "AskName", nullptr, AskProc), 7);
    EXPECT_EQ(user.Pending(), 0);
    // The dialog counts once, although two scripts worked on it.
    ASSERT_EQ(user.Seen().size(), 2u);
    EXPECT_EQ(user.Seen()[1].kind, SeenKind::MessageBox);
}

TEST(Dialogs, UnscriptedDialogFailsAndIsEndedEvenWhenItIgnoresCancel)
{
    // Another case may have registered the name already, and then the call answers false. Only the
    // registration matters here, not the answer.
    ASSERT_TRUE(RegisterDialogResource(kAsk) || true);
    int result = 0;
    // The macro passes only if the block reports exactly one non-fatal failure with this text. The
    // scripted user lives inside the block, so what it reports is caught there.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUser user;
            result = DialogBox(nullptr, "AskName", nullptr, AskProc);
        },
        "dialog \"AskName\"");
    // AskProc ignores the Cancel command, so this answer comes from the harness ending the dialog
    // by force.
    EXPECT_EQ(result, IDCANCEL);
}

namespace {

constexpr DialogItem kCancelBoxItems[] = {
    {"STATIC", -1, "Cancel Printing", WS_CHILD | WS_VISIBLE | SS_CENTER, 0, 8, 100, 10},
    {"BUTTON", 2,  "Cancel",          kPush, 32, 24, 36, 14},
};
// CreateDialog shows the box at once because of WS_VISIBLE.
constexpr DialogResource kCancelBox = {"TestCancelBox", "Printing", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                                       40, 40, 100, 44, kCancelBoxItems};

// Counts the box's commands. The tests set it to 0 after the box is made, so commands from its
// creation don't count.
int commands = 0;
// Notes the command but leaves the box open, so a test can send more keys and destroys the box
// itself.
BOOL CancelBoxProc(HWND, UINT message, WPARAM, LPARAM)
{
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message == WM_COMMAND) {
        ++commands;
        return TRUE;
    }
    return FALSE;
}

// Empties the queue and returns, without waiting for new messages. A message IsDialogMessage has
// taken is already dealt with and must not be dispatched a second time.
void Pump(HWND dialog, bool throughDialogManager)
{
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
        if (!throughDialogManager || !IsDialogMessage(dialog, &message)) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
}

}  // namespace

TEST(Dialogs, ModelessDialogTakesKeysOnlyThroughIsDialogMessage)
{
    static const bool registered = RegisterDialogResource(kCancelBox);
    ASSERT_TRUE(registered);
    OwnerWindow owner;
    HWND box = CreateDialog(nullptr, "TestCancelBox", owner.hwnd, CancelBoxProc);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(IsWindowVisible(box));
    commands = 0;
    // The same key twice: dispatched plainly it gives no command, and passed through
    // IsDialogMessage it becomes Cancel.
    UserPressesKey(box, VK_ESCAPE);
    Pump(box, false);
    EXPECT_EQ(commands, 0);
    UserPressesKey(box, VK_ESCAPE);
    Pump(box, true);
    EXPECT_EQ(commands, 1);
    // A message for a window outside the box is refused, so the program's loop still has to
    // dispatch it.
    MSG other{owner.hwnd, WM_NULL, 0, 0, 0, {}};
    EXPECT_FALSE(IsDialogMessage(box, &other));
    DestroyWindow(box);
    EXPECT_FALSE(IsWindow(box));
}

// A print job's cancel box, its owner disabled, while a file dialog without an owner asks for the
// job's file: the keys go to the box again afterwards, so Escape still cancels.
TEST(Dialogs, ModelessDialogHasTheKeysAgainAfterADialogWithoutOwner)
{
    static const bool registered = RegisterDialogResource(kCancelBox);
    ASSERT_TRUE(registered);
    OwnerWindow owner;
    HWND box = CreateDialog(nullptr, "TestCancelBox", owner.hwnd, CancelBoxProc);
    ASSERT_NE(box, nullptr);
    // A disabled owner can't take the keys, so the box is the window that must get them back.
    EnableWindow(owner.hwnd, FALSE);
    char path[64] = "";
    OPENFILENAME record;
    record.lpstrFile = path;
    record.nMaxFile = sizeof path;
    ScriptedUser user;
    // The user cancels the file dialog, hence the FALSE from GetSaveFileName.
    user.ExpectSaveFileCancel();
    EXPECT_FALSE(GetSaveFileName(&record));
    // Handles what the file dialog left in the queue before the count starts at 0.
    PumpMessages();
    commands = 0;
    // Sent to whichever window has the focus and not to the box by name. That is the point of the
    // case: the focus must have come back by itself.
    UserPressesKeyOnFocus(VK_ESCAPE);
    Pump(box, true);
    EXPECT_EQ(commands, 1);
    // The owner is enabled before the box goes away, so that it can become the active window
    // again.
    EnableWindow(owner.hwnd, TRUE);
    DestroyWindow(box);
}

TEST(Dialogs, BlackFrameStaticIsASurfaceWithItsOwnFrame)
{
    OwnerWindow owner;
    // For a child window the menu argument holds the control id, here 5. The size is in pixels, as
    // no dialog is involved.
    HWND pane = CreateWindow("static", "", WS_CHILD | WS_VISIBLE | SS_BLACKFRAME, 10, 10, 40, 20, owner.hwnd, 5,
                             nullptr);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(GetDlgCtrlID(pane), 5);
    InvalidateRect(pane, nullptr, TRUE);
    PumpMessages();
    const WindowPixels pixels = ReadWindowPixels(pane);
    ASSERT_EQ(pixels.width, 40);
    ASSERT_EQ(pixels.height, 20);
    EXPECT_EQ(pixels.At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(pixels.At(39, 19), RGB(0, 0, 0));
    EXPECT_EQ(pixels.At(20, 0), RGB(0, 0, 0));
    EXPECT_EQ(pixels.At(0, 10), RGB(0, 0, 0));
    // Only "not black" is asked of the middle, so the test doesn't depend on the background
    // colour.
    EXPECT_NE(pixels.At(20, 10), RGB(0, 0, 0));
}

namespace {

// All messages the gauge received, in order. The test reads only the first.
std::vector<UINT> gaugeMessages;
LRESULT GaugeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    gaugeMessages.push_back(message);
    return DefWindowProc(window, message, wParam, lParam);
}

// The first control is of a class the program registers itself, which has to be done before the
// dialog is created.
constexpr DialogItem kProgramClassItems[] = {
    {"TestGauge", 102, "GasMeter", WS_CHILD | WS_VISIBLE | WS_BORDER, 6, 5, 100, 12},
    {"BUTTON",    2,   "&Cancel",  kPush | BS_DEFPUSHBUTTON, 30, 25, 40, 14},
};
constexpr DialogResource kProgramClass = {"TestGaugeDlg", "Setup", WS_POPUP | WS_CAPTION | WS_VISIBLE, 10, 10, 112, 45,
                                          kProgramClassItems};
// One control of an unknown class is enough to make the whole dialog fail.
constexpr DialogItem kBrokenItems[] = {
    {"NoSuchClass", 5, "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10},
};
constexpr DialogResource kBroken = {"TestBrokenDlg", "Broken", WS_POPUP, 0, 0, 50, 50, kBrokenItems};

}  // namespace

TEST(Dialogs, ProgramClassesAsControlsAndTheCloseBox)
{
    WNDCLASS gauge;
    gauge.lpfnWndProc = GaugeProc;
    gauge.lpszClassName = "TestGauge";
    ASSERT_NE(RegisterClass(&gauge), 0);
    ASSERT_TRUE(RegisterDialogResource(kProgramClass));
    ASSERT_TRUE(RegisterDialogResource(kBroken));
    ScriptedUser user;
    user.ExpectDialog("TestGaugeDlg")
        .Inspect([](HWND dialog) {
            HWND control = GetDlgItem(dialog, 102);
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(GetParent(control), dialog);
            EXPECT_EQ(ReadWindowPixels(control).width > 0, true);   // a surface the program paints
            UserCloses(dialog);
        });
    // The close box arrives as the command IDCANCEL, for which InputProc answers 0.
    EXPECT_EQ(DialogBox(nullptr, "TestGaugeDlg", nullptr, InputProc), 0);   // the close box is Cancel
    // The gauge's procedure is in place from the very start, so it sees its own creation.
    EXPECT_EQ(gaugeMessages.front(), WM_CREATE);
    EXPECT_EQ(DialogBox(nullptr, "TestBrokenDlg", nullptr, InputProc), -1);
    // The broken dialog is not counted: it failed before it was shown.
    EXPECT_EQ(user.Seen().size(), 1u);
}

namespace {

// Shows that the messages really pass through the program's class procedure.
int panelMessages = 0;
LRESULT PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    ++panelMessages;
    return DefDlgProc(window, message, wParam, lParam);
}

constexpr DialogItem kPanelItems[] = {
    {"BUTTON", 1, "OK", kPush | BS_DEFPUSHBUTTON, 10, 10, 40, 14},
};
// The last field names the window class to use for the dialog itself.
constexpr DialogResource kPanel = {"TestPanelDlg", "Panel", WS_POPUP | WS_CAPTION, 10, 10, 80, 40,
                                   kPanelItems, "TestPanel"};

}  // namespace

TEST(Dialogs, ProgramDialogClassRunsModalOverItsDisabledOwner)
{
    // The class procedure hands everything to DefDlgProc, which calls the dialog procedure.
    WNDCLASS panel;
    panel.lpfnWndProc = PanelProc;
    panel.lpszClassName = "TestPanel";
    ASSERT_NE(RegisterClass(&panel), 0);
    ASSERT_TRUE(RegisterDialogResource(kPanel));
    OwnerWindow owner;
    ScriptedUser user;
    // Both start with the opposite of what is expected, so each check fails if the inspection
    // never ran.
    BOOL ownerEnabled = TRUE;
    BOOL dialogEnabled = FALSE;
    user.ExpectDialog("TestPanelDlg")
        .Inspect([&](HWND dialog) {
            ownerEnabled = IsWindowEnabled(owner.hwnd);
            dialogEnabled = IsWindowEnabled(dialog);
        })
        .Click(1);
    // Here InputProc is the dialog procedure behind PanelProc; it answers 1 for OK.
    EXPECT_EQ(DialogBox(nullptr, "TestPanelDlg", owner.hwnd, InputProc), 1);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(dialogEnabled);
    EXPECT_GT(panelMessages, 0);
    EXPECT_EQ(user.Pending(), 0);
    EXPECT_TRUE(IsWindowEnabled(owner.hwnd));
}

TEST(Dialogs, ModalDialogEndsWhenItsOwnerIsDestroyedUnderIt)
{
    // A message the nested loop dispatches may destroy the owner, and the dialog with it.
    RegisterDialogResource(kAsk);   // once per process; another case may have done it
    OwnerWindow owner;
    ScriptedUser user;
    user.ExpectDialog("AskName").Inspect([&owner](HWND) { DestroyWindow(owner.hwnd); });
    // AskProc never called EndDialog, so 0 is the answer for a dialog that went away with its
    // owner. The modal loop has to notice this, or DialogBox would never return.
    EXPECT_EQ(DialogBox(nullptr, "AskName", owner.hwnd, AskProc), 0);
    EXPECT_FALSE(IsWindow(owner.hwnd));
    EXPECT_EQ(user.Pending(), 0);
}

TEST(Dialogs, EditFieldNumbersAndTextLimit)
{
    ASSERT_TRUE(RegisterDialogResource(kAsk) || true);
    ScriptedUser user;
    user.ExpectDialog("AskName")
        .Inspect([](HWND dialog) {
            // The number is passed as unsigned, and TRUE says to read it as signed, so the field
            // shows "-12".
            SetDlgItemInt(dialog, 101, static_cast<UINT>(-12), TRUE);
            BOOL read = FALSE;
            // Only the low 16 bits are compared, as a signed number, so the check holds whatever
            // the width of UINT.
            EXPECT_EQ(static_cast<std::int16_t>(GetDlgItemInt(dialog, 101, &read, TRUE)), -12);
            EXPECT_TRUE(read);
            GetDlgItemInt(dialog, 101, &read, FALSE);   // a negative number is no unsigned one
            EXPECT_FALSE(read);
            SetDlgItemText(dialog, 101, "12ab");
            GetDlgItemInt(dialog, 101, &read, TRUE);
            EXPECT_FALSE(read);
            // The limit applies to typing: of "abcdef" only "abc" arrives.
            SendDlgItemMessage(dialog, 101, EM_LIMITTEXT, 3, 0);
        })
        .Type(101, "abcdef")
        .Inspect([](HWND dialog) {
            char text[16];
            GetDlgItemText(dialog, 101, text, sizeof text);
            EXPECT_STREQ(text, "abc");
        })
        .Click(IDOK);
    // The field isn't empty, so OK ends the dialog with 7.
    EXPECT_EQ(DialogBox(nullptr, "AskName", nullptr, AskProc), 7);
}

TEST(Dialogs, ScriptThatLeavesTheDialogOpenFailsAndTheDialogIsEnded)
{
    ASSERT_TRUE(RegisterDialogResource(kAsk) || true);
    int result = 0;
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUser user;
            user.ExpectDialog("AskName").Type(101, "x");
            result = DialogBox(nullptr, "AskName", nullptr, AskProc);
        },
        "stayed open after its scripted steps");
    EXPECT_EQ(result, IDCANCEL);   // the procedure ignores Cancel: the harness ends it
}

TEST(Dialogs, QuitMessageEndsTheDialogAndIsPostedAgain)
{
    ScriptedUser user;
    // Posts the quit message while the dialog's own loop is running, so that loop is the first to
    // meet it.
    user.ExpectDialog("Enter value:").Inspect([](HWND) { PostQuitMessage(4); });
    // The same 0 as for Cancel: the caller learns of the end of the program only from its own
    // message loop.
    EXPECT_EQ(RunInputBox(nullptr, "Enter value:", "1"), 0);
    MSG message;
    // GetMessage answers FALSE for the quit message alone. The dialog took it from the queue, so
    // it must have posted it again with the same exit code, or the program's main loop would go on
    // running.
    EXPECT_FALSE(GetMessage(&message, nullptr, 0, 0));
    EXPECT_EQ(message.wParam, 4);
}
