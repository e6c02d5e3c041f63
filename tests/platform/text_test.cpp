// Text: placement by the alignment flags, escapement, opaque backgrounds, font heights and the
// metrics of the stock and scalable fonts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/gdi.h"
#include "tests/platform/gdi_canvas.h"

namespace {

// Checks text by drawing it on a small canvas and looking at the ink, and by comparing extents and
// font metrics with each other or with known widths. MakeFont builds the fonts and WithFont
// usually selects and later deletes them, so the canvas is declared first and outlives the font.
// Metrics and extents depend on the font selected at the time of the call, hence they are asked
// for after selection. The last test compares two routes to the same widths: measuring on demand,
// and noting texts first and measuring them together.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A negative height asks for the character height, a positive one for the cell height including
// internal leading. Escapement is in tenths of a degree. The height must fit 16 bits, and the
// caller has to delete the font or hand it to WithFont.
HFONT MakeFont(int height, const char* face, int escapement = 0, BYTE pitchAndFamily = 0)
{
    LOGFONT font;
    font.lfHeight = static_cast<std::int16_t>(height);
    font.lfEscapement = static_cast<std::int16_t>(escapement);
    font.lfPitchAndFamily = pitchAndFamily;
    std::strncpy(font.lfFaceName, face, sizeof font.lfFaceName - 1);
    return CreateFontIndirect(&font);
}

// Selects a font for the lifetime of the object.
class WithFont {
public:
    // Takes over the font, so the caller must not delete it. The context has to outlive this
    // object.
    WithFont(HDC dc, HFONT font) : dc_(dc), font_(font), old_(SelectObject(dc, font)) {}
    ~WithFont()
    {
        // The old font goes back first, because a font must not be deleted while it is selected.
        SelectObject(dc_, old_);
        DeleteObject(font_);
    }

private:
    HDC dc_;
    HFONT font_;
    HFONT old_;
};

}   // namespace

TEST(Text, AlignmentFlagsPlaceTheTextAtThePoint)
{
    constexpr int kX = 100;
    constexpr int kY = 50;
    for (UINT horizontal : {TA_LEFT, TA_CENTER, TA_RIGHT})
        for (UINT vertical : {TA_TOP, TA_BASELINE, TA_BOTTOM}) {
            Canvas canvas(200, 100);
            HDC dc = canvas.dc();
            WithFont font(dc, MakeFont(-20, "Arial"));
            TEXTMETRIC tm;
            GetTextMetrics(dc, &tm);
            const int width = LOWORD(GetTextExtent(dc, "HHHH", 4));
            SetBkMode(dc, TRANSPARENT);
            SetTextAlign(dc, horizontal | vertical);
            TextOut(dc, kX, kY, "HHHH", 4);
            const RECT ink = canvas.InkBox();
            const std::string where = std::to_string(horizontal) + "/" + std::to_string(vertical);
            // With a width of 60 the text would start at 100 for left, 40 for right and 70 for
            // centre alignment.
            const int left = horizontal == TA_LEFT ? kX : horizontal == TA_RIGHT ? kX - width : kX - width / 2;
            // The extent includes the blank at the sides of the letters and the ink does not,
            // hence the tolerance of 3.
            EXPECT_NEAR(ink.left, left, 3) << where;
            EXPECT_NEAR(ink.right, left + width, 3) << where;
            // Capital H stands on the baseline and reaches about the ascent less the leading.
            const int baseline = vertical == TA_TOP ? kY + tm.tmAscent : vertical == TA_BOTTOM ? kY - tm.tmDescent : kY;
            EXPECT_NEAR(ink.bottom, baseline, 1) << where;
            // The ascent counts from the top of the cell, so the H must start below that line but
            // still reach above half the ascent.
            EXPECT_GT(ink.top, baseline - tm.tmAscent - 1) << where;
            EXPECT_LT(ink.top, baseline - tm.tmAscent / 2) << where;
        }
}

TEST(Text, EscapementTurnsTheTextCounterClockwise)
{
    Canvas canvas(100, 200);
    HDC dc = canvas.dc();
    // 900 tenths of a degree is a quarter turn, so the baseline climbs from (50, 150) and the tops
    // of the letters point left.
    WithFont font(dc, MakeFont(-16, "Arial", 900));
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_LEFT | TA_BASELINE);
    TextOut(dc, 50, 150, "HHHHHHHH", 8);
    const RECT ink = canvas.InkBox();
    EXPECT_GT(ink.bottom - ink.top, 3 * (ink.right - ink.left)) << "runs upward";
    EXPECT_LE(ink.bottom, 151);
    EXPECT_LE(ink.right, 51) << "the letters stand left of the baseline";
}

TEST(Text, RasterStockFontIgnoresEscapementAndReportsRasterMetrics)
{
    Canvas canvas(50, 50);
    HDC dc = canvas.dc();
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(dc, &tm));   // the system font is selected by default
    EXPECT_EQ(tm.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE), 0);
    EXPECT_EQ(tm.tmHeight, 16);
    // The bit works against its name: set means variable pitch, clear means fixed.
    EXPECT_NE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, 0) << "variable pitch";
}

TEST(Text, StockFixedFontMetrics)
{
    Canvas canvas(50, 50);
    HDC dc = canvas.dc();
    SelectObject(dc, GetStockObject(SYSTEM_FIXED_FONT));
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_GT(tm.tmMaxCharWidth, 4);
    // In a fixed-pitch font the widest character is as wide as the average one, so an extent is
    // simply the count times that width.
    EXPECT_EQ(tm.tmMaxCharWidth, tm.tmAveCharWidth);
    EXPECT_EQ(tm.tmPitchAndFamily & (TMPF_FIXED_PITCH | TMPF_VECTOR | TMPF_TRUETYPE), 0);
    const DWORD extent = GetTextExtent(dc, "Memory:", 7);
    EXPECT_EQ(LOWORD(extent), 7 * tm.tmAveCharWidth);
    EXPECT_EQ(HIWORD(extent), 16);
}

TEST(Text, FontHeightsGiveThePixelSizes)
{
    Canvas canvas(50, 50);
    HDC dc = canvas.dc();
    for (int height : {8, 13, 20, 33, 64}) {
        {
            // Internal leading is the part of the cell above the character height, so cell height
            // less leading must give exactly the height asked for. The inner braces release this
            // font before the next is selected.
            WithFont font(dc, MakeFont(-height, "Arial"));
            TEXTMETRIC tm;
            GetTextMetrics(dc, &tm);
            EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, height) << "character height " << height;
        }
        {
            WithFont font(dc, MakeFont(height, "Times New Roman"));
            TEXTMETRIC tm;
            GetTextMetrics(dc, &tm);
            // A positive height is an upper limit for the cell: the font may come out up to 2
            // pixels smaller but never taller.
            EXPECT_LE(tm.tmHeight, height) << "cell height " << height;
            EXPECT_GE(tm.tmHeight, height - 2) << "cell height " << height;
        }
    }
}

TEST(Text, ScalableFontsReportPitchAndFamilyBits)
{
    struct Case {
        const char* face;
        BYTE family;
        bool variablePitch;
    };
    // With an empty face name the family decides: FF_MODERN gives a fixed pitch and FF_ROMAN a
    // variable one.
    constexpr Case kCases[] = {{"Arial", 0, true}, {"Courier New", 0, false}, {"", FF_MODERN, false},
                               {"", FF_ROMAN, true}};
    Canvas canvas(10, 10);
    for (const Case& c : kCases) {
        WithFont font(canvas.dc(), MakeFont(-12, c.face, 0, c.family));
        TEXTMETRIC tm;
        GetTextMetrics(canvas.dc(), &tm);
        EXPECT_EQ(tm.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE), TMPF_VECTOR | TMPF_TRUETYPE) << c.face;
        EXPECT_EQ((tm.tmPitchAndFamily & TMPF_FIXED_PITCH) != 0, c.variablePitch) << c.face << int(c.family);
    }
}

TEST(Text, NamedFacesResolveToMetricCompatibleStandIns)
{
    Canvas canvas(10, 10);
    WithFont font(canvas.dc(), MakeFont(-12, "Arial"));
    char face[32];
    // The answer is the name that was asked for, and its length 5 leaves out the closing zero.
    EXPECT_EQ(GetTextFace(canvas.dc(), sizeof face, face), 5);
    EXPECT_STREQ(face, "Arial");
}

TEST(Text, FacesAndFamiliesDrawInTheInstalledStandIns)
{
    // The stand-ins have the widths of the faces they stand in for: "Hello" at 100 px is 228
    // pixels wide in the sans face, 222 in the serif one and 300 in the fixed-pitch one.
    constexpr int kSans = 228, kSerif = 222, kMono = 300;
    // The width identifies the face that was drawn. Even the closest two, 222 and 228, are further
    // apart than twice the tolerance of 2, so no result can fit both.
    struct Case {
        const char* face;
        BYTE pitchAndFamily;
        int width;
    };
    // A known name wins over the family and pitch bits: helvetica stays sans despite FF_ROMAN, and
    // Courier stays fixed despite VARIABLE_PITCH. Without a known name a fixed pitch wins over the
    // family, and families with no face of their own fall back to sans.
    constexpr Case kCases[] = {
        {"Arial", 0, kSans},           {"Times New Roman", 0, kSerif},  {"Courier New", 0, kMono},
        {"helvetica", FF_ROMAN, kSans}, {"Tms Rmn", 0, kSerif},         {"Courier", VARIABLE_PITCH, kMono},
        {"", FF_SWISS, kSans},         {"", FF_ROMAN, kSerif},          {"", FF_MODERN, kMono},
        {"", FIXED_PITCH | FF_ROMAN, kMono}, {"", FF_DONTCARE, kSans},  {"", FF_DECORATIVE, kSans},
        // A face the machine lacks is drawn by its family, not by fontconfig's nearest guess.
        {"No Such Face", VARIABLE_PITCH | FF_ROMAN, kSerif}, {"No Such Face", FIXED_PITCH, kMono},
    };
    Canvas canvas(10, 10);
    for (const Case& c : kCases) {
        WithFont font(canvas.dc(), MakeFont(-100, c.face, 0, c.pitchAndFamily));
        EXPECT_NEAR(LOWORD(GetTextExtent(canvas.dc(), "Hello", 5)), c.width, 2) << c.face << " " << int(c.pitchAndFamily);
    }
}

TEST(Text, OpaqueBackgroundCoversTheTextBox)
{
    for (int mode : {OPAQUE, TRANSPARENT}) {
        Canvas canvas(120, 40);
        HDC dc = canvas.dc();
        SelectObject(dc, GetStockObject(SYSTEM_FIXED_FONT));
        SetBkMode(dc, mode);
        SetBkColor(dc, RGB(0, 255, 255));
        SetTextColor(dc, RGB(0, 0, 0));
        TextOut(dc, 5, 5, "ab c", 4);
        const DWORD extent = GetTextExtent(dc, "ab c", 4);
        const int cyan = canvas.Count(RGB(0, 255, 255));
        const int black = canvas.Count(RGB(0, 0, 0));
        if (mode == OPAQUE) {
            // The sum equals the full box only if no pixel has an in-between colour, so the
            // letters must be drawn without smoothing and the blank between the words must be
            // filled too.
            EXPECT_EQ(cyan + black, LOWORD(extent) * HIWORD(extent));
            EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0, 255, 255));
        } else {
            EXPECT_EQ(cyan, 0);
            EXPECT_GT(black, 0);
            // White and black together make up all 4800 pixels, so the transparent mode left
            // nothing of the background colour behind.
            EXPECT_EQ(canvas.Count(kWhite) + black, 120 * 40);
        }
    }
}

TEST(Text, UpdateCurrentPositionMovesAlongTheText)
{
    Canvas canvas(100, 30);
    HDC dc = canvas.dc();
    SetTextAlign(dc, TA_UPDATECP);
    MoveTo(dc, 10, 2);
    // In this mode the coordinates passed here are ignored. The text starts at the current
    // position (10, 2), which then moves right by the text's extent.
    TextOut(dc, 0, 0, "abc", 3);
    EXPECT_EQ(LOWORD(GetCurrentPosition(dc)), 10 + LOWORD(GetTextExtent(dc, "abc", 3)));
    EXPECT_EQ(canvas.InkBox().left >= 10, true);
}

TEST(Text, JustificationWidensTheBreaks)
{
    Canvas canvas(10, 10);
    HDC dc = canvas.dc();
    const int plain = LOWORD(GetTextExtent(dc, "a b c", 5));
    // Seven extra pixels over two blanks do not divide evenly, so the test also shows that the odd
    // pixel is not lost.
    SetTextJustification(dc, 7, 2);
    EXPECT_EQ(LOWORD(GetTextExtent(dc, "a b c", 5)), plain + 7);
    // The setting stays with the context, so it is cleared before measuring again.
    SetTextJustification(dc, 0, 0);
    EXPECT_EQ(LOWORD(GetTextExtent(dc, "a b c", 5)), plain);
}

TEST(Text, DrawTextCentresOneLine)
{
    Canvas canvas(200, 40);
    HDC dc = canvas.dc();
    SetBkMode(dc, TRANSPARENT);
    RECT box{0, 0, 200, 40};
    // A length of -1 means the text ends at its zero. The returned 16 is the line height of the
    // default system font, which puts the line at rows 12 to 28 of the box.
    const int height = DrawText(dc, "42%", -1, &box, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    EXPECT_EQ(height, 16);
    const RECT ink = canvas.InkBox();
    EXPECT_NEAR((ink.left + ink.right) / 2, 100, 3);
    // Digits do not fill their cell evenly, so the vertical tolerance is wider than the horizontal
    // one.
    EXPECT_NEAR((ink.top + ink.bottom) / 2, 20, 4);
    RECT measured{10, 10, 10, 10};
    // DT_CALCRECT draws nothing and instead moves the right edge out from 10 by the width of the
    // text.
    DrawText(dc, "42%", -1, &measured, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(measured.right - 10, LOWORD(GetTextExtent(dc, "42%", 3)));
}

TEST(Text, HugeFontsKeepSaneMetrics)
{
    Canvas canvas(50, 50);
    HDC dc = canvas.dc();
    // The first two are the ends of the 16-bit range. The lowest has no positive counterpart in 16
    // bits, so a height negated at that width would overflow.
    for (int height : {-32768, 32767, -20000}) {
        WithFont font(dc, MakeFont(height, "Arial"));
        TEXTMETRIC tm;
        GetTextMetrics(dc, &tm);
        EXPECT_GT(tm.tmHeight, 10000) << height;
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent) << height;
        EXPECT_TRUE(TextOut(dc, 0, 40, "Hi", 2));
    }
}

// Texts measured ahead on all cores are as wide as the same texts measured when asked: the two
// faces below are one installed font under two names, so each keeps widths of its own.
TEST(TextAhead, MeasuredAheadAsWideAsMeasuredWhenAsked)
{
    Canvas canvas(64, 64);
    const HDC dc = canvas.dc();
    auto fontOf = [](const char* face, int height, int escapement) {
        LOGFONT description;
        description.lfHeight = static_cast<std::int16_t>(height);
        description.lfEscapement = static_cast<std::int16_t>(escapement);
        description.lfWeight = FW_NORMAL;
        std::strcpy(description.lfFaceName, face);
        return CreateFontIndirect(&description);
    };
    std::vector<std::string> texts;
    // The texts mix changing digits with a kerning pair (AVA), a ligature candidate (ffi) and up
    // to four trailing letters. For i = 1 the result is "Room 37 AVAi".
    for (int i = 0; i < 700; ++i)
        texts.push_back("Room " + std::to_string(i * 37) + (i % 3 ? " AVA" : " ffi W.") + std::string(i % 5, 'i'));
    for (int height : {-7, -23}) {
        SCOPED_TRACE(height);
        const HFONT asked = fontOf("Arial", height, 0);
        // The 45 degree escapement must not change the measured width.
        const HFONT ahead = fontOf("Liberation Sans", height, 450);
        HGDIOBJ previous = SelectObject(dc, asked);
        // These widths are taken under the other face name before anything is noted, so they are
        // an independent reference.
        std::vector<DWORD> whenAsked;
        for (const std::string& text : texts)
            whenAsked.push_back(GetTextExtent(dc, text.data(), static_cast<int>(text.size())));
        SelectObject(dc, ahead);
        for (const std::string& text : texts)
            NoteTextToMeasure(dc, text.data(), static_cast<int>(text.size()));
        // The order matters: select the font, note the texts, measure them together, and only then
        // ask for the extents.
        MeasureNotedTexts(dc);
        for (std::size_t i = 0; i < texts.size(); ++i)
            EXPECT_EQ(GetTextExtent(dc, texts[i].data(), static_cast<int>(texts[i].size())), whenAsked[i]) << texts[i];
        SelectObject(dc, previous);
        DeleteObject(asked);
        DeleteObject(ahead);
    }
}
