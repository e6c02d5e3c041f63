// Windows: creation and destruction order, captions, class styles, geometry and WM_SIZE, focus,
// timers, and user input arriving as the window's messages.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/gdi.h"
#include "platform/testing.h"
#include "platform/widget_window.h"
#include "platform/window_surface.h"
#include "window_fixture.h"

namespace {

// Filled by the gone handler, which captures nothing and so needs a list outside the test.
std::vector<HWND> goneWindows;

// Builds frame, child and grandchild and destroys the frame. WM_DESTROY travels from the top down,
// while the gone handler runs from the bottom up, so it sees a window only after all windows
// inside it.
TEST(Windows, DestroyGoesToTheParentFirstAndTheGoneHandlersChildrenFirst)
{
    HWND frame = CreateRecorder();
    HWND child = CreateRecorderChild(frame, 1, 10, 10);
    HWND grandchild = CreateWindow(kRecorderClass, "", WS_CHILD, 0, 0, 5, 5, child, 2,
                                   ProgramInstance());
    ASSERT_TRUE(IsWindow(grandchild));
    ShowWindow(frame, SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(child));
    EXPECT_FALSE(IsWindowVisible(grandchild));   // created without WS_VISIBLE
    EXPECT_EQ(GetParent(grandchild), child);
    EXPECT_EQ(GetDlgCtrlID(grandchild), 2);
    EXPECT_EQ(GetDlgCtrlID(frame), 0);
    AddWindowGoneHandler([](HWND window) { goneWindows.push_back(window); });
    // Posted and never pumped, so it is still waiting when the frame is destroyed. It is addressed
    // to the child to show that windows destroyed along with a parent lose their messages too.
    PostMessage(child, WM_USER, 0, 0);
    // Creating and showing the windows was recorded as well; clearing leaves only what
    // DestroyWindow causes.
    ReceivedMessages().clear();

    EXPECT_TRUE(DestroyWindow(frame));
    std::vector<Received> destroys = ReceivedOf(WM_DESTROY);
    const std::vector<Received> expected = {
        {frame, WM_DESTROY, 0, 0}, {child, WM_DESTROY, 0, 0}, {grandchild, WM_DESTROY, 0, 0}};
    EXPECT_EQ(destroys, expected);
    EXPECT_EQ(goneWindows, (std::vector<HWND>{grandchild, child, frame}));
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(IsWindow(grandchild));
    EXPECT_FALSE(DestroyWindow(frame));
    // The destroyed window's posted message went with it.
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_USER, WM_USER, PM_REMOVE));
}

TEST(Windows, CaptionRoundTripsThroughTheTextMessages)
{
    HWND window = CreateRecorder("First");
    char text[32];
    EXPECT_EQ(GetWindowText(window, text, sizeof text), 5);
    EXPECT_STREQ(text, "First");
    EXPECT_TRUE(SetWindowText(window, "Quillmap - UNTITLED"));
    // 8 letters, 3 for the dash with its spaces, and 8 more letters make 19; the terminator is not
    // counted.
    EXPECT_EQ(GetWindowTextLength(window), 19);
    EXPECT_EQ(GetWindowText(window, text, 9), 8);   // cut to the buffer, terminated
    EXPECT_STREQ(text, "Quillmap");
    EXPECT_EQ(WindowTitle(window), "Quillmap - UNTITLED");
    // The list was not cleared after creation, so a single entry also shows that the first caption
    // is set without a WM_SETTEXT.
    EXPECT_EQ(ReceivedOf(WM_SETTEXT).size(), 1u);
    // A text pointer lives only for its SendMessage: a stale or made-up one is refused.
    EXPECT_EQ(SendMessage(window, WM_SETTEXT, 0, 0x5A000001), FALSE);
    // The refused pointer has left the caption as it was.
    EXPECT_EQ(GetWindowTextLength(window), 19);
}

TEST(Windows, OwnDeviceContextComesFromTheClassStyle)
{
    HWND own = CreateRecorder();
    WNDCLASS plain;
    plain.lpfnWndProc = DefWindowProc;
    plain.lpszClassName = "Plain";
    ASSERT_NE(RegisterClass(&plain), 0);
    EXPECT_EQ(RegisterClass(&plain), 0);   // names are taken case-insensitively
    plain.lpszClassName = "PLAIN";
    EXPECT_EQ(RegisterClass(&plain), 0);
    // The lookup ignores case as well: the class was registered as "Plain".
    HWND other = CreateWindow("plain", "", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr,
                              ProgramInstance());
    ASSERT_TRUE(IsWindow(other));
    EXPECT_TRUE(WindowHasOwnDC(own));
    EXPECT_FALSE(WindowHasOwnDC(other));
    EXPECT_EQ(CreateWindow("NoSuchClass", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr), nullptr);
}

// Follows WM_SIZE through showing, a resize by the user, minimising and restoring. What the user
// does needs a pump before it can be checked; what ShowWindow does is there when it returns.
TEST(Windows, ShowingGivesTheSizeAndUserResizeAndMinimiseArriveAsWmSize)
{
    HWND window = CreateRecorder();
    ReceivedMessages().clear();
    ShowWindow(window, SW_SHOWNORMAL);
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 300);   // no menu: the client fills the window
    EXPECT_EQ(client.bottom, 200);
    // Nothing was pumped since ShowWindow, so the message was sent directly and not posted.
    ASSERT_EQ(ReceivedOf(WM_SIZE).size(), 1u);
    EXPECT_EQ(ReceivedOf(WM_SIZE)[0].lParam, MAKELPARAM(300, 200));

    ReceivedMessages().clear();
    UserResizes(window, 400, 250);
    PumpMessages();
    ASSERT_EQ(ReceivedOf(WM_SIZE).size(), 1u);
    // The whole message is compared, window and SIZE_RESTORED included. The new size is packed
    // into lParam with the width in the low word.
    EXPECT_EQ(ReceivedOf(WM_SIZE)[0], (Received{window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(400, 250)}));

    ReceivedMessages().clear();
    UserMinimizes(window);
    PumpMessages();
    ASSERT_EQ(ReceivedOf(WM_SIZE).size(), 1u);
    EXPECT_EQ(ReceivedOf(WM_SIZE)[0].wParam, SIZE_MINIMIZED);
    EXPECT_TRUE(IsIconic(window));

    ReceivedMessages().clear();
    ShowWindow(window, SW_RESTORE);
    EXPECT_FALSE(IsIconic(window));
    ASSERT_EQ(ReceivedOf(WM_SIZE).size(), 1u);
    EXPECT_EQ(ReceivedOf(WM_SIZE)[0].wParam, SIZE_RESTORED);
}

TEST(Windows, MoveWindowSendsWmSizeAndKeepsThePixels)
{
    HWND frame = CreateRecorder();
    // Created with no area at all, so the first MoveWindow is what gives the pane its size.
    HWND pane = CreateRecorderChild(frame, 101, 0, 0);
    ShowAndSettle(frame);
    EXPECT_TRUE(MoveWindow(pane, 0, 150, 300, 50, TRUE));
    const std::vector<Received> sizes = ReceivedOf(WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);   // sent before MoveWindow returns
    EXPECT_EQ(sizes[0], (Received{pane, WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 50)}));

    SetWindowPixel(pane, 3, 4, RGB(10, 20, 30));
    // Grows the pane from 300 by 50 to 320 by 60 and moves it up by 10. The marked pixel keeps its
    // place relative to the pane, and (310, 55) lies in the new area.
    MoveWindow(pane, 0, 140, 320, 60, FALSE);
    const WindowPixels pixels = ReadWindowPixels(pane);
    ASSERT_EQ(pixels.width, 320);
    EXPECT_EQ(pixels.At(3, 4), RGB(10, 20, 30));
    EXPECT_EQ(pixels.At(310, 55), RGB(255, 255, 255));   // new area white

    RECT rect;
    GetWindowRect(pane, &rect);
    POINT origin{0, 0};
    ClientToScreen(frame, &origin);
    // Both values are in screen coordinates, so their difference is the pane's place in the
    // frame's client area, the 140 passed to MoveWindow.
    EXPECT_EQ(rect.top - origin.y, 140);
    // A point 5 right and 6 down from the pane's corner on the screen must convert back to (5, 6).
    POINT back{rect.left + 5, rect.top + 6};
    ScreenToClient(pane, &back);
    EXPECT_EQ(back.x, 5);
    EXPECT_EQ(back.y, 6);
}

// Programs read a window's rectangle and pass it back to MoveWindow. If one call counted a frame
// or caption that the other left out, the window would creep or grow with every round, so it is
// done three times.
TEST(Windows, MovingATopLevelWindowToItsOwnRectangleKeepsIt)
{
    HWND window = CreateRecorder();
    MoveWindow(window, 70, 40, 300, 200, TRUE);
    // Shown and settled first, so the rectangle read below is that of a window really on the
    // screen.
    ShowAndSettle(window);
    RECT before;
    ASSERT_TRUE(GetWindowRect(window, &before));
    EXPECT_EQ(before.left, 70);
    EXPECT_EQ(before.top, 40);
    EXPECT_EQ(before.right - before.left, 300);
    EXPECT_EQ(before.bottom - before.top, 200);
    for (int round = 0; round < 3; ++round) {
        RECT now;
        GetWindowRect(window, &now);
        MoveWindow(window, now.left, now.top, now.right - now.left, now.bottom - now.top, TRUE);
    }
    RECT after;
    GetWindowRect(window, &after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.right, before.right);
    EXPECT_EQ(after.bottom, before.bottom);
}

TEST(Windows, PointerInputArrivesAtClientPixels)
{
    HWND window = CreateRecorder();
    ShowAndSettle(window);
    UserMovesPointer(window, POINT{12, 34});
    UserClicks(window, POINT{56, 78});
    // The right button with Shift checks that wParam joins the button bit with the modifier bit.
    UserClicks(window, POINT{5, 6}, PointerButton::Right, ShiftKey);
    PumpMessages();
    // One move only: the clicks at (56, 78) and (5, 6) add no WM_MOUSEMOVE of their own.
    ASSERT_EQ(ReceivedOf(WM_MOUSEMOVE).size(), 1u);
    EXPECT_EQ(ReceivedOf(WM_MOUSEMOVE)[0].lParam, MAKELPARAM(12, 34));
    ASSERT_EQ(ReceivedOf(WM_LBUTTONDOWN).size(), 1u);
    EXPECT_EQ(ReceivedOf(WM_LBUTTONDOWN)[0], (Received{window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(56, 78)}));
    ASSERT_EQ(ReceivedOf(WM_RBUTTONDOWN).size(), 1u);
    EXPECT_EQ(ReceivedOf(WM_RBUTTONDOWN)[0].wParam, MK_RBUTTON | MK_SHIFT);
    EXPECT_EQ(ReceivedOf(WM_RBUTTONDOWN)[0].lParam, MAKELPARAM(5, 6));

    // The pointer position is the real pointer's, also where no window of ours sees it.
    POINT screen;
    GetCursorPos(&screen);
    ScreenToClient(window, &screen);
    // Still the place of the move, because the simulated clicks did not carry the pointer with
    // them.
    EXPECT_EQ(screen.x, 12);
    EXPECT_EQ(screen.y, 34);
    // Left of and above the client area, given relative to it and then turned into screen
    // coordinates.
    POINT away{-40, -30};
    ClientToScreen(window, &away);
    UserMovesPointerAway(away);
    PumpMessages();
    // The count has not changed, so the window was told nothing of the pointer outside it,
    // although GetCursorPos follows it there.
    EXPECT_EQ(ReceivedOf(WM_MOUSEMOVE).size(), 1u);
    GetCursorPos(&screen);
    EXPECT_EQ(screen.x, away.x);
    EXPECT_EQ(screen.y, away.y);
}

TEST(Windows, InputToADisabledWindowIsDropped)
{
    HWND window = CreateRecorder();
    ShowWindow(window, SW_SHOW);
    // EnableWindow returns whether the window was disabled before the call: FALSE here, and TRUE
    // when it is enabled again below.
    EXPECT_FALSE(EnableWindow(window, FALSE));
    EXPECT_FALSE(IsWindowEnabled(window));
    PumpMessages();
    ReceivedMessages().clear();
    UserClicks(window, POINT{1, 1});
    UserPressesKey(window, VK_RETURN);
    PumpMessages();
    EXPECT_TRUE(ReceivedOf(WM_LBUTTONDOWN).empty());
    EXPECT_TRUE(ReceivedOf(WM_KEYDOWN).empty());
    EXPECT_TRUE(EnableWindow(window, TRUE));
    UserClicks(window, POINT{1, 1});
    PumpMessages();
    // Exactly one: the click made while the window was disabled was dropped and not kept for
    // later.
    EXPECT_EQ(ReceivedOf(WM_LBUTTONDOWN).size(), 1u);
}

// One key press and the messages it must give. A modifier counts as a key of its own and goes down
// before the key it modifies.
struct KeyCase {
    WORD virtualKey;
    unsigned modifiers;
    std::vector<WPARAM> downs;    // WM_KEYDOWN word parameters in order
    std::vector<WPARAM> chars;    // WM_CHAR from TranslateMessage
};

TEST(Windows, KeysArriveAsVirtualKeysAndTypedCharacters)
{
    // Ctrl+S types 0x13, the code of 'S' (0x53) less 0x40. Arrow and function keys type nothing,
    // so their character lists are empty.
    const KeyCase cases[] = {
        {'A', NoKeys, {'A'}, {'a'}},
        {'A', ShiftKey, {VK_SHIFT, 'A'}, {'A'}},
        {'S', ControlKey, {VK_CONTROL, 'S'}, {0x13}},
        {'7', NoKeys, {'7'}, {'7'}},
        {VK_RETURN, NoKeys, {VK_RETURN}, {'\r'}},
        {VK_ESCAPE, NoKeys, {VK_ESCAPE}, {0x1B}},
        {VK_LEFT, NoKeys, {VK_LEFT}, {}},
        {VK_DOWN, NoKeys, {VK_DOWN}, {}},
        {VK_F1, NoKeys, {VK_F1}, {}},
        {VK_F2, NoKeys, {VK_F2}, {}},
    };
    HWND window = CreateRecorder();
    ShowWindow(window, SW_SHOW);
    for (const KeyCase& c : cases) {
        // Pumped before clearing, so messages still waiting from the show or from the previous key
        // don't count for this one.
        PumpMessages();
        ReceivedMessages().clear();
        UserPressesKey(window, c.virtualKey, c.modifiers);
        PumpMessages();
        std::vector<WPARAM> downs, chars;
        for (const Received& r : ReceivedOf(WM_KEYDOWN))
            downs.push_back(r.wParam);
        for (const Received& r : ReceivedOf(WM_CHAR))
            chars.push_back(r.wParam);
        EXPECT_EQ(downs, c.downs) << "key " << c.virtualKey;
        EXPECT_EQ(chars, c.chars) << "key " << c.virtualKey;
        // Every key that went down comes up again, modifiers included: Shift+A gives two
        // WM_KEYDOWN and two WM_KEYUP.
        EXPECT_EQ(ReceivedOf(WM_KEYUP).size(), c.downs.size()) << "key " << c.virtualKey;
    }
}

TEST(Windows, TypedCharactersAreLatin1Bytes)
{
    HWND window = CreateRecorder();
    ShowAndSettle(window);
    // Two UTF-8 bytes become one character: C3 A9 encodes U+00E9, which arrives as 0xE9. U+20AC
    // lies above 0xFF and gives no WM_CHAR.
    const struct {
        const char* typed;   // UTF-8
        std::vector<WPARAM> chars;
    } cases[] = {
        {"\xC3\xA9", {0xE9}},   // é
        {"\xC2\xA3", {0xA3}},   // £
        {"\xE2\x82\xAC", {}},   // € is no Latin-1 letter
    };
    for (const auto& c : cases) {
        ReceivedMessages().clear();
        UserPressesKeyTyping(window, 'E', c.typed);
        PumpMessages();
        std::vector<WPARAM> chars;
        for (const Received& r : ReceivedOf(WM_CHAR))
            chars.push_back(r.wParam);
        EXPECT_EQ(chars, c.chars) << c.typed;
        // The key itself is reported even when its character can't be.
        EXPECT_EQ(ReceivedOf(WM_KEYDOWN).size(), 1u) << c.typed;
    }
}

TEST(Windows, FocusMovesWithKillAndSetFocus)
{
    HWND frame = CreateRecorder();
    HWND child = CreateRecorderChild(frame, 1, 10, 10);
    ShowWindow(frame, SW_SHOW);
    // Showing a top-level window gives it the focus at once, without a pump.
    EXPECT_EQ(GetFocus(), frame);
    PumpMessages();
    ReceivedMessages().clear();
    EXPECT_EQ(SetFocus(child), frame);
    EXPECT_EQ(GetFocus(), child);
    // Each message names the other window in wParam: the loser learns who gains the focus, the
    // gainer who had it.
    const std::vector<Received> expected = {
        {frame, WM_KILLFOCUS, WindowHandleNumber(child), 0},
        {child, WM_SETFOCUS, WindowHandleNumber(frame), 0}};
    PumpMessages();   // Qt's own focus move is already known: nothing more arrives
    std::vector<Received> focus;
    for (const Received& r : ReceivedMessages())
        if (r.message == WM_SETFOCUS || r.message == WM_KILLFOCUS)
            focus.push_back(r);
    EXPECT_EQ(focus, expected);
    DestroyWindow(child);
    // A destroyed child takes the focus with it; it does not pass to the parent.
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST(Windows, CloseBoxPostsWmCloseAndTheProgramDecides)
{
    // Static because a lambda used as a window procedure can't capture. The test changes it
    // between the two close attempts.
    static bool refuse = true;
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_CLOSE && refuse)
            return 0;
        // DefWindowProc answers WM_CLOSE by destroying the window, so returning 0 before it is how
        // a program refuses.
        return DefWindowProc(w, m, wp, lp);
    };
    windowClass.lpszClassName = "Closing";
    RegisterClass(&windowClass);
    HWND window = CreateWindow("Closing", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                               nullptr, ProgramInstance());
    ShowWindow(window, SW_SHOW);
    UserCloses(window);
    PumpMessages();
    EXPECT_TRUE(IsWindow(window));
    // A refused close must not even hide the window.
    EXPECT_TRUE(IsWindowVisible(window));
    refuse = false;
    UserCloses(window);
    PumpMessages();
    EXPECT_FALSE(IsWindow(window));
}

TEST(Windows, TimerPostsOnlyOneWaitingMessageAndStopsWhenKilled)
{
    HWND window = CreateRecorder();
    ASSERT_EQ(SetTimer(window, 5, 10), 5);
    // Let several periods pass without taking anything from the queue.
    LetTimePass(120);
    // Everything before the marker was in the queue already: taking it runs no Qt timer.
    PostMessage(window, WM_USER, 0, 0);
    MSG msg;
    int waiting = 0;
    // Stops at the marker, which is taken from the queue but not counted.
    while (PeekMessage(&msg, window, 0, 0, PM_REMOVE) && msg.message != WM_USER) {
        EXPECT_EQ(msg.message, WM_TIMER);
        EXPECT_EQ(msg.wParam, 5);
        ++waiting;
    }
    EXPECT_EQ(waiting, 1);
    EXPECT_TRUE(KillTimer(window, 5));
    // The first call removed the timer, so there is nothing left to kill.
    EXPECT_FALSE(KillTimer(window, 5));
    LetTimePass(30);
    EXPECT_FALSE(PeekMessage(&msg, window, WM_TIMER, WM_TIMER, PM_REMOVE));
}

TEST(Windows, OneShotTimerStartsWorkFromTheLoop)
{
    static int fired = 0;
    // Without a window the id passed in is not used, and SetTimer returns one of its own. The
    // procedure gets that id as its third parameter and needs it to stop the timer, which would
    // otherwise fire every 20 ms.
    UINT id = SetTimer(nullptr, 0, 20, [](HWND, UINT message, UINT timer, DWORD) {
        EXPECT_EQ(message, WM_TIMER);
        KillTimer(nullptr, timer);
        ++fired;
        // Makes GetMessage return 0, which ends the loop below.
        PostQuitMessage(0);
    });
    ASSERT_NE(id, 0);
    MSG msg;
    // DispatchMessage calls the timer's procedure directly, as the message belongs to no window.
    while (GetMessage(&msg, nullptr, 0, 0))
        DispatchMessage(&msg);
    EXPECT_EQ(fired, 1);
}

}  // namespace

namespace {

// The handle the factory was given, kept so the test can compare it with what CreateWindow
// returns.
HWND madeByFactory = nullptr;

QWidget* SurfaceFactory(HWND self, QWidget* parent, DWORD, const char*)
{
    madeByFactory = self;
    return CreateSurfaceWidget(self, parent);
}

TEST(Windows, WidgetClassesMakeTheirWidgetsAndShareTheLookups)
{
    ASSERT_TRUE(RegisterWidgetClass("PaneLike", DefWindowProc, SurfaceFactory));
    EXPECT_FALSE(RegisterWidgetClass("PANELIKE", DefWindowProc, SurfaceFactory));
    HWND frame = CreateRecorder();
    HWND pane = CreateWindow("panelike", "", WS_CHILD | WS_VISIBLE, 0, 0, 40, 30, frame, 101,
                             ProgramInstance());
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(madeByFactory, pane);
    // The widget and the handle number each lead back to the same window, and the numbers of two
    // windows differ.
    EXPECT_EQ(WindowFromWidget(WindowWidget(pane)), pane);
    EXPECT_EQ(WindowFromHandleNumber(WindowHandleNumber(pane)), pane);
    EXPECT_NE(WindowHandleNumber(pane), WindowHandleNumber(frame));
    EXPECT_EQ(ReadWindowPixels(pane).width, 40);
    EXPECT_EQ(ChildWindows(frame), (std::vector<HWND>{pane}));
    // Only its address matters: the window stores the pointer and hands it back. The variable
    // outlives the pane, which is destroyed a few lines below.
    int word = 0;
    SetWindowExtra(pane, &word);
    EXPECT_EQ(WindowExtra(pane), &word);
    DestroyWindow(pane);
    // Destroying the pane must leave the frame's number valid while the pane drops out of the list
    // of children.
    EXPECT_EQ(WindowFromHandleNumber(WindowHandleNumber(frame)), frame);
    EXPECT_TRUE(ChildWindows(frame).empty());
}

TEST(Windows, OwnedWindowsGoWithTheirOwner)
{
    HWND owner = CreateRecorder();
    // With WS_POPUP instead of WS_CHILD the parent argument names an owner. GetParent still
    // returns it, but the window has no control id.
    HWND owned = CreateWindow(kRecorderClass, "Owned", WS_POPUP | WS_CAPTION, 0, 0, 50, 50, owner,
                              nullptr, ProgramInstance());
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(GetParent(owned), owner);
    EXPECT_EQ(GetDlgCtrlID(owned), 0);
    ReceivedMessages().clear();
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(owned));
    ASSERT_EQ(ReceivedOf(WM_DESTROY).size(), 2u);
    // An owned window gets its WM_DESTROY before its owner, while a child gets it after its
    // parent.
    EXPECT_EQ(ReceivedOf(WM_DESTROY)[0].window, owned);
}

TEST(Windows, AnOwnedWindowTakesInputWhileItsOwnerIsDisabled)
{
    // As a modal window of a program class runs: its owner is disabled for the time it runs.
    HWND owner = CreateRecorder("Owner");
    ShowAndSettle(owner);
    HWND owned = CreateWindow(kRecorderClass, "Owned", WS_POPUP | WS_CAPTION, 60, 50, 80, 60, owner,
                              nullptr, ProgramInstance());
    ASSERT_NE(owned, nullptr);
    ShowAndSettle(owned);
    // Disabled only after the owned window is up, which must stay enabled and take the click.
    EnableWindow(owner, FALSE);
    EXPECT_TRUE(IsWindowEnabled(owned));
    UserClicks(owned, POINT{5, 6});
    PumpMessages();
    const std::vector<Received> downs = ReceivedOf(WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].window, owned);
    // Placed where it was asked, on the screen, not inside its owner.
    RECT frame;
    GetWindowRect(owned, &frame);
    EXPECT_EQ(frame.left, 60);
    EXPECT_EQ(frame.top, 50);
    EnableWindow(owner, TRUE);
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(owned));
}

// As a cancel box goes at the end of a job: the keyboard returns to the owner enabled again,
// and never to an owner still disabled.
TEST(Windows, DestroyingTheFocusedOwnedWindowGivesTheFocusBackToAnEnabledOwner)
{
    // Runs the same steps with the owner enabled and disabled. Only an enabled owner may get the
    // focus; otherwise no window has it.
    for (const BOOL ownerEnabled : {TRUE, FALSE}) {
        HWND owner = CreateRecorder("Owner");
        ShowAndSettle(owner);
        HWND owned = CreateWindow(kRecorderClass, "Owned", WS_POPUP | WS_CAPTION, 60, 50, 80, 60,
                                  owner, nullptr, ProgramInstance());
        HWND button = CreateRecorderChild(owned, 2, 10, 10);
        ShowAndSettle(owned);
        // The focus is on a child of the owned window, so destroying that window has to notice a
        // focus anywhere inside it.
        SetFocus(button);
        EnableWindow(owner, ownerEnabled);
        DestroyWindow(owned);
        EXPECT_EQ(GetFocus(), ownerEnabled ? owner : nullptr) << ownerEnabled;
        EnableWindow(owner, TRUE);
        DestroyWindow(owner);
    }
}

TEST(Windows, SystemClassesExistForTheFirstWindowOfAProgram)
{
    // No dialog has been made in this process: "static" panes need the classes all the same.
    HWND pane = CreateWindow("static", "Ready", WS_POPUP, 0, 0, 120, 20, nullptr, nullptr,
                             ProgramInstance());
    ASSERT_NE(pane, nullptr);
    char text[16];
    EXPECT_EQ(GetWindowText(pane, text, sizeof text), 5);
    EXPECT_STREQ(text, "Ready");
    for (const char* name : {"Button", "EDIT", "#32770"}) {
        // Children of the pane, so the DestroyWindow at the end takes them along.
        HWND window = CreateWindow(name, "", WS_CHILD, 0, 0, 10, 10, pane, 1, ProgramInstance());
        EXPECT_NE(window, nullptr) << name;
    }
    DestroyWindow(pane);
}

TEST(Windows, ClickingAChildMovesTheFocusThroughPostedMessages)
{
    HWND frame = CreateRecorder();
    HWND child = CreateRecorderChild(frame, 1, 50, 50);
    ShowAndSettle(frame);
    UserClicks(child, POINT{3, 3});
    // Checked before pumping: GetFocus changes with the click itself, while the messages about it
    // still wait.
    EXPECT_EQ(GetFocus(), child);
    PumpMessages();
    std::vector<UINT> order;
    for (const Received& r : ReceivedMessages())
        if (r.message == WM_KILLFOCUS || r.message == WM_SETFOCUS || r.message == WM_LBUTTONDOWN)
            order.push_back(r.message);
    // The focus messages come ahead of the button message, so the child already has the focus when
    // it handles the click.
    EXPECT_EQ(order, (std::vector<UINT>{WM_KILLFOCUS, WM_SETFOCUS, WM_LBUTTONDOWN}));
}

}  // namespace

namespace {

HDC paintedWith = nullptr;
// Starts as TRUE so that the check fails if no paint ever runs.
BOOL eraseLeft = TRUE;

// Handles WM_PAINT alone and draws nothing, so what the window shows comes from the erase in
// BeginPaint. EndPaint must follow it to finish the paint.
LRESULT PaintingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProc(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    paintedWith = BeginPaint(window, &paint);
    eraseLeft = paint.fErase;
    EndPaint(window, &paint);
    return 0;
}

TEST(Windows, BeginPaintErasesWithTheClassBrushAndHandsOutTheOwnContext)
{
    WNDCLASS windowClass;
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = PaintingProc;
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    windowClass.hbrBackground = blue;
    windowClass.lpszClassName = "Painting";
    ASSERT_NE(RegisterClass(&windowClass), 0);
    HWND window = CreateWindow("Painting", "", WS_OVERLAPPEDWINDOW, 0, 0, 60, 40, nullptr, nullptr,
                               ProgramInstance());
    ShowWindow(window, SW_SHOW);
    // Sends the pending WM_PAINT at once, so the checks need no pump.
    UpdateWindow(window);
    EXPECT_EQ(paintedWith, GetDC(window));
    // Pairs with the GetDC in the line above, which returned this same handle.
    ReleaseDC(window, paintedWith);
    // BeginPaint has already erased with the class brush, so fErase tells the program that nothing
    // is left to erase.
    EXPECT_FALSE(eraseLeft);
    EXPECT_EQ(ReadWindowPixels(window).At(30, 20), RGB(0, 0, 255));
    RECT update;
    // BeginPaint validated the window, so no area waits for painting.
    EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));

    // Invalidating without erasing leaves the pixels to the program.
    SetWindowPixel(window, 1, 1, RGB(9, 9, 9));
    // The last argument asks for no erase. Had the paint erased all the same, the marked pixel
    // would be blue again.
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    EXPECT_EQ(ReadWindowPixels(window).At(1, 1), RGB(9, 9, 9));
    DestroyWindow(window);
    // The brush is deleted only after the window whose class erases with it is gone.
    DeleteObject(blue);
}

}  // namespace

TEST(Windows, ABorderedPaintedChildHasItsClientAreaInsideAOnePixelFrame)
{
    HWND parent = CreateRecorder();
    HWND child = CreateWindow(kRecorderClass, "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 50, 20, parent, 9,
                              nullptr);
    ShowAndSettle(parent);
    RECT client;
    GetClientRect(child, &client);
    // One pixel of border on each side takes two from each dimension: 50 becomes 48 and 20 becomes
    // 18.
    EXPECT_EQ(client.right, 48);
    EXPECT_EQ(client.bottom, 18);
}
