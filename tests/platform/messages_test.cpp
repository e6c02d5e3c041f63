// The message queue: posting and nested loops, filtered waits, WM_PAINT last, quit, SendMessage.
#include <gtest/gtest.h>

#include "platform/testing.h"
#include "window_fixture.h"

namespace {

constexpr UINT kFirst = WM_USER + 1;
constexpr UINT kSecond = WM_USER + 2;
constexpr UINT kThird = WM_USER + 3;

// Takes and dispatches everything that is posted, without waiting for more.
void DispatchPosted()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_PAINT && !IsWindow(msg.hwnd))
            break;
        DispatchMessage(&msg);
    }
}

TEST(Messages, PostedMessagesArriveInOrderAfterSentOnes)
{
    HWND window = CreateRecorder();
    ASSERT_NE(window, nullptr);
    ValidateRect(window, nullptr);
    ReceivedMessages().clear();
    PostMessage(window, kFirst, 1, 10);
    SendMessage(window, kSecond, 2, 20);
    PostMessage(window, kThird, 3, 30);
    DispatchPosted();
    const std::vector<Received> expected = {
        {window, kSecond, 2, 20}, {window, kFirst, 1, 10}, {window, kThird, 3, 30}};
    EXPECT_EQ(ReceivedMessages(), expected);
}

TEST(Messages, FilteredWaitTakesOnlyItsMessageAndKeepsTheOthersInOrder)
{
    HWND window = CreateRecorder();
    ValidateRect(window, nullptr);
    PostMessage(window, kFirst, 1, 0);
    PostMessage(window, kSecond, 2, 0);
    PostMessage(window, kThird, 3, 0);
    MSG msg;
    ASSERT_EQ(GetMessage(&msg, window, kSecond, kSecond), TRUE);
    EXPECT_EQ(msg.message, kSecond);
    ASSERT_EQ(GetMessage(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, kFirst);
    ASSERT_EQ(GetMessage(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, kThird);
}

TEST(Messages, NestedLoopInsideAHandlerDispatchesWhatIsPosted)
{
    static std::vector<UINT> order;
    static LRESULT (*proc)(HWND, UINT, WPARAM, LPARAM) = [](HWND w, UINT m, WPARAM wp,
                                                            LPARAM lp) -> LRESULT {
        if (m >= kFirst && m <= kThird)
            order.push_back(m);
        if (m == kFirst) {
            // A modal loop: it runs until the message that ends it.
            PostMessage(w, kSecond, 0, 0);
            PostMessage(w, kThird, 0, 0);
            MSG msg;
            while (GetMessage(&msg, nullptr, 0, 0)) {
                DispatchMessage(&msg);
                if (msg.message == kThird)
                    break;
            }
        }
        return DefWindowProc(w, m, wp, lp);
    };
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = proc;
    windowClass.lpszClassName = "Nesting";
    ASSERT_NE(RegisterClass(&windowClass), 0);
    HWND window = CreateWindow("Nesting", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                               nullptr, ProgramInstance());
    PostMessage(window, kFirst, 0, 0);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    DispatchMessage(&msg);
    EXPECT_EQ(order, (std::vector<UINT>{kFirst, kSecond, kThird}));
}

TEST(Messages, PaintComesOnlyWhenNothingIsPostedAndStopsOnceValidated)
{
    HWND window = CreateRecorder();
    ShowWindow(window, SW_SHOW);
    ValidateRect(window, nullptr);
    InvalidateRect(window, nullptr, TRUE);
    InvalidateRect(window, nullptr, FALSE);
    PostMessage(window, kFirst, 0, 0);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, kFirst);
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_PAINT);
    EXPECT_EQ(msg.hwnd, window);
    // Not dispatched, so still invalid: it comes again.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_PAINT);
    ReceivedMessages().clear();
    DispatchMessage(&msg);   // DefWindowProc paints: BeginPaint validates
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
    // One paint, erased once, for two invalidations.
    EXPECT_EQ(ReceivedOf(WM_PAINT).size(), 1u);
    EXPECT_EQ(ReceivedOf(WM_ERASEBKGND).size(), 1u);
}

TEST(Messages, QuitComesAfterPostedMessagesWithItsCode)
{
    HWND window = CreateRecorder();
    ValidateRect(window, nullptr);
    PostQuitMessage(7);
    PostMessage(window, kFirst, 0, 0);
    MSG msg;
    EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, kFirst);
    EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 7);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

TEST(Messages, MessagesToBadWindowsAreRefused)
{
    HWND window = CreateRecorder();
    DestroyWindow(window);
    EXPECT_FALSE(PostMessage(window, kFirst, 0, 0));
    EXPECT_EQ(SendMessage(window, WM_GETTEXTLENGTH, 0, 0), 0);
    MSG msg;
    EXPECT_EQ(GetMessage(&msg, window, 0, 0), -1);
}

TEST(Messages, UpdateWindowSendsPaintOnlyWhenInvalid)
{
    HWND window = CreateRecorder();
    ShowWindow(window, SW_SHOW);
    ReceivedMessages().clear();
    UpdateWindow(window);
    UpdateWindow(window);
    EXPECT_EQ(ReceivedOf(WM_PAINT).size(), 1u);
}

}  // namespace

// Keys that come while an earlier key still waits are handed on only when it has been taken,
// to the window that has the focus then (a box the earlier key opened, say), in their order;
// with nothing waiting they go where they are typed at once.
TEST(Messages, KeysTypedAheadGoToTheWindowFocusedWhenTheEarlierKeysAreTaken)
{
    HWND typedAt = CreateRecorder("Typed at");
    HWND focusedLater = CreateRecorder("Focused later");
    ShowAndSettle(focusedLater);
    ShowAndSettle(typedAt);
    SetFocus(typedAt);
    PumpMessages();
    ReceivedMessages().clear();
    UserPressesKey(typedAt, 'X');
    UserPressesKey(typedAt, 'Y');
    MSG msg;
    ASSERT_EQ(GetMessage(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.hwnd, typedAt);
    EXPECT_EQ(msg.message, WM_KEYDOWN);
    EXPECT_EQ(msg.wParam, WPARAM{'X'});
    SetFocus(focusedLater);   // as the handler of the first key would, opening a box
    // The keys wait a moment for that window to become the active one, which it never does here.
    std::vector<Received> keys;
    for (int taken = 0; taken < 100 && keys.size() < 3 && GetMessage(&msg, nullptr, 0, 0); ++taken) {
        DispatchMessage(&msg);
        if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP)
            keys.push_back({msg.hwnd, msg.message, msg.wParam, 0});
    }
    const std::vector<Received> expected = {{focusedLater, WM_KEYUP, 'X', 0},
                                            {focusedLater, WM_KEYDOWN, 'Y', 0},
                                            {focusedLater, WM_KEYUP, 'Y', 0}};
    EXPECT_EQ(keys, expected);

    ReceivedMessages().clear();
    UserPressesKey(typedAt, 'Z');   // nothing waits: where it is typed, focused or not
    PumpMessages();
    EXPECT_EQ(ReceivedOf(WM_KEYDOWN).size(), 1u);
    EXPECT_EQ(ReceivedOf(WM_KEYDOWN).at(0).window, typedAt);
}
