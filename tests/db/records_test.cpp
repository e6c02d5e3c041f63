// Stored records: construction in the arena, the fields the constructors store, the base slots.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "db/arc_element.h"
#include "db/circle_element.h"
#include "db/font_record.h"
#include "db/insert_element.h"
#include "db/line_element.h"
#include "db/point_element.h"
#include "db/storage_arena.h"
#include "db/text_element.h"
#include "db/text_string.h"
#include "drawing_fixture.h"
#include "geom/placement.h"
#include "platform/testing_kernel.h"

namespace {
constexpr double kPi = std::numbers::pi;

// Reads a text back through TextString::Get. A text without a string and a Get that returns 0 both
// give the marker "<empty>", so that a refused or missing string cannot pass for real characters.
std::string Characters(const TextElement& text)
{
    char buffer[TextString::kBufferSize] = {};
    return text.text && text.text->Get(buffer, sizeof(buffer)) ? buffer : "<empty>";
}
}

// The records' own operator new gives null when there is no arena, and the constructor is then not
// run. Code that creates a record has to test the pointer before using it.
TEST(StoredRecords, ConstructorsYieldNullWithoutAnArena)
{
    EXPECT_EQ(new LineElement(TypeCode::kLine, 0, 0, 0, 0, 0, 0, 1, 1), nullptr);
    EXPECT_EQ(new FontRecord(TypeCode::kFont, 0, nullptr), nullptr);
}

TEST(StoredRecords, AreBuiltInTheArenaOrInGivenMemory)
{
    ASSERT_EQ(StorageArena::Instance().Initialise(2048, 2), 1);
    // Of the arguments, 1 and 2 become the origin, 3 the line type, and 4 and 5 the end point.
    auto* line = new LineElement(TypeCode::kLine, 0, RGB(1, 2, 3), 1, 2, 3, 0.5, 4, 5);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->TypeCode(), TypeCode::kLine);
    EXPECT_EQ(line->reserved, 0);
    // A new record is neither selected nor erased.
    EXPECT_EQ(line->Flags(), 0);
    EXPECT_EQ(line->color, RGB(1, 2, 3));
    EXPECT_EQ(line->origin, WorldPoint(1, 2));
    EXPECT_EQ(line->lineType, 3);
    EXPECT_EQ(line->endPoint, WorldPoint(4, 5));
    double x = 0, y = 0;
    line->GetOrigin(x, y);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);

    // A plain byte array has no alignment suited to doubles, hence the alignas. Placement new
    // builds the record in these bytes and takes nothing from the arena.
    alignas(PointElement) unsigned char place[sizeof(PointElement)];
    auto* point = new (place) PointElement(TypeCode::kPoint, 0, 0, 7, 8, 2, 3.0);
    EXPECT_EQ(static_cast<void*>(point), place);
    EXPECT_EQ(point->pointSize, 3.0);
}

// Selected and erased are separate bits that read 3 together. Clearing one must leave the other
// alone, or dropping a selection would bring an erased element back.
TEST(StoredRecords, FlagBitsAreIndependent)
{
    ASSERT_EQ(StorageArena::Instance().Initialise(2048, 2), 1);
    auto* circle = new CircleElement(TypeCode::kCircle, 0, 0, 0, 0, 0, 0, 1);
    circle->SetSelected();
    circle->SetErased();
    EXPECT_EQ(circle->Flags(), 3);
    circle->ClearSelected();
    EXPECT_EQ(circle->IsErased(), 1);
    EXPECT_EQ(circle->IsSelected(), 0);
    circle->ClearErased();
    EXPECT_EQ(circle->Flags(), 0);
}

TEST(StoredRecords, StoredAnglesAreNormalisedExceptTheInsertAngle)
{
    ASSERT_EQ(StorageArena::Instance().Initialise(2048, 2), 1);
    // Whole turns are added or taken away until the angle lies in one turn: -pi/2 + 2pi is 3pi/2,
    // and 5pi - 4pi is pi.
    auto* arc = new ArcElement(TypeCode::kArc, 0, 0, 0, 0, 0, 0, -kPi / 2, 5 * kPi, 1);
    EXPECT_DOUBLE_EQ(arc->startAngle, 3 * kPi / 2);
    EXPECT_DOUBLE_EQ(arc->endAngle, kPi);
    auto* text = new TextElement(TypeCode::kText, 0, 0, 0, 0, -1, 0.2, -kPi / 2, 2 * kPi, 0, "A");
    EXPECT_DOUBLE_EQ(text->angle, 3 * kPi / 2);
    // The range excludes its upper end, so a full turn may not be stored as 2pi.
    EXPECT_LT(text->orientation, 2 * kPi);
    // An insert stores its angle as given, so code reading it cannot count on a value from 0 to
    // 2pi.
    auto* insert = new InsertElement(TypeCode::kInsert, 0, 0, 0, 0, "DOOR", -kPi, 0);
    EXPECT_EQ(insert->angle, -kPi);
}

TEST(StoredRecords, InsertKeepsEightCharactersOfItsName)
{
    ASSERT_EQ(StorageArena::Instance().Initialise(2048, 2), 1);
    auto* insert = new InsertElement(TypeCode::kInsert, 0, 0, 0, 0, "ABCDEFGHIJ", 0, 0);
    // One byte more than the name's length, for the terminating null that GetFigureName writes.
    char name[InsertElement::kNameLength + 1];
    insert->GetFigureName(name);
    EXPECT_STREQ(name, "ABCDEFGH");
}

// Lengths 128 and 129 stand on either side of the limit. A string that is too long is refused
// whole, not cut, and the element is still built, just as it is for a null string.
TEST(StoredRecords, TextKeepsAtMost128Characters)
{
    ASSERT_EQ(StorageArena::Instance().Initialise(2048, 2), 1);
    const std::string fits(128, 'x');
    const std::string tooLong(129, 'y');
    auto* kept = new TextElement(TypeCode::kText, 0, 0, 0, 0, -1, 0.2, 0, 0, 0, fits.c_str());
    auto* refused =
        new TextElement(TypeCode::kText, 0, 0, 0, 0, -1, 0.2, 0, 0, 0, tooLong.c_str());
    auto* none = new TextElement(TypeCode::kText, 0, 0, 0, 0, -1, 0.2, 0, 0, 0, nullptr);
    EXPECT_EQ(Characters(*kept), fits);
    EXPECT_EQ(Characters(*refused), "<empty>");
    EXPECT_EQ(Characters(*none), "<empty>");
    // The fixed part takes 54 bytes. A string adds its characters and a terminating null, here 128
    // + 1; without a string nothing is added, not even the null.
    EXPECT_EQ(kept->BufferSize(), 54u + 129u);
    EXPECT_EQ(refused->BufferSize(), 54u);

    // A refused Set loses the old characters too.
    EXPECT_EQ(kept->text->Set(tooLong.c_str()), 0);
    EXPECT_EQ(Characters(*kept), "<empty>");
    EXPECT_EQ(kept->text->Set("hello"), 1);
    // Unlike Set, Get cuts to fit: three bytes hold two characters and the null.
    char small[3];
    EXPECT_EQ(kept->text->Get(small, sizeof(small)), 1);
    EXPECT_STREQ(small, "he");
}

// A setter for a property the kind does not have returns 0 and leaves the record as it was, so
// callers can offer a change to a mixed set of elements and see from the result which ones took
// it.
TEST_F(DrawingTest, PropertiesThatDoNotBelongToAKindAreNotApplied)
{
    auto* line = new LineElement(TypeCode::kLine, 0, 0, 0, 0, 0, 0, 1, 1);
    auto* insert = new InsertElement(TypeCode::kInsert, 0, 0, 0, 0, "DOOR", 0, 0);
    EXPECT_EQ(line->SetPointColor(*table, RGB(255, 0, 0)), 0);
    EXPECT_EQ(line->color, 0u);
    Element* e = insert;
    // The results are joined with a bitwise or, so the sum is 0 only if all twelve calls return 0;
    // unlike ||, it does not stop early.
    EXPECT_EQ(e->SetLineColor(*table, 1) | e->SetPointColor(*table, 1) |
                  e->SetTextColor(*table, 1) | e->SetLineType(*table, 1) |
                  e->SetPointType(*table, 1) | e->SetTextFont(*table, 1) |
                  e->SetLineWidth(*table, 1) | e->SetPointSize(*table, 1) |
                  e->SetTextHeight(*table, 1) | e->SetTextAngle(*table, 1) |
                  e->SetTextOrientation(*table, 1) | e->SetTextJustification(*table, 1),
              0);
    double x = 0, y = 0;
    EXPECT_EQ(e->SnapPoint(102, x, y, Placement{}), 0);
    EXPECT_EQ(e->List(), 1);
    // A refused change must not redraw anything either.
    EXPECT_TRUE(ScreenCalls().empty());
}

// The sizes are written out so that a change of layout shows here. They follow the fields: an
// arc's two angles make it 16 bytes larger than a circle, 58 against 42, and a line's end point
// makes it 16 larger than a point, 50 against 34.
TEST(StoredRecords, ClipboardSizesByKind)
{
    ASSERT_EQ(StorageArena::Instance().Initialise(2048, 2), 1);
    EXPECT_EQ(LineElement(TypeCode::kLine, 0, 0, 0, 0, 0, 0, 1, 1).BufferSize(), 50u);
    EXPECT_EQ(ArcElement(TypeCode::kArc, 0, 0, 0, 0, 0, 0, 0, 1, 1).BufferSize(), 58u);
    EXPECT_EQ(CircleElement(TypeCode::kCircle, 0, 0, 0, 0, 0, 0, 1).BufferSize(), 42u);
    EXPECT_EQ(PointElement(TypeCode::kPoint, 0, 0, 0, 0, 0, 1).BufferSize(), 34u);
    EXPECT_EQ(InsertElement(TypeCode::kInsert, 0, 0, 0, 0, "A", 0, 0).BufferSize(), 49u);
}

TEST(StoredRecords, FontRecordCopiesItsLogFont)
{
    ASSERT_EQ(StorageArena::Instance().Initialise(2048, 2), 1);
    LOGFONT font;
    font.lfHeight = -12;
    font.lfWeight = 700;
    std::strcpy(font.lfFaceName, "Arial");
    auto* record = new FontRecord(TypeCode::kFont, 4, &font);
    LOGFONT out;
    record->GetLogFont(out);
    EXPECT_EQ(out.lfHeight, -12);
    EXPECT_STREQ(out.lfFaceName, "Arial");
    EXPECT_EQ(record->FontNumber(), 4);
    // Without a LOGFONT to copy, the record's own must still hold defined values.
    auto* blank = new FontRecord(TypeCode::kFont, 0, nullptr);
    EXPECT_EQ(blank->logFont.lfWeight, 0);
}

TEST(StoredRecords, DiscardingTheDrawingReleasesItsTextStrings)
{
    ASSERT_EQ(StorageArena::Instance().Initialise(2048, 2), 1);
    // Counted after Initialise, so the block table belongs to the baseline. The first arena block
    // does not: it appears with the first record, which gives 1 + 3 strings = 4 more.
    long live = kernel_testing::LiveGlobalBlocks();
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(new TextElement(TypeCode::kText, 0, 0, 0, 0, -1, 0.2, 0, 0, 0, "abc"), nullptr);
    EXPECT_EQ(kernel_testing::LiveGlobalBlocks(), live + 4);   // the first arena block too
    // Initialising again discards the stored records, so pointers to them must not be used after
    // this.
    ASSERT_EQ(StorageArena::Instance().Initialise(2048, 2), 1);
    // Only the new block table is left: the arena block and the three strings went back.
    EXPECT_EQ(kernel_testing::LiveGlobalBlocks(), live);
}
