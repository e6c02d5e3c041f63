// Message boxes: every button set and icon answered through the scripted user, the owner
// disabled meanwhile, the nested loop, Esc, the quit message, and unscripted boxes.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "owner_window.h"
#include "platform/dialog.h"
#include "platform/testing.h"
#include "platform/window.h"

// Runs modal message boxes without a person at the screen. A ScriptedUser holds the expected text,
// caption, style and answer, and MessageBox is answered from it while its nested loop runs, so the
// script must be in place before the call. A box that differs from the script, or an expectation
// never met, is reported as a test failure. Tests of those reports wrap the code in
// EXPECT_NONFATAL_FAILURE and look for part of the message.
TEST(MessageBox, AnswersEachButtonSetAndIcon)
{
    struct Case {
        UINT style;
        int answer;
    };
    const Case cases[] = {
        {MB_YESNOCANCEL | MB_ICONQUESTION, IDYES},    {MB_YESNOCANCEL | MB_ICONQUESTION, IDNO},
        {MB_YESNOCANCEL | MB_ICONQUESTION, IDCANCEL}, {MB_YESNO | MB_ICONQUESTION, IDNO},
        {MB_OK | MB_ICONEXCLAMATION, IDOK},           {MB_OKCANCEL | MB_ICONINFORMATION, IDCANCEL},
        {MB_RETRYCANCEL | MB_ICONSTOP, IDRETRY},      {MB_OK | MB_ICONSTOP, IDOK},
        {MB_ABORTRETRYIGNORE, IDIGNORE},
    };
    OwnerWindow owner;
    for (const Case& c : cases) {
        // A new user for each row keeps Seen() at one entry and lets a leftover expectation fail
        // in its own row.
        ScriptedUser user;
        user.ExpectMessageBox("Line one\nLine two", "Quillmap", c.style, c.answer);
        EXPECT_EQ(MessageBox(owner.hwnd, "Line one\nLine two", "Quillmap", c.style), c.answer)
            << "style " << c.style;
        EXPECT_EQ(user.Pending(), 0);
        ASSERT_EQ(user.Seen().size(), 1u);
        EXPECT_EQ(user.Seen()[0].style, c.style);
        EXPECT_TRUE(IsWindowEnabled(owner.hwnd));
    }
}

TEST(MessageBox, OwnerIsDisabledWhileTheNestedLoopDispatches)
{
    OwnerWindow owner;
    ScriptedUser user;
    user.ExpectMessageBox("Save current drawing?", "Quillmap", MB_YESNOCANCEL | MB_ICONQUESTION, IDNO);
    // The test runs no loop of its own, so this message can only be dispatched by the loop inside
    // MessageBox. One probe therefore proves that the loop ran, and the flag it recorded shows the
    // owner disabled at that moment.
    PostMessage(owner.hwnd, kProbeMessage, 0, 0);
    EXPECT_EQ(MessageBox(owner.hwnd, "Save current drawing?", "Quillmap", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(OwnerWindow::probes, 1);
    EXPECT_FALSE(OwnerWindow::enabledAtProbe);
    EXPECT_TRUE(IsWindowEnabled(owner.hwnd));
}

TEST(MessageBox, EscapeAnswersCancelOrOkAndIsIgnoredOnYesNo)
{
    OwnerWindow owner;
    {
        ScriptedUser user;
        // Esc answers Cancel where the box has that button. A box with OK alone answers IDOK, and
        // Yes/No has no button that Esc could stand for.
        user.ExpectMessageBox("q", "c", MB_YESNOCANCEL, kPressEscape);
        EXPECT_EQ(MessageBox(owner.hwnd, "q", "c", MB_YESNOCANCEL), IDCANCEL);
    }
    {
        ScriptedUser user;
        user.ExpectMessageBox("q", "c", MB_OK, kPressEscape);
        EXPECT_EQ(MessageBox(owner.hwnd, "q", "c", MB_OK), IDOK);
    }
    int answer = 0;
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUser user;
            user.ExpectMessageBox("q", "c", MB_YESNO, kPressEscape);
            answer = MessageBox(owner.hwnd, "q", "c", MB_YESNO);
        },
        "stayed open");
    EXPECT_EQ(answer, IDNO);   // dismissed by the harness, not by Esc
}

TEST(MessageBox, UnscriptedOrDifferentBoxesFailAndAreDismissed)
{
    // No button has the value -1, so a call that never assigned the answer would show.
    int answer = -1;
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUser user;
            answer = MessageBox(nullptr, "Surprise", "Quillmap", MB_YESNOCANCEL | MB_ICONQUESTION);
        },
        "\"Surprise\", caption \"Quillmap\", style 0x0023");
    EXPECT_EQ(answer, IDCANCEL);
    // The macro accepts exactly one failure, so a box that does not match its script must not also
    // leave the expectation reported as never shown.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUser user;
            user.ExpectMessageBox("Other text", "Quillmap", MB_OK, IDOK);
            answer = MessageBox(nullptr, "Some text", "Quillmap", MB_OK);
        },
        "Some text");
    // Text and caption agree and only the icon differs. The message gives the style of the box
    // shown: MB_ICONSTOP is 0x0010 and MB_OK adds 0.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUser user;
            user.ExpectMessageBox("Same", "Quillmap", MB_OK | MB_ICONEXCLAMATION, IDOK);
            answer = MessageBox(nullptr, "Same", "Quillmap", MB_OK | MB_ICONSTOP);
        },
        "style 0x0010");
    EXPECT_NONFATAL_FAILURE(MessageBox(nullptr, "Nobody", "here", MB_OK), "no scripted user");
}

TEST(MessageBox, UnmetExpectationsFailTheTest)
{
    // The user goes out of scope inside the macro's block, so the failure raised at its end is
    // still caught there.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUser user;
            user.ExpectMessageBox("Never", "Quillmap", MB_OK, IDOK);
        },
        "\"Never\" was never shown");
}

TEST(MessageBox, QuitMessageEndsTheBoxAndIsPostedAgain)
{
    ScriptedUser user;
    user.ExpectMessageBox("q", "c", MB_OK, IDOK);
    // The quit message is already waiting when the box opens. MessageBox returns 0, which is no
    // button's value, and posts the message again so that the outer GetMessage still ends with
    // exit code 3.
    PostQuitMessage(3);
    EXPECT_EQ(MessageBox(nullptr, "q", "c", MB_OK), 0);
    MSG message;
    EXPECT_FALSE(GetMessage(&message, nullptr, 0, 0));
    EXPECT_EQ(message.wParam, 3);
}

TEST(MessageBox, UnknownButtonSetIsNotShown)
{
    ScriptedUser user;
    // The low bits name no known button set, so the call returns 0 without showing a box. The user
    // therefore sees nothing and has no unscripted box to report.
    EXPECT_EQ(MessageBox(nullptr, "q", "c", 0x000E), 0);
    EXPECT_TRUE(user.Seen().empty());
}
