// The clipboard exchange: the block's bytes, moving by the reference point, figures and fonts
// carried along, the clipboard kept when nothing is copied, and damaged data read safely.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/clipboard_exchange.h"
#include "db/arc_element.h"
#include "db/circle_element.h"
#include "db/figure_table.h"
#include "db/insert_element.h"
#include "db/line_element.h"
#include "db/storage_arena.h"
#include "db/text_element.h"
#include "db/text_string.h"
#include "platform/kernel.h"
#include "platform/message_box_console.h"
#include "platform/window.h"
#include "settings/current_settings.h"

namespace {

// Copies selections to the clipboard and pastes them into fresh drawings, then compares elements,
// figures, fonts and raw bytes with values worked out by hand. The helpers build a drawing, pick
// its newest element, set a selection and move blocks to and from the clipboard. The arena and the
// settings are global, so a test takes what it needs from the source before it calls NewDrawing
// again; the clipboard carries the data across.
constexpr char kFormatName[] = "QMAP Vector Graphics";

// A drawing with "FONT" and "MAIN" in a freshly initialised arena; starting another one ends it.
std::unique_ptr<FigureTable> NewDrawing()
{
    // EXPECT is used because ASSERT returns without a value and so works only in functions
    // returning void.
    EXPECT_EQ(StorageArena::Instance().Initialise(51200, 100), 1);
    auto table = std::make_unique<FigureTable>();
    EXPECT_EQ(table->AddTable(kFontTable), 1);
    EXPECT_EQ(table->AddFigure(kMainFigure, 0, 0), 1);
    // The font count lives in the global settings, not in the table, so without this reset the
    // numbers of the previous drawing would run on.
    Settings().FontCount = 0;
    return table;
}

template <typename Kind>
Kind* LastOf(const Figure& figure)
{
    // Walks to the end of the list, so a call right after an Add gives the new element. The cast
    // is unchecked: Kind must match what was added last. An empty figure gives null.
    ListNode* node = figure.elements.FirstNode();
    while (node && node->next)
        node = node->next;
    return node ? static_cast<Kind*>(node->record) : nullptr;
}

std::vector<Element*> ElementsOf(const Figure& figure)
{
    std::vector<Element*> elements;
    for (ListNode* node = figure.elements.FirstNode(); node; node = node->next)
        elements.push_back(static_cast<Element*>(node->record));
    return elements;
}

void Select(FigureTable& table, std::initializer_list<Element*> elements)
{
    auto* selection = new Figure(kSelectionFigure, 0, 0);
    for (Element* element : elements)
        selection->elements.Append(element);
    table.SetSelection(selection);
}

LOGFONT Face(const char* name)
{
    // Everything but weight and name stays zero, so two faces of the same name are equal. The name
    // must fit lfFaceName with its terminator.
    LOGFONT font{};
    font.lfWeight = 400;
    std::strcpy(font.lfFaceName, name);
    return font;
}

int AddFont(FigureTable& table, const char* face)
{
    std::int16_t number = Settings().FontCount;
    EXPECT_EQ(table.AddFont(number, Face(face)), 1);
    ++Settings().FontCount;
    return number;
}

// The bytes of the clipboard's drawing, or none.
std::vector<BYTE> ClipboardBytes()
{
    std::vector<BYTE> bytes;
    if (!OpenClipboard(nullptr))
        return bytes;
    if (HGLOBAL data = GetClipboardData(RegisterClipboardFormat(kFormatName))) {
        const auto* at = static_cast<const BYTE*>(GlobalLock(data));
        bytes.assign(at, at + GlobalSize(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return bytes;
}

void PutOnClipboard(const std::vector<BYTE>& bytes)
{
    HGLOBAL block = GlobalAlloc(GHND, static_cast<DWORD>(bytes.size()));
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    // A failed ASSERT leaves only this helper, and the calling test goes on. Once SetClipboardData
    // succeeds the system owns the block, so it is not freed here.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    ASSERT_TRUE(SetClipboardData(RegisterClipboardFormat(kFormatName), block));
    CloseClipboard();
}

TEST(ClipboardExchange, PasteMovesEveryElementFromTheReferencePointToThePastePoint)
{
    auto source = NewDrawing();
    source->AddLine(0, 0x0000FF, 1, 2, 2, 0.5, 4, 6);
    auto* line = LastOf<LineElement>(*source->CurrentFigure());
    source->AddArc(0, 0, 3, 3, 0, 0, 0.5, 1.5, 2);
    auto* arc = LastOf<ArcElement>(*source->CurrentFigure());
    source->AddCircle(0, 0, 7, 8, 0, 0, 1.25);
    auto* circle = LastOf<CircleElement>(*source->CurrentFigure());
    Select(*source, {line, arc, circle});
    ASSERT_EQ(CopySelectionToClipboard(nullptr, *source, 5, 5), 1);
    ASSERT_EQ(ClipboardHasDrawing(), 1);

    // Another drawing, as after New or in another copy of the program.
    auto target = NewDrawing();
    ASSERT_EQ(PasteFromClipboard(nullptr, *target, 15, 5), 1);
    // Paste point minus reference point is (15-5, 5-5) = (10, 0), so the line's (1, 2) and (4, 6)
    // become (11, 2) and (14, 6). The elements arrive in the order they were selected, which the
    // indexes and casts below rely on.
    const std::vector<Element*> pasted = ElementsOf(*target->FindFigure(kMainFigure));
    ASSERT_EQ(pasted.size(), 3u);
    auto* l = static_cast<LineElement*>(pasted[0]);
    EXPECT_EQ(l->origin, WorldPoint(11, 2));
    EXPECT_EQ(l->endPoint, WorldPoint(14, 6));
    EXPECT_EQ(l->color, 0x0000FFu);
    EXPECT_EQ(l->lineType, 2);
    EXPECT_EQ(l->lineWidth, 0.5);
    auto* a = static_cast<ArcElement*>(pasted[1]);
    EXPECT_EQ(a->origin, WorldPoint(13, 3));
    EXPECT_EQ(a->startAngle, 0.5);
    EXPECT_EQ(a->endAngle, 1.5);
    EXPECT_EQ(a->radius, 2);
    auto* c = static_cast<CircleElement*>(pasted[2]);
    EXPECT_EQ(c->origin, WorldPoint(17, 8));
    EXPECT_EQ(c->radius, 1.25);
    // The paste is one step of undo.
    ASSERT_EQ(target->UndoLastGroup(), 1);
    // Undo marks the elements erased but leaves them in memory, so the pointers gathered before it
    // can still be read.
    for (Element* element : pasted)
        EXPECT_TRUE(element->IsErased());
    EXPECT_EQ(target->HasUndo(), 0);
}

TEST(ClipboardExchange, PlacedFiguresComeAlongUnlessTheDrawingHasItsOwn)
{
    auto source = NewDrawing();
    ASSERT_EQ(source->AddFigure("DOOR24", 0, 0), 1);
    // A figure just added is the current one, so this line goes into DOOR24 and the insert below
    // into FRAME; MAIN must be selected again before FRAME is placed in it.
    source->AddLine(0, 0, 0, 0, 0, 0, 24, 0);
    ASSERT_EQ(source->AddFigure("FRAME", 0, 0), 1);
    source->AddInsert(0, 0, 0, 0, "DOOR24", 0, 0);
    source->SelectFigure(kMainFigure);
    source->AddInsert(0, 0, 10, 10, "FRAME", 0, 0);
    // Only FRAME is selected, yet FRAME places DOOR24, so the copy has to follow placements more
    // than one level deep.
    Select(*source, {LastOf<InsertElement>(*source->FindFigure(kMainFigure))});
    ASSERT_EQ(CopySelectionToClipboard(nullptr, *source, 0, 0), 1);

    auto target = NewDrawing();
    ASSERT_EQ(PasteFromClipboard(nullptr, *target, 0, 0), 1);
    ASSERT_TRUE(target->HasFigure("DOOR24"));
    ASSERT_TRUE(target->HasFigure("FRAME"));
    EXPECT_EQ(LastOf<LineElement>(*target->FindFigure("DOOR24"))->endPoint, WorldPoint(24, 0));
    EXPECT_STREQ(LastOf<InsertElement>(*target->FindFigure(kMainFigure))->figureName, "FRAME");

    // A drawing with a DOOR24 of its own keeps it as it is.
    auto own = NewDrawing();
    ASSERT_EQ(own->AddFigure("DOOR24", 0, 0), 1);
    own->AddCircle(0, 0, 0, 0, 0, 0, 3);
    own->SelectFigure(kMainFigure);
    // This pastes the block copied at the start a second time. DOOR24 must still hold its single
    // circle, not the source's line.
    ASSERT_EQ(PasteFromClipboard(nullptr, *own, 0, 0), 1);
    const std::vector<Element*> door = ElementsOf(*own->FindFigure("DOOR24"));
    ASSERT_EQ(door.size(), 1u);
    EXPECT_EQ(door[0]->TypeCode(), TypeCode::kCircle);
}

TEST(ClipboardExchange, FontsAreFoundOrAddedAndPastedTextsFollowTheirNumbers)
{
    auto source = NewDrawing();
    const int arial = AddFont(*source, "Arial");
    source->AddText(0, 0, 1, 1, static_cast<std::int16_t>(arial), 0.2, 0, 0, 0, "door");
    Select(*source, {LastOf<TextElement>(*source->CurrentFigure())});
    ASSERT_EQ(CopySelectionToClipboard(nullptr, *source, 0, 0), 1);

    struct Case {
        std::vector<const char*> fontsBefore;
        int fontCountAfter;
        int textFont;
    };
    const Case cases[] = {
        {{"Arial"}, 1, 0},                      // an equal font: nothing added
        {{"Courier New", "Times New Roman"}, 3, 2},   // added as the next number
    };
    // Arial is number 0 in the source. The second drawing already uses 0 and 1, so Arial becomes 2
    // and the text's number changes from 0 to 2; the first keeps 0 and a count of 1.
    for (const Case& c : cases) {
        auto target = NewDrawing();
        for (const char* face : c.fontsBefore)
            AddFont(*target, face);
        ASSERT_EQ(PasteFromClipboard(nullptr, *target, 0, 0), 1);
        EXPECT_EQ(Settings().FontCount, c.fontCountAfter);
        EXPECT_EQ(LastOf<TextElement>(*target->FindFigure(kMainFigure))->fontNumber, c.textFont);
    }
}

TEST(ClipboardExchange, TheBlockHoldsTheFormatsBytes)
{
    auto source = NewDrawing();
    AddFont(*source, "Arial");
    const std::string characters(128, 'x');
    source->AddText(0, 0, 1, 2, 0, 0.2, 0, 0, 0, characters.c_str());
    Select(*source, {LastOf<TextElement>(*source->CurrentFigure())});
    ASSERT_EQ(CopySelectionToClipboard(nullptr, *source, 3, 4), 1);
    const std::vector<BYTE> bytes = ClipboardBytes();
    // Font table: count 1, then the 54-byte record with type code 13.
    ASSERT_GE(bytes.size(), 2u + 54 + 25 + 54 + 129 + 2 + 9);
    // The sizes in the check above add up to 275 bytes, so every offset read below lies inside the
    // block. Numbers are stored low byte first.
    EXPECT_EQ(bytes[0] | bytes[1] << 8, 1);
    EXPECT_EQ(bytes[2] | bytes[3] << 8, 13);
    // The face name starts 18 bytes into a LOGFONT of 16-bit numbers: five of two bytes, then
    // eight single bytes. Four bytes of the record come before the LOGFONT.
    EXPECT_STREQ(reinterpret_cast<const char*>(&bytes[2 + 4 + 18]), "Arial");
    // The selection record: its name, the reference point as its origin, the text with L = 129.
    const BYTE* select = &bytes[2 + 54];
    EXPECT_STREQ(reinterpret_cast<const char*>(select), "SELECT");
    double x, y;
    // memcpy is used because the coordinates are not aligned for a double: x starts at 2 + 54 + 9
    // = 65.
    std::memcpy(&x, select + 9, 8);
    std::memcpy(&y, select + 17, 8);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
    const BYTE* text = select + 25;
    EXPECT_EQ(text[0] | text[1] << 8, 8);
    EXPECT_EQ(text[52] | text[53] << 8, 129);
    // The string is built up to the first zero byte, so equality also shows that the terminator
    // follows the 128 characters.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text + 54)), characters);
    const BYTE* after = text + 54 + 129;
    EXPECT_EQ(after[0] | after[1] << 8, 0);   // end of the figure
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(after[2 + i], 0);           // the end marker
}

TEST(ClipboardExchange, NothingSelectedOrTooMuchLeavesTheClipboardAsItWas)
{
    auto source = NewDrawing();
    source->AddLine(0, 0, 0, 0, 0, 0, 1, 1);
    Select(*source, {LastOf<LineElement>(*source->CurrentFigure())});
    ASSERT_EQ(CopySelectionToClipboard(nullptr, *source, 0, 0), 1);
    const std::vector<BYTE> before = ClipboardBytes();

    auto empty = NewDrawing();
    EXPECT_EQ(CopySelectionToClipboard(nullptr, *empty, 0, 0), 0);
    Select(*empty, {});
    EXPECT_EQ(CopySelectionToClipboard(nullptr, *empty, 0, 0), 0);

    // 1,400 lines take 70,000 bytes: more than the format can address.
    auto large = NewDrawing();
    auto* selection = new Figure(kSelectionFigure, 0, 0);
    for (int i = 0; i < 1400; ++i) {
        large->AddLine(0, 0, i, 0, 0, 0, i, 1);
        selection->elements.Append(LastOf<LineElement>(*large->CurrentFigure()));
    }
    large->SetSelection(selection);
    EXPECT_EQ(CopySelectionToClipboard(nullptr, *large, 0, 0), 0);
    // All three refusals must leave the first line's block in place, byte for byte.
    EXPECT_EQ(ClipboardBytes(), before);
}

TEST(ClipboardExchange, DamagedDataNeverReadsPastTheBlock)
{
    auto source = NewDrawing();
    AddFont(*source, "Arial");
    ASSERT_EQ(source->AddFigure("SYM", 0, 0), 1);
    source->AddLine(0, 0, 0, 0, 0, 0, 1, 1);
    source->SelectFigure(kMainFigure);
    source->AddInsert(0, 0, 0, 0, "SYM", 0, 0);
    // Taken before the text is added, since LastOf would then return the text.
    auto* insert = LastOf<InsertElement>(*source->CurrentFigure());
    source->AddText(0, 0, 0, 0, 0, 0.2, 0, 0, 0, "label");
    Select(*source, {insert, LastOf<TextElement>(*source->CurrentFigure())});
    ASSERT_EQ(CopySelectionToClipboard(nullptr, *source, 0, 0), 1);
    const std::vector<BYTE> good = ClipboardBytes();

    // Every cut of the block, then random damage, then a text whose length says 30,000.
    std::vector<std::vector<BYTE>> damaged;
    for (std::size_t size = 1; size < good.size(); ++size)
        damaged.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
    // The fixed seed gives the same damage on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 300; ++i) {
        std::vector<BYTE> bytes = good;
        for (int j = 0; j < 4; ++j)
            bytes[random() % bytes.size()] = static_cast<BYTE>(random());
        damaged.push_back(bytes);
    }
    std::vector<BYTE> longText = good;
    const std::size_t lengthAt = good.size() - 32;   // somewhere in the text record
    longText[lengthAt] = 0x30;
    longText[lengthAt + 1] = 0x75;
    damaged.push_back(longText);
    // Damage may leave a figure that places a missing one; its message goes to standard error.
    SetMessageBoxConsole(TRUE);
    for (const std::vector<BYTE>& bytes : damaged) {
        PutOnClipboard(bytes);
        // A fresh drawing for each block keeps what one damaged paste left behind out of the next.
        auto target = NewDrawing();
        PasteFromClipboard(nullptr, *target, 0, 0);   // may succeed or fail; must stay in bounds
        for (Element* element : ElementsOf(*target->FindFigure(kMainFigure))) {
            if (element->TypeCode() != TypeCode::kText)
                continue;
            const TextString* text = static_cast<TextElement*>(element)->text;
            // A text may have no string at all; otherwise 128 characters is the limit, the length
            // used in the byte test.
            EXPECT_TRUE(!text || text->Length() <= 128u);
        }
    }
}

}  // namespace
