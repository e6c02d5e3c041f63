// Whole-program sessions of point entry: the keyboard cursor, the coordinate box and the
// one-value box.
#include <string>

#include "app/drawing_commands.h"
#include "app/frame_state.h"
#include "app/keyboard_cursor.h"
#include "app/modes.h"
#include "app/prompt_pane.h"
#include "app/value_input.h"
#include "db/point_element.h"
#include "frame_session.h"
#include "platform/dialog.h"
#include "platform/testing_kernel.h"
#include "platform/window.h"
#include "res/qmap_commands.h"

namespace {

using PointEntry = FrameSession;

// HandleCursorKey reports both keys as used although neither does its usual work: with the pointer
// outside the client area, Enter doesn't click and the arrow doesn't step from where the pointer
// was.
TEST_F(PointEntry, AKeyWithThePointerOutsideOnlyCentresIt)
{
    RECT client;
    GetClientRect(window_, &client);
    const POINT topLeft = OnScreen(POINT{0, 0});
    const POINT bottomRight = OnScreen(POINT{client.right, client.bottom});
    Choose(Command::Line);
    for (WORD key : {WORD(VK_RETURN), WORD(VK_RIGHT)}) {
        // Placed afresh for each key, because the previous pass left the pointer at the centre,
        // where the next key would act normally.
        SetCursorPos(bottomRight.x, bottomRight.y);   // the right and bottom edges lie outside
        EXPECT_TRUE(HandleCursorKey(window_, key));
        Pump();
        const POINT pointer = PointerOnScreen();
        EXPECT_EQ(pointer.x, (topLeft.x + bottomRight.x) / 2);
        EXPECT_EQ(pointer.y, (topLeft.y + bottomRight.y) / 2);
    }
    EXPECT_STREQ(PromptLine(1), "Select first end point of line") << "Enter clicked nothing";
}

// The last move the window saw was to kP1, inside the client area, while the pointer itself is now
// above it. A handler that trusted the remembered place would let Enter take kP1 as the first
// point and advance the prompt.
TEST_F(PointEntry, KeysStartFromTheRealPointerNotTheLastMoveTheWindowSaw)
{
    RECT client;
    GetClientRect(window_, &client);
    const POINT centre = OnScreen(POINT{client.right / 2, client.bottom / 2});
    Choose(Command::Line);
    for (WORD key : {WORD(VK_RETURN), WORD(VK_DOWN)}) {
        MoveTo(kP1);
        UserMovesPointerAway(OnScreen(POINT{kP1.x, -5}));   // onto the menu bar
        PressKey(key);
        EXPECT_EQ(PointerOnScreen().x, centre.x);
        EXPECT_EQ(PointerOnScreen().y, centre.y);
        EXPECT_STREQ(PromptLine(1), "Select first end point of line") << "no point was taken";
    }
    PressKey(VK_RETURN);   // from the centre now
    EXPECT_STREQ(PromptLine(1), "Select second point");
}

TEST_F(PointEntry, ArrowStepsThatWouldLeaveTheClientAreaAreIgnored)
{
    RECT client;
    GetClientRect(window_, &client);
    // Three pixels from the right edge is less than one step of 5, so a step right would end at
    // client.right + 2 and is dropped whole, not shortened to reach the edge.
    const POINT nearRight = OnScreen(POINT{client.right - 3, 200});
    SetCursorPos(nearRight.x, nearRight.y);
    EXPECT_TRUE(HandleCursorKey(window_, VK_RIGHT));
    EXPECT_EQ(PointerOnScreen().x, nearRight.x);
    // The keys build on each other: left goes to client.right - 8, then up takes y from 200 to
    // 195.
    EXPECT_TRUE(HandleCursorKey(window_, VK_LEFT));
    EXPECT_EQ(PointerOnScreen().x, nearRight.x - 5);
    EXPECT_TRUE(HandleCursorKey(window_, VK_UP));
    EXPECT_EQ(PointerOnScreen().y, nearRight.y - 5);
    EXPECT_FALSE(HandleCursorKey(window_, 'G')) << "other keys go on to the key sequence";
}

TEST_F(PointEntry, ArrowsMoveThePointerAndEnterClicks)
{
    Choose(Command::Point);
    const POINT start = OnScreen(kP1);
    SetCursorPos(start.x, start.y);
    Pump();
    PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    const auto elements = MainElements();
    ASSERT_EQ(elements.size(), 1u);
    // Client y grows downwards, so one press of the down arrow adds 5 pixels to kP1.y before the
    // conversion to drawing units; x must stay that of kP1.
    EXPECT_DOUBLE_EQ(elements[0]->origin.GetX(), DrawingX(POINT{kP1.x, kP1.y + 5}));
    EXPECT_DOUBLE_EQ(elements[0]->origin.GetY(), DrawingY(POINT{kP1.x, kP1.y + 5}));
}

TEST_F(PointEntry, EnterRightAfterEnterInLineIsIgnored)
{
    Choose(Command::Line);
    const POINT at = OnScreen(kP1);
    SetCursorPos(at.x, at.y);
    Pump();   // the pointer's own movement arrives before the keys
    PressKey(VK_RETURN);
    EXPECT_STREQ(PromptLine(1), "Select second point");
    // A second Enter at the same place would make a line of no length; no box may appear.
    PressKey(VK_RETURN);
    // Neither a line nor a change of mode may follow: the command goes on waiting for its second
    // point.
    EXPECT_TRUE(MainElements().empty());
    EXPECT_EQ(CurrentMode(), LineMode);
}

TEST_F(PointEntry, CancelInTheCoordinateBoxKeepsTheBandAndEndEndsTheCommand)
{
    // Two pictures serve as baselines: this one from before the command, to which the screen must
    // return at the end, and withBand, which must survive a cancelled box.
    const auto untouched = Pixels();
    Choose(Command::Line);
    Click(kP1);
    MoveTo(kP2);
    const auto withBand = Pixels();

    // The answer is scripted before the right click, because the box opens and closes while that
    // click is being handled.
    user_.ExpectDialog("LOC_DLG").Click(IDCANCEL);
    RightClick();
    EXPECT_EQ(CurrentMode(), LineMode);
    EXPECT_STREQ(PromptLine(1), "Select second point");
    EXPECT_EQ(ChangedPixels(withBand), 0);

    // Button 103 ends the whole command, whereas IDCANCEL above only closes the box.
    user_.ExpectDialog("LOC_DLG").Click(103);
    RightClick();
    EXPECT_EQ(CurrentMode(), nullptr);
    for (int line = 1; line <= 3; ++line)
        EXPECT_STREQ(PromptLine(line), "");
    EXPECT_EQ(ChangedPixels(untouched), 0);
    EXPECT_TRUE(MainElements().empty());
}

// A resize while the coordinate box is open ends the command; the point typed there then
// starts nothing, and the next Line begins afresh.
TEST_F(PointEntry, APointTypedAfterAResizeEndedTheCommandIsDropped)
{
    Choose(Command::Line);
    user_.ExpectDialog("LOC_DLG")
        .Inspect([&](HWND) { SendMessage(window_, WM_SIZE, SIZE_RESTORED, MAKELPARAM(600, 440)); })
        .Type(101, "1").Type(102, "1").Click(IDOK);
    RightClick();
    EXPECT_EQ(CurrentMode(), nullptr);
    EXPECT_STREQ(PromptLine(1), "");

    // Had the typed point (1, 1) been kept as a first point, the click at kP1 would finish a line
    // starting there; the origin at kP1 shows that it was not.
    Choose(Command::Line);
    Click(kP1);
    MoveTo(kP2);
    Click(kP2);
    const auto elements = MainElements();
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_DOUBLE_EQ(elements[0]->origin.GetX(), DrawingX(kP1));
    EXPECT_DOUBLE_EQ(elements[0]->origin.GetY(), DrawingY(kP1));
}

TEST_F(PointEntry, TypedSecondPointCompletesALineWithoutMovement)
{
    Choose(Command::Line);
    Click(kP1);
    // No MoveTo comes between the click and the typed point, so the line has to be finished from
    // the typed values alone.
    ExpectTypedPoint("2.5", "-1");
    RightClick();
    const auto elements = MainElements();
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_DOUBLE_EQ(elements[0]->origin.GetX(), DrawingX(kP1));
}

TEST_F(PointEntry, TheCoordinateBoxOpensAtZeroEveryTime)
{
    Choose(Command::Point);
    std::string x;
    std::string y;
    user_.ExpectDialog("LOC_DLG").ReadText(101, &x).ReadText(102, &y).Type(101, "3")
        .Type(102, "4").Click(IDOK);
    RightClick();
    EXPECT_EQ(x, "0.000");
    EXPECT_EQ(y, "0.000");
    // Point is still active after the accepted 3 and 4, so another right click opens the box again
    // without choosing the command anew.
    user_.ExpectDialog("LOC_DLG").ReadText(101, &x).ReadText(102, &y).Click(IDCANCEL);
    RightClick();
    EXPECT_EQ(x, "0.000") << "not the last values";
    EXPECT_EQ(y, "0.000");
}

// Both boxes open with the value selected: the first key typed replaces it.
TEST_F(PointEntry, TypingIntoABoxReplacesTheValueItOpenedWith)
{
    const auto typeKey = [](int field, WORD key) {
        // The field and key are captured by copy, since the returned function runs later, when
        // typeKey's parameters are gone.
        return [=](HWND dialog) { UserPressesKey(GetDlgItem(dialog, field), key); };
    };
    Choose(Command::Point);
    std::string x;
    user_.ExpectDialog("LOC_DLG").Inspect(typeKey(101, '5')).ReadText(101, &x).Click(IDCANCEL);
    RightClick();
    EXPECT_EQ(x, "5");
    user_.ExpectDialog("Enter cursor increment:").Inspect(typeKey(102, '9')).Click(IDOK);
    Choose(Command::CursorIncrement);
    // Without the selection, the 9 would join the digits already there instead of being the whole
    // value.
    EXPECT_EQ(CursorIncrement(), 9);
}

TEST_F(PointEntry, AFieldWithoutANumberKeepsTheBoxOpenAndSaysWhich)
{
    Choose(Command::Point);
    // One right click runs the whole chain: box, warning, box, warning, box. The X typed in the
    // second round is not typed again in the third, so the point (3, -4) also shows that the
    // reopened box keeps the good field.
    user_.ExpectDialog("LOC_DLG").Type(101, "three").Type(102, "4").Click(IDOK);
    ExpectWarning(user_, "The X-coordinate is not a number.");
    bool xFocused = false;
    user_.ExpectDialog("LOC_DLG")
        .Inspect([&](HWND dialog) { xFocused = GetFocus() == GetDlgItem(dialog, 101); })
        .Type(101, "3").Type(102, "inf").Click(IDOK);
    ExpectWarning(user_, "The Y-coordinate is not a number.");
    user_.ExpectDialog("LOC_DLG").Type(102, "-4").Click(IDOK);
    RightClick();

    EXPECT_TRUE(xFocused);
    const auto elements = MainElements();
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0]->origin, WorldPoint(3, -4));
}

// An answer of 0 goes with an untouched value, so a caller can go on using its variable after a
// refusal.
struct IntegerCase {
    const char* typed;
    int answer;    // of InputInteger
    int value;     // afterwards, from 7
};
// Leading blanks and trailing text are accepted, but 40000 exceeds 32767, the largest signed
// 16-bit number, and is refused rather than wrapped to -25536.
constexpr IntegerCase kIntegerCases[] = {
    {"12abc",  1, 12},
    {" -3",    1, -3},
    {"abc",    0, 7},
    {"",       0, 7},
    {"40000",  0, 7},   // beyond 16 bits
};

TEST_F(PointEntry, InputIntegerReadsALeadingWholeNumberOrKeepsTheValue)
{
    for (const IntegerCase& row : kIntegerCases) {
        // Reset for each row, so that a number accepted earlier can't pass for the value kept by a
        // refused one.
        int value = 7;
        std::string shown;
        user_.ExpectDialog("Enter cursor increment:").ReadText(102, &shown).Type(102, row.typed)
            .Click(IDOK);
        EXPECT_EQ(InputInteger(window_, "Enter cursor increment:", value), row.answer) << row.typed;
        EXPECT_EQ(value, row.value) << row.typed;
        EXPECT_EQ(shown, "7");
    }
    int value = 7;
    // The typed 99 is a valid number, so only the Cancel button can account for the 0.
    user_.ExpectDialog("Enter cursor increment:").Type(102, "99").Click(IDCANCEL);
    EXPECT_EQ(InputInteger(window_, "Enter cursor increment:", value), 0);
    EXPECT_EQ(value, 7);
}

TEST_F(PointEntry, InputRealShowsTheValueAndRefusesWhatIsNoNumber)
{
    double value = 1.5;
    std::string shown;
    user_.ExpectDialog("Enter line width:").ReadText(102, &shown).Type(102, "2.25").PressEnter();
    EXPECT_EQ(InputReal(window_, "Enter line width:", value), 1);
    EXPECT_EQ(shown, "1.500");
    EXPECT_DOUBLE_EQ(value, 2.25);
    // "nan" is text that the standard conversion functions do accept as a floating-point value, so
    // it needs a refusal of its own. The value to keep is now the 2.25 accepted above.
    for (const char* typed : {"wide", "nan"}) {
        user_.ExpectDialog("Enter line width:").Type(102, typed).Click(IDOK);
        EXPECT_EQ(InputReal(window_, "Enter line width:", value), 0) << typed;
        EXPECT_DOUBLE_EQ(value, 2.25);
    }
}

TEST_F(PointEntry, TheValueBoxIsNotShownWhenItsMemoryIsRefused)
{
    char text[kInputTextLength + 1] = "kept";
    // Counted before either failure, so that a block left behind by one of the two calls shows up
    // in the comparison at the end.
    const long blocksBefore = kernel_testing::LiveGlobalBlocks();
    kernel_testing::FailGlobalAllocAt(1);
    EXPECT_EQ(InputText(window_, "Name:", text, sizeof text), 0);
    // Here the allocation succeeds and the lock fails, so a block exists that InputText must free
    // before it returns 0.
    kernel_testing::FailGlobalLockAt(1);
    EXPECT_EQ(InputText(window_, "Name:", text, sizeof text), 0);
    kernel_testing::ResetKernelFaults();
    EXPECT_STREQ(text, "kept");
    EXPECT_EQ(kernel_testing::LiveGlobalBlocks(), blocksBefore) << "the template's block is freed";
}

TEST_F(PointEntry, TheValueBoxRefusesTooLongAPromptOrTextWithoutShowingAnything)
{
    const std::string longest(128, 'p');
    const std::string tooLong(129, 'p');
    // Two more than kInputTextLength leaves room for a text one character too long and its
    // terminator.
    char text[kInputTextLength + 2] = "kept";
    EXPECT_EQ(InputText(window_, tooLong.c_str(), text, sizeof text), 0);
    // std::string::copy writes no terminator, hence the separate assignment that follows.
    std::string(tooLong).copy(text, tooLong.size());
    text[tooLong.size()] = '\0';
    EXPECT_EQ(InputText(window_, "Name:", text, sizeof text), 0);

    // The longest prompt and text still fit the template; what the user typed comes back.
    text[128] = '\0';
    // Ending the text at index 128 leaves 128 characters, one fewer than the length just refused,
    // so both arguments now sit exactly on the limit.
    user_.ExpectDialog(longest).Type(102, "done").Click(IDOK);
    EXPECT_EQ(InputText(window_, longest.c_str(), text, sizeof text), 1);
    EXPECT_STREQ(text, "done");
}

}  // namespace
