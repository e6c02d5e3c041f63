// What programs use to find and talk to each other's windows: global atoms, broadcasts,
// FindWindow, window words, the creation parameter, and windows of another task answering
// while their peer waits.
#include <gtest/gtest.h>

#include <string>

#include "platform/kernel.h"
#include "platform/other_task.h"
#include "platform/window.h"
#include "tests/platform/window_fixture.h"

TEST(Atoms, AreSharedByNameAndGoWithTheirLastDeletion)
{
    const ATOM atom = GlobalAddAtom("PROGMAN");
    ASSERT_GE(atom, 0xC000);
    EXPECT_EQ(GlobalAddAtom("progman"), atom);   // letter case does not matter
    char name[16];
    EXPECT_EQ(GlobalGetAtomName(atom, name, sizeof name), 7u);
    EXPECT_STREQ(name, "PROGMAN");
    EXPECT_EQ(GlobalGetAtomName(atom, name, 4), 3u);
    EXPECT_STREQ(name, "PRO");
    EXPECT_EQ(GlobalDeleteAtom(atom), 0);
    EXPECT_EQ(GlobalFindAtom("PROGMAN"), atom);   // added twice, deleted once
    EXPECT_EQ(GlobalDeleteAtom(atom), 0);
    EXPECT_EQ(GlobalFindAtom("PROGMAN"), 0);
    EXPECT_EQ(GlobalDeleteAtom(atom), atom);      // no longer an atom
    EXPECT_EQ(GlobalGetAtomName(atom, name, sizeof name), 0u);
    EXPECT_EQ(GlobalAddAtom(""), 0);
    EXPECT_EQ(GlobalAddAtom(std::string(256, 'a').c_str()), 0);
}

TEST(WindowPeers, BroadcastReachesEveryTopLevelWindowAndNoChild)
{
    HWND first = CreateRecorder("First");
    HWND second = CreateRecorder("Second");
    HWND child = CreateRecorderChild(first, 5, 10, 10);
    ReceivedMessages().clear();
    constexpr UINT kProbe = WM_USER + 7;
    SendMessage(HWND_BROADCAST, kProbe, 1, 2);
    const auto got = ReceivedOf(kProbe);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].window, first);
    EXPECT_EQ(got[1].window, second);
    PostMessage(HWND_BROADCAST, kProbe, 3, 4);
    MSG msg;
    int posted = 0;
    while (PeekMessage(&msg, nullptr, kProbe, kProbe, PM_REMOVE))
        posted += msg.hwnd != child;
    EXPECT_EQ(posted, 2);
    EXPECT_EQ(FindWindow(kRecorderClass, "Second"), second);
    EXPECT_EQ(FindWindow("recorder", nullptr), first);
    EXPECT_EQ(FindWindow(nullptr, "Nobody"), nullptr);
}

namespace {

void* createParam = nullptr;

LRESULT WordsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE)
        createParam = static_cast<const CREATESTRUCT*>(MessagePointer(lParam))->lpCreateParams;
    // Answers what it is sent by posting back, so only its own task's turn gives the answer.
    if (message == WM_USER)
        PostMessage(WindowFromHandleNumber(wParam), WM_USER + 1, 0, 42);
    return DefWindowProc(window, message, wParam, lParam);
}

HWND CreateWordsWindow(void* param)
{
    static const bool registered = [] {
        WNDCLASS windowClass;
        windowClass.lpfnWndProc = WordsProc;
        windowClass.cbWndExtra = 4;
        windowClass.lpszClassName = "Words";
        return RegisterClass(&windowClass) != 0;
    }();
    EXPECT_TRUE(registered);
    return CreateWindow("Words", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, param);
}

}  // namespace

TEST(WindowPeers, WindowWordsLieWithinTheClassesExtraBytes)
{
    int marker = 0;
    HWND window = CreateWordsWindow(&marker);
    EXPECT_EQ(createParam, &marker);
    EXPECT_EQ(GetWindowWord(window, 0), 0);
    EXPECT_EQ(SetWindowWord(window, 2, 0xBEEF), 0);
    EXPECT_EQ(SetWindowWord(window, 2, 0x1234), 0xBEEF);
    EXPECT_EQ(GetWindowWord(window, 2), 0x1234);
    EXPECT_EQ(SetWindowWord(window, 3, 1), 0);   // would run past the four bytes
    EXPECT_EQ(GetWindowWord(window, 3), 0);
    EXPECT_EQ(GetWindowWord(CreateRecorder(), 0), 0);   // a class without extra bytes
}

TEST(WindowPeers, AnotherTasksWindowAnswersWhileItsPeerWaitsForOneMessage)
{
    HWND peer = CreateWordsWindow(nullptr);
    HWND self = CreateRecorder();
    MarkAsOtherTask(peer);
    PostMessage(peer, WM_USER, WindowHandleNumber(self), 0);
    MSG msg;
    ASSERT_GT(GetMessage(&msg, self, WM_USER + 1, WM_USER + 1), 0);
    EXPECT_EQ(msg.lParam, 42);
}
