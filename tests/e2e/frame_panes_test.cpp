// The status and prompt panes on the real frame, and numbers in the [intl] form.
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/number_format.h"
#include "app/prompt_pane.h"
#include "app/status_pane.h"
#include "db/storage_arena.h"
#include "frame_session.h"
#include "geom/view.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "res/qmap_commands.h"

namespace {

// Runs the real frame through FrameSession and compares what the two panes measure, paint and
// write with expected values. Layout and border checks read window rectangles and pixels, while
// text checks collect the TextOut calls made during one action. Number formats are tested by
// writing an [intl] section and telling the frame about it, after which the formatting functions
// are called directly. Field and StatusTexts yield the same kind of padded text, so a pane's
// output can be compared with a directly formatted value.
class Panes : public FrameSession {
protected:
    void WriteIntl(const std::string& lines)
    {
        // The stream is a temporary, so the file is closed and complete before the next statement
        // sends the message. Each call replaces the whole file: a key left out of a later call is
        // gone, not kept.
        std::ofstream(TempPath("windows/WIN.INI")) << "[intl]\n" << lines;
        SendMessage(window_, WM_WININICHANGE, 0, 0);
    }

    // Where a pane stands in the frame's client area, and its size.
    RECT PanePlace(HWND pane) const
    {
        RECT r;
        GetWindowRect(pane, &r);
        // GetWindowRect answers in screen coordinates. Only the top left corner is converted; the
        // size is then added, since moving the origin does not change it.
        POINT topLeft{r.left, r.top};
        ScreenToClient(window_, &topLeft);
        return RECT{topLeft.x, topLeft.y, topLeft.x + r.right - r.left, topLeft.y + r.bottom - r.top};
    }

    // The texts the status pane's context wrote while `act` ran.
    template <typename Act>
    std::vector<std::string> StatusTexts(Act act)
    {
        DeviceTrace trace(nullptr);
        act();
        std::vector<std::string> texts;
        for (const GdiCall& call : trace.Calls(GdiOp::TextOut))
            texts.push_back(call.text);
        return texts;
    }
};

// Formats into a buffer with one extra byte for the closing null. The results expected in these
// tests are 12 characters long, padded on the left.
std::string Field(double value)
{
    char field[kStatusFieldWidth + 1];
    FormatCoordinateField(value, field);
    return field;
}

TEST_F(Panes, LayoutOfA640By400ClientArea)
{
    ResizeClient(640, 400);
    RECT client;
    GetClientRect(window_, &client);
    ASSERT_EQ(client.right, 640);
    ASSERT_EQ(client.bottom, 400);
    HDC dc = GetDC(PromptPane());
    // Text metrics describe the font selected at that moment, so the fixed font must be selected
    // before they are read.
    SelectObject(dc, GetStockObject(SYSTEM_FIXED_FONT));
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    ReleaseDC(PromptPane(), dc);
    const int h = metrics.tmHeight;
    const int w = metrics.tmMaxCharWidth;
    ASSERT_GT(h, 0);
    ASSERT_GT(w, 0);
    const RECT prompt = PanePlace(PromptPane());
    EXPECT_EQ(prompt.left, 0);
    // The prompt pane is three text rows high across the full width, and the status pane is 14
    // character widths wide and ends where the prompt begins. With h = 16 and w = 8 the prompt
    // starts at 352, the status pane at 528, and the drawing area is 528 by 352.
    EXPECT_EQ(prompt.top, 400 - 3 * h);
    EXPECT_EQ(prompt.right, 640);
    EXPECT_EQ(prompt.bottom, 400);
    const RECT status = PanePlace(StatusPane());
    EXPECT_EQ(status.left, 640 - 14 * w);
    EXPECT_EQ(status.top, 0);
    EXPECT_EQ(status.right, 640);
    EXPECT_EQ(status.bottom, 400 - 3 * h);
    EXPECT_EQ(GetAreaWidth(), 640 - 14 * w);
    EXPECT_EQ(GetAreaHeight(), 400 - 3 * h);
    // Both panes are cyan inside their black border, on all four sides.
    for (HWND pane : {StatusPane(), PromptPane()}) {
        const WindowPixels pixels = ReadWindowPixels(pane);
        ASSERT_GT(pixels.width, 2);
        ASSERT_GT(pixels.height, 2);
        const int right = pixels.width - 1;
        const int bottom = pixels.height - 1;
        EXPECT_EQ(pixels.At(0, 0), RGB(0, 0, 0));
        EXPECT_EQ(pixels.At(right, bottom / 2), RGB(0, 0, 0));
        EXPECT_EQ(pixels.At(right / 2, bottom), RGB(0, 0, 0));
        // The pixel diagonally inside the bottom right corner is already cyan, so the border there
        // is one pixel thick.
        EXPECT_EQ(pixels.At(right - 1, bottom - 1), RGB(0, 255, 255));
    }
}

TEST_F(Panes, StartUpPromptShowsTheBanner)
{
    EXPECT_STREQ(PromptLine(1), "Quillmap - two-dimensional drafting");
    EXPECT_STRNE(PromptLine(2), "");
    EXPECT_STRNE(PromptLine(3), "");
}

TEST_F(Panes, PromptLinesKeepEightyCharacters)
{
    const std::string longText(100, 'x');
    SetPromptLine(2, longText.c_str());
    EXPECT_EQ(std::string(PromptLine(2)), std::string(80, 'x'));
    ClearPrompt();
    EXPECT_STREQ(PromptLine(1), "");
}

TEST_F(Panes, CoordinateFieldsWithThreeDecimals)
{
    EXPECT_EQ(Field(-12.5), "     -12.500");
    EXPECT_EQ(Field(9999999.999), " 9999999.999");
    EXPECT_EQ(Field(-9999999.999), "-9999999.999");
    // The limit applies to the value before rounding: 10000000.0 is refused although its text
    // would fit, while 9999999.9999 below is accepted and rounds to that very number.
    EXPECT_EQ(Field(10000000.0), "OUT OF RANGE");
    EXPECT_EQ(Field(-1e300), "OUT OF RANGE");
    // Just below the limit the rounding carries into an eighth digit: one decimal goes.
    EXPECT_EQ(Field(-9999999.9999), "-10000000.00");
    // Without a minus sign the carried number takes exactly 12 characters, so all three decimals
    // stay.
    EXPECT_EQ(Field(9999999.9999), "10000000.000");
}

TEST_F(Panes, StatusPaneShowsThePointerPositionAndTheValues)
{
    const auto texts = StatusTexts([] { ShowPointerPosition(-12.5, 10000000.0); });
    // Two coordinates come first, then the three values.
    ASSERT_GE(texts.size(), 5u);
    EXPECT_EQ(texts[0], "     -12.500");
    EXPECT_EQ(texts[1], "OUT OF RANGE");
    EXPECT_EQ(texts[3], "        NONE");
    EXPECT_EQ(texts[4], "    0");
    // A repaint leaves the position rows empty: only labels and the three values.
    const auto repaint = StatusTexts([] { DrawStatusPane(); });
    EXPECT_EQ(repaint.size(), 8u);
    EXPECT_EQ(repaint[0], "X:");
}

TEST_F(Panes, MemoryRowShowsTheRoomLeftInTheArenaFallingAsTheDrawingGrows)
{
    // The first text DrawStatusValues writes is the memory number. at(0) throws if nothing was
    // written, which fails the test instead of reading past the end.
    const auto memoryShown = [&] { return std::stoul(StatusTexts([] { DrawStatusValues(); }).at(0)); };
    const unsigned long before = memoryShown();
    // The default arena of 100 blocks of 51200 bytes is less than any machine running this has.
    EXPECT_EQ(before, StorageArena::Instance().FreeBytes());
    EXPECT_LT(before, 100ul * 51200);
    // Between 5017600 and 5120000 bytes are free, so start-up has used something, but less than
    // two blocks' worth.
    EXPECT_GT(before, 98ul * 51200);
    Choose(Command::Line);
    Click(kP1);
    MoveTo(kP2);
    Click(kP2);
    // Without a stored element the memory comparison below would say nothing about drawing growth.
    ASSERT_EQ(MainElements().size(), 1u);
    EXPECT_LT(memoryShown(), before);
    EXPECT_EQ(memoryShown(), StorageArena::Instance().FreeBytes());
}

TEST_F(Panes, PointerOverAPaneStillReachesTheFrame)
{
    // The panes take no pointer input: moving over them shows the position, and a click there
    // reaches the running command like any other.
    ResizeClient(640, 400);
    const POINT overPrompt{200, 390};
    const POINT overStatus{600, 100};
    const auto texts = StatusTexts([&] { MoveTo(overStatus); });
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], Field(DrawingX(overStatus)));
    Choose(300);   // Line
    MoveTo(overPrompt);
    Click(overPrompt);
    // The prompt asks for the second point only because the click over the pane was taken as the
    // first.
    EXPECT_STREQ(PromptLine(1), "Select second point");
}

TEST_F(Panes, CommaAndTwoDigitsFromWinIni)
{
    WriteIntl("sDecimal=,\niDigits=2\n");
    char text[32];
    ASSERT_EQ(FormatReal(1.5, text, sizeof text), 1);
    EXPECT_STREQ(text, "1,50");
    for (const char* typed : {"1,5", "1.5", " 1,5abc"}) {
        char buffer[16];
        std::strcpy(buffer, typed);
        double value = 0;
        EXPECT_EQ(ParseReal(buffer, value), 1) << typed;
        EXPECT_EQ(value, 1.5) << typed;
    }
    // Infinities and not-a-number are no usable value either.
    for (const char* notANumber : {"abc", "inf", "-infinity", "nan", "1e999"}) {
        char buffer[16];
        std::strcpy(buffer, notANumber);
        // A refused text must leave the caller's variable alone, so it starts at a value none of
        // the inputs could produce.
        double kept = 7;
        EXPECT_EQ(ParseReal(buffer, kept), 0) << notANumber;
        EXPECT_EQ(kept, 7) << notANumber;
    }
    EXPECT_EQ(Field(-12.5), "      -12,50");
}

TEST_F(Panes, EmptyDecimalSeparatorMeansPoint)
{
    WriteIntl("sDecimal=\n");
    EXPECT_EQ(DecimalChar(), '.');
    char text[32];
    FormatReal(2.25, text, sizeof text);
    EXPECT_STREQ(text, "2.250");
}

TEST_F(Panes, ManyDigitsNeverOverflowTheField)
{
    WriteIntl("iDigits=12\n");
    // Twelve decimals would need 14 characters here, so they are cut to what the field holds: ten
    // for 0.5, nine once -9.25 adds a sign.
    EXPECT_EQ(Field(0.5), "0.5000000000");
    EXPECT_EQ(Field(-9.25), "-9.250000000");
    // The limit shrinks as decimals grow: 10.0 is refused here, whereas three decimals allow
    // 9999999.999.
    EXPECT_EQ(Field(10.0), "OUT OF RANGE");
    WriteIntl("iDigits=-3\n");
    // A negative count acts as no decimals, and the separator goes with them.
    EXPECT_EQ(Field(12.5), "          12");
}

}  // namespace
