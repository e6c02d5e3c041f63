// Menus and accelerators: tables, the class menu, WM_INITMENU before a pop-up or an accelerator,
// WM_COMMAND from a choice or a key, greyed items delivering nothing.
#include <gtest/gtest.h>

#include "platform/testing.h"
#include "window_fixture.h"

namespace {

// Drives a frame window through its menu and its accelerator keys with simulated input, then
// checks which messages reached it. SetUp registers the tables, creates the window, loads the
// accelerators and empties the message log, so that a test sees just its own messages. Keys and
// posted commands wait in the queue until RunLoopUntilIdle() passes them through the accelerators
// and on to MenuFrameProc, which logs them. The log and the flag that greys Save are shared by all
// tests.
constexpr WORD kNew = 100;
constexpr WORD kSave = 102;
constexpr WORD kExit = 107;
constexpr WORD kPaste = 204;
constexpr WORD kTrueType = 503;

// The separator is a row like the others: it makes four items and sits at position 2. The text
// after a tab is only a label; the key itself comes from kKeys.
constexpr MenuItemTemplate kFileItems[] = {
    {"&New", kNew, 0, {}},
    {"&Save\tCtrl+S", kSave, 0, {}},
    {nullptr, 0, MF_SEPARATOR, {}},
    {"E&xit", kExit, 0, {}},
};
constexpr MenuItemTemplate kEditItems[] = {
    {"&Paste\tCtrl+V", kPaste, MF_GRAYED, {}},
    {"T&rue Type Fonts Only", kTrueType, MF_CHECKED, {}},
};
constexpr MenuItemTemplate kBar[] = {
    {"&File", 0, MF_POPUP, MenuItems(kFileItems)},
    {"&Edit", 0, MF_POPUP, MenuItems(kEditItems)},
};
// Modifiers must match exactly: F1 has no FCONTROL here, so Ctrl+F1 finds no row.
constexpr AcceleratorEntry kKeys[] = {
    {FVIRTKEY | FCONTROL, 'S', kSave},
    {FVIRTKEY | FCONTROL, 'V', kPaste},
    {FVIRTKEY, VK_F1, kNew},
};

// While set, WM_INITMENU greys Save, as a frame does for an untitled drawing.
bool greySaveOnInit = false;

LRESULT MenuFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Logging comes before any handling, so the log keeps the order of arrival.
    ReceivedMessages().push_back(Received{window, message, wParam, lParam});
    // Save is set one way or the other each time, so it comes back with the next WM_INITMENU once
    // the flag is cleared.
    if (message == WM_INITMENU)
        EnableMenuItem(MenuFromHandleNumber(wParam), kSave,
                       MF_BYCOMMAND | (greySaveOnInit ? MF_GRAYED : MF_ENABLED));
    return DefWindowProc(window, message, wParam, lParam);
}

class Menus : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(RegisterMenuResource("TESTMENU", MenuItems(kBar)));
        ASSERT_TRUE(RegisterAcceleratorResource("TESTMENU", kKeys));
        WNDCLASS windowClass;
        windowClass.lpfnWndProc = MenuFrameProc;
        windowClass.hInstance = ProgramInstance();
        // Names are matched without regard to case: the table is registered as TESTMENU, the class
        // asks for TestMenu and the accelerators are loaded as testmenu.
        windowClass.lpszMenuName = "TestMenu";
        windowClass.lpszClassName = "MenuFrame";
        ASSERT_NE(RegisterClass(&windowClass), 0);
        window = CreateWindow("MenuFrame", "Frame", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                              nullptr, ProgramInstance());
        ASSERT_NE(window, nullptr);
        ShowWindow(window, SW_SHOW);
        accelerators = LoadAccelerators(ProgramInstance(), "testmenu");
        ASSERT_NE(accelerators, nullptr);
        // Creating and showing the window brings messages of its own; they are pumped and dropped
        // here so that tests can count from zero.
        PumpMessages();
        ReceivedMessages().clear();
    }

    // The message loop of a frame: accelerators first, then translation and dispatch.
    void RunLoopUntilIdle()
    {
        MSG msg;
        // PeekMessage returns at once when the queue is empty, which ends the loop; GetMessage
        // would wait for more.
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // A key taken as an accelerator must skip TranslateMessage, or it would also produce a
            // WM_CHAR.
            if (TranslateAccelerator(window, accelerators, &msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }

    // The messages the frame got, leaving out the key messages themselves.
    std::vector<UINT> MenuMessages() const
    {
        std::vector<UINT> messages;
        for (const Received& r : ReceivedMessages())
            if (r.message == WM_INITMENU || r.message == WM_COMMAND || r.message == WM_CHAR)
                messages.push_back(r.message);
        return messages;
    }

    HWND window = nullptr;
    HACCEL accelerators = nullptr;
};

TEST_F(Menus, TheClassMenuIsBuiltFromTheTableWithItsInitialStates)
{
    HMENU menu = GetMenu(window);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetMenuItemCount(menu), 2);
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(menu, 0)), 4);
    // A lookup by command searches the pop-ups too, so the bar's handle is enough; a lookup by
    // position counts within one menu only.
    EXPECT_EQ(GetMenuState(menu, kPaste, MF_BYCOMMAND), static_cast<int>(MF_GRAYED));
    EXPECT_EQ(GetMenuState(menu, kTrueType, MF_BYCOMMAND), static_cast<int>(MF_CHECKED));
    EXPECT_EQ(GetMenuState(GetSubMenu(menu, 0), 2, MF_BYPOSITION), static_cast<int>(MF_SEPARATOR));
    EXPECT_EQ(GetMenuState(menu, 999, MF_BYCOMMAND), -1);
    // The menu bar takes its height from the window: the client area is what is left.
    RECT client;
    GetClientRect(window, &client);
    // The window is 300 high, and the menu bar and frame together must take something but less
    // than 50.
    EXPECT_LT(client.bottom, 300);
    EXPECT_GT(client.bottom, 250);
    EXPECT_EQ(LoadMenu(ProgramInstance(), "NOSUCHMENU"), nullptr);
    // This name differs from the registered one in case alone, so it counts as a duplicate and is
    // refused.
    EXPECT_FALSE(RegisterMenuResource("testMenu", MenuItems(kBar)));
}

TEST_F(Menus, EnableAndCheckAnswerThePreviousState)
{
    HMENU menu = GetMenu(window);
    // The answer is the state before the call, so each line here confirms the one above; an
    // unknown command gives -1.
    EXPECT_EQ(EnableMenuItem(menu, kPaste, MF_BYCOMMAND | MF_ENABLED), static_cast<int>(MF_GRAYED));
    EXPECT_EQ(EnableMenuItem(menu, kPaste, MF_BYCOMMAND | MF_GRAYED), static_cast<int>(MF_ENABLED));
    EXPECT_EQ(CheckMenuItem(menu, kTrueType, MF_BYCOMMAND | MF_UNCHECKED), static_cast<int>(MF_CHECKED));
    EXPECT_EQ(GetMenuState(menu, kTrueType, MF_BYCOMMAND), 0);
    EXPECT_EQ(EnableMenuItem(menu, 999, MF_BYCOMMAND | MF_GRAYED), -1);
}

TEST_F(Menus, ChoosingAnItemSendsInitMenuThenPostsTheCommand)
{
    EXPECT_TRUE(UserChoosesMenuItem(window, kExit));
    ASSERT_EQ(MenuMessages(), (std::vector<UINT>{WM_INITMENU}));   // sent while the pop-up opens
    EXPECT_EQ(ReceivedMessages()[0].wParam, MenuHandleNumber(GetMenu(window)));
    RunLoopUntilIdle();
    EXPECT_EQ(MenuMessages(), (std::vector<UINT>{WM_INITMENU, WM_COMMAND}));
    // A command chosen from the menu has an lParam of 0, while one from an accelerator has 1 in
    // the high word.
    EXPECT_EQ(ReceivedOf(WM_COMMAND)[0], (Received{window, WM_COMMAND, kExit, 0}));
    // A greyed item cannot be chosen.
    EXPECT_FALSE(UserChoosesMenuItem(window, kPaste));
    RunLoopUntilIdle();
    EXPECT_EQ(ReceivedOf(WM_COMMAND).size(), 1u);
}

TEST_F(Menus, AcceleratorKeySendsInitMenuThenTheCommandAndTypesNothing)
{
    UserPressesKey(window, 'S', ControlKey);
    RunLoopUntilIdle();
    EXPECT_EQ(MenuMessages(), (std::vector<UINT>{WM_INITMENU, WM_COMMAND}));
    ASSERT_EQ(ReceivedOf(WM_COMMAND).size(), 1u);
    EXPECT_EQ(ReceivedOf(WM_COMMAND)[0].wParam, kSave);
    // The 1 in the high word marks the command as coming from an accelerator.
    EXPECT_EQ(HIWORD(ReceivedOf(WM_COMMAND)[0].lParam), 1);
}

TEST_F(Menus, AcceleratorOfAGreyedItemDeliversNothing)
{
    // Greyed in the table, and greyed by WM_INITMENU just before the key is translated.
    greySaveOnInit = true;
    UserPressesKey(window, 'V', ControlKey);
    UserPressesKey(window, 'S', ControlKey);
    RunLoopUntilIdle();
    greySaveOnInit = false;
    // Each key still brings its WM_INITMENU, and Save is judged after that message has greyed it.
    // No WM_CHAR follows, so the key is used up even though no command is sent.
    EXPECT_EQ(MenuMessages(), (std::vector<UINT>{WM_INITMENU, WM_INITMENU}));
}

TEST_F(Menus, KeysOutsideTheTableAreNotTaken)
{
    // S without Ctrl, and Ctrl+F1, match no row: they reach the window as keys.
    UserPressesKey(window, 'S');
    UserPressesKey(window, VK_F1, ControlKey);
    RunLoopUntilIdle();
    // The single WM_CHAR is the plain S; function keys produce no character.
    EXPECT_EQ(MenuMessages(), (std::vector<UINT>{WM_CHAR}));
    UserPressesKey(window, VK_F1);
    RunLoopUntilIdle();
    EXPECT_EQ(ReceivedOf(WM_COMMAND).size(), 1u);
    EXPECT_EQ(ReceivedOf(WM_COMMAND)[0].wParam, kNew);
}

TEST_F(Menus, DestroyingTheWindowDestroysItsMenu)
{
    HMENU menu = GetMenu(window);
    DestroyWindow(window);
    // The handle is dead once its window is gone: the count answers -1, and destroying the menu
    // again is refused.
    EXPECT_EQ(GetMenuItemCount(menu), -1);
    EXPECT_FALSE(DestroyMenu(menu));
}

}  // namespace
