// The binary dialog template reader: the InputValueBox layout, predefined class codes, fonts,
// and damaged blocks that must fail cleanly.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/dialog_template.h"
#include "platform/window.h"

namespace {

// Builds a template block byte by byte. Each call appends and returns the writer, so the order of
// a chain is the order of the fields; nothing is aligned or padded.
class TemplateWriter {
public:
    TemplateWriter& Byte(int v) { bytes.push_back(static_cast<std::byte>(v)); return *this; }
    // Low byte first: 150 becomes 0x96 0x00. Negative values work too, so an id of -1 is stored as
    // 0xFF 0xFF.
    TemplateWriter& Word(int v) { return Byte(v & 0xFF).Byte((v >> 8) & 0xFF); }
    TemplateWriter& DoubleWord(DWORD v) { return Word(v & 0xFFFF).Word(v >> 16); }
    // The closing zero byte is part of the string, so an empty string takes one byte.
    TemplateWriter& String(const char* s)
    {
        for (const char* p = s; *p; ++p)
            Byte(static_cast<unsigned char>(*p));
        return Byte(0);
    }
    // 13 bytes, with the item count in a single byte. The menu, the window class and the caption
    // must follow, then the font if the style has DS_SETFONT.
    TemplateWriter& Header(DWORD style, int count, int x, int y, int cx, int cy)
    {
        return DoubleWord(style).Byte(count).Word(x).Word(y).Word(cx).Word(cy);
    }
    // 14 bytes. The caller adds the class, the text and the count of creation data bytes, or the
    // next item is read from the wrong place.
    TemplateWriter& Item(int x, int y, int cx, int cy, int id, DWORD style)
    {
        return Word(x).Word(y).Word(cx).Word(cy).Word(id).DoubleWord(style);
    }
    std::vector<std::byte> bytes;
};

// The one-value input box's template for a prompt of 12 characters.
std::vector<std::byte> InputBoxTemplate()
{
    // Five dialog units for each character of the prompt, 60 here. The edit field starts at 60 +
    // 15 = 75 and the dialog is 60 + 90 = 150 wide, which the layout test expects.
    const int width = 5 * 12;
    TemplateWriter w;
    w.Header(WS_SYSMENU | DS_MODALFRAME, 4, 56, 63, width + 90, 79).String("").String("").String("");
    w.Item(9, 22, width, 8, 101, WS_CHILD | WS_VISIBLE).String("STATIC").String("Enter value:").Byte(0);
    w.Item(width + 15, 20, 65, 15, 102, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL)
        .String("EDIT").String("1.500").Byte(0);
    w.Item(26, 46, 34, 13, 1, WS_CHILD | WS_VISIBLE | WS_TABSTOP).String("BUTTON").String("OK").Byte(0);
    w.Item(82, 46, 35, 13, 2, WS_CHILD | WS_VISIBLE | WS_TABSTOP).String("BUTTON").String("Cancel").Byte(0);
    return w.bytes;
}

}  // namespace

TEST(DialogTemplate, ReadsTheInputBoxLayout)
{
    const std::vector<std::byte> bytes = InputBoxTemplate();
    const auto dialog = ReadDialogTemplate(bytes.data(), bytes.size());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->style, WS_SYSMENU | DS_MODALFRAME);
    EXPECT_EQ(dialog->x, 56);
    EXPECT_EQ(dialog->cx, 150);
    EXPECT_EQ(dialog->caption, "");
    ASSERT_EQ(dialog->items.size(), 4u);
    EXPECT_EQ(dialog->items[0].className, "STATIC");
    EXPECT_EQ(dialog->items[0].text, "Enter value:");
    EXPECT_EQ(dialog->items[1].id, 102);
    EXPECT_EQ(dialog->items[1].style & ES_AUTOHSCROLL, ES_AUTOHSCROLL);
    EXPECT_EQ(dialog->items[1].x, 75);
    EXPECT_EQ(dialog->items[3].text, "Cancel");
    EXPECT_EQ(dialog->items[3].cx, 35);
}

TEST(DialogTemplate, ReadsClassCodesFontAndCreationData)
{
    TemplateWriter w;
    // 0xFF says that a number follows in place of a string, so the menu reads as "#7". DS_SETFONT
    // is what makes the reader take the point size and the face after the caption.
    w.Header(DS_SETFONT | WS_CAPTION, 2, 1, 2, 3, 4).Byte(0xFF).Word(7).String("").String("Title")
        .Word(8).String("Helv");
    // A single byte 0x80 stands for BUTTON. The item ends with two bytes of creation data, which
    // the reader must step over to find the second item.
    w.Item(0, 0, 10, 10, 5, BS_AUTOCHECKBOX).Byte(0x80).String("Check").Byte(2).Byte(9).Byte(9);
    // 0x82 stands for STATIC, and the text is again given by number, "#12". The id comes back as
    // -1 and not as 65535.
    w.Item(0, 0, 10, 10, -1, SS_ICON).Byte(0x82).Byte(0xFF).Word(12).Byte(0);
    const auto dialog = ReadDialogTemplate(w.bytes.data(), w.bytes.size());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->menu, "#7");
    EXPECT_EQ(dialog->caption, "Title");
    EXPECT_EQ(dialog->pointSize, 8);
    EXPECT_EQ(dialog->fontFace, "Helv");
    ASSERT_EQ(dialog->items.size(), 2u);
    EXPECT_EQ(dialog->items[0].className, "BUTTON");
    EXPECT_EQ(dialog->items[1].className, "STATIC");
    EXPECT_EQ(dialog->items[1].id, -1);
    EXPECT_EQ(dialog->items[1].text, "#12");
}

TEST(DialogTemplate, DamagedBlocksFail)
{
    // The buffer itself stays whole and only the length passed shrinks, so the reader has to go by
    // the length. The longest cut lacks just the last item's creation data count.
    const std::vector<std::byte> good = InputBoxTemplate();
    // Every cut short of the full length runs out of bytes somewhere.
    for (std::size_t length = 0; length < good.size(); ++length)
        EXPECT_FALSE(ReadDialogTemplate(good.data(), length)) << "cut at " << length;

    // The header and its three empty strings take 16 bytes, so byte 20 lies in the first item, at
    // its width. From there no zero byte is left and the class name never ends.
    std::vector<std::byte> unterminated(good.begin(), good.end());
    std::memset(unterminated.data() + 20, 'A', unterminated.size() - 20);
    EXPECT_FALSE(ReadDialogTemplate(unterminated.data(), unterminated.size()));

    // The block is complete apart from its class code: 0x9F names no class the reader knows.
    TemplateWriter unknownClass;
    unknownClass.Header(0, 1, 0, 0, 10, 10).String("").String("").String("");
    unknownClass.Item(0, 0, 1, 1, 1, 0).Byte(0x9F).String("x").Byte(0);
    EXPECT_FALSE(ReadDialogTemplate(unknownClass.bytes.data(), unknownClass.bytes.size()));

    // The item announces 200 bytes of creation data and only one follows.
    TemplateWriter hugeExtra;
    hugeExtra.Header(0, 1, 0, 0, 10, 10).String("").String("").String("");
    hugeExtra.Item(0, 0, 1, 1, 1, 0).String("EDIT").String("").Byte(200).Byte(1);
    EXPECT_FALSE(ReadDialogTemplate(hugeExtra.bytes.data(), hugeExtra.bytes.size()));

    EXPECT_FALSE(ReadDialogTemplate(nullptr, 10));
}
