// The writer's bytes: header, figures that "MAIN" reaches, the records it leaves out, tables.
#include <cmath>

#include "db/message_owner.h"
#include "drawing_fixture.h"
#include "platform/dialog.h"
#include "platform/testing.h"
#include "render/plot_scale.h"

namespace {

using WriterTest = DrawingTest;

// Compares saved drawings byte for byte with an expectation built field by field, then loads files
// back to check that nothing changes on the way. Each test fills the fixture's table, calls Save
// and reads the file; FileBytes assembles what should be there. A written file is a header, the
// main figure, the figures reached through its inserts and the font table, in that order. The
// failure tests script the expected message box before saving, and check the zero result and,
// where there was one, the earlier file.
const std::string kSignature = "Quillmap    1.10c             ";

TEST_F(WriterTest, EmptyDrawingIsHeaderMainAndFontTable)
{
    NewDrawing();
    ASSERT_TRUE(Save("empty.qm1"));
    const std::string expected = FileBytes().Header().Figure("MAIN").Table("FONT").Bytes();
    // 102 bytes of header, 27 of figure header and 11 of table header.
    EXPECT_EQ(expected.size(), 140u);
    EXPECT_EQ(ReadFile("empty.qm1"), expected);
}

// One element of each kind and a font, every field set to a value of its own.
void AddOneOfEach(DrawingTest& test, FigureTable& table)
{
    table.AddTable(kFontTable);
    table.AddFigure(kMainFigure, 0, 0);
    test.Add(new LineElement(1, 5, RGB(1, 2, 3), 1.5, 2.5, 2, 0.25, 10.5, -3.0));
    test.Add(new ArcElement(2, 0, RGB(4, 5, 6), 3.0, 4.0, 1, 0.5, 0.75, 2.0, 6.5));
    test.Add(new CircleElement(6, 0, RGB(7, 8, 9), -1.0, -2.0, 3, 0.125, 4.25));
    test.Add(new PointElement(7, 0, RGB(10, 11, 12), 8.0, 9.0, 4, 1.75));
    test.Add(new TextElement(8, 0, RGB(13, 14, 15), 5.0, 6.0, 0, 0.2, 0.5, 1.0, 24, "Hello"));
    // This insert is what makes the writer reach SYM1; without it the figure added next would be
    // left out of the file.
    test.Add(new InsertElement(3, 0, RGB(16, 17, 18), 20.0, 30.0, "SYM1", 0.3, 1.5));
    // AddFigure also makes the new figure current, so the following point lands in SYM1 until the
    // main figure is selected again.
    table.AddFigure("SYM1", 1.0, 2.0);
    test.Add(new PointElement(7, 0, 0, 0.0, 0.0, 1, 2.0));
    table.SelectFigure(kMainFigure);
    // Zero-initialised, so the bytes after "Arial" in the face name are zero as the expected file
    // has them.
    LOGFONT font{};
    font.lfHeight = -13;
    font.lfWidth = 7;
    font.lfEscapement = 900;
    font.lfOrientation = 450;
    font.lfWeight = 700;
    font.lfItalic = 1;
    font.lfUnderline = 1;
    font.lfStrikeOut = 0;
    font.lfCharSet = 2;
    font.lfOutPrecision = 3;
    font.lfClipPrecision = 4;
    font.lfQuality = 5;
    font.lfPitchAndFamily = 0x22;
    std::strcpy(font.lfFaceName, "Arial");
    table.SelectTable(kFontTable);
    table.CurrentTable()->elements.Append(new FontRecord(13, 0, &font));
}

TEST_F(WriterTest, OneElementOfEachKindAndAFont)
{
    AddOneOfEach(*this, *table_);
    SetPlotScale(48.0);
    table_->SetViewWindow(-1, -2, 30, 40);
    // The header ends in four reserved reals; the third one being 7.5 shows that they are written
    // in index order.
    table_->reservedReals[2] = 7.5;
    ASSERT_TRUE(Save("each.qm1"));

    FileBytes expected;
    expected.Text(kSignature).Real(48.0).Real(-1).Real(-2).Real(30).Real(40);
    expected.Real(0).Real(0).Real(7.5).Real(0);
    expected.Figure("MAIN");
    // type, reserved, colour, origin, then the kind's fields
    expected.Int16(1).Int16(5).UInt32(0x030201).Real(1.5).Real(2.5);
    expected.Int16(2).Real(0.25).Real(10.5).Real(-3.0);
    expected.Int16(2).Int16(0).UInt32(0x060504).Real(3.0).Real(4.0);
    expected.Int16(1).Real(0.5).Real(0.75).Real(2.0).Real(6.5);
    expected.Int16(6).Int16(0).UInt32(0x090807).Real(-1.0).Real(-2.0);
    expected.Int16(3).Real(0.125).Real(4.25);
    expected.Int16(7).Int16(0).UInt32(0x0C0B0A).Real(8.0).Real(9.0);
    expected.Int16(4).Real(1.75);
    expected.Int16(8).Int16(0).UInt32(0x0F0E0D).Real(5.0).Real(6.0);
    // The stored length counts the terminating zero: 6 for "Hello". Passing 6 to the string
    // constructor takes that zero from the literal.
    expected.Int16(0).Real(0.2).Real(0.5).Real(1.0).Int16(24).Int16(6).Text(std::string("Hello", 6));
    expected.Int16(3).Int16(0).UInt32(0x121110).Real(20.0).Real(30.0);
    expected.Name("SYM1").Real(0.3).Real(1.5);
    // Point fills in type 1 and size 2.0 when they are not given, the values that AddOneOfEach
    // gave this point.
    expected.Figure("SYM1", 1.0, 2.0).Point(0, 0);
    expected.Table("FONT").Int16(13).Int16(0);
    expected.Int16(-13).Int16(7).Int16(900).Int16(450).Int16(700);
    // Eight one-byte fields from lfItalic to lfPitchAndFamily. The explicit length is needed
    // because the third, lfStrikeOut, is zero and would end the string early.
    expected.Text(std::string("\1\1\0\2\3\4\5\x22", 8)).Name("Arial", 32);
    EXPECT_EQ(ReadFile("each.qm1"), expected.Bytes());
    // The parts in file order. Every element starts with 24 bytes of type, reserved field, colour
    // and origin; the line adds 2 + 8 + 8 + 8 for its 50, and the text adds 36, six of them
    // characters, for its 60.
    EXPECT_EQ(expected.Bytes().size(), 102u + 27 + 50 + 58 + 42 + 34 + 60 + 49 + 27 + 34 + 11 + 54);
}

TEST_F(WriterTest, ReadingBackGivesTheSameDrawing)
{
    AddOneOfEach(*this, *table_);
    ASSERT_TRUE(Save("each.qm1"));
    const std::string first = ReadFile("each.qm1");
    // Loading into a new table makes sure that what is checked below came from the file.
    FreshTable();
    ASSERT_TRUE(Load("each.qm1"));
    Figure* main = FigureNamed(kMainFigure);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(table_->CurrentFigure(), main);
    ASSERT_EQ(CountOf(main), 6u);
    // First and Next go through the list in its stored order, so these casts must follow the order
    // in which AddOneOfEach added the elements.
    auto* line = static_cast<LineElement*>(main->elements.First());
    EXPECT_EQ(line->TypeCode(), 1);
    EXPECT_EQ(line->reserved, 5);
    EXPECT_EQ(line->color, RGB(1, 2, 3));
    EXPECT_EQ(line->origin, WorldPoint(1.5, 2.5));
    EXPECT_EQ(line->lineType, 2);
    EXPECT_EQ(line->lineWidth, 0.25);
    EXPECT_EQ(line->endPoint, WorldPoint(10.5, -3.0));
    auto* arc = static_cast<ArcElement*>(main->elements.Next());
    EXPECT_EQ(arc->startAngle, 0.75);
    EXPECT_EQ(arc->endAngle, 2.0);
    EXPECT_EQ(arc->radius, 6.5);
    auto* circle = static_cast<CircleElement*>(main->elements.Next());
    EXPECT_EQ(circle->radius, 4.25);
    EXPECT_EQ(circle->lineType, 3);
    auto* point = static_cast<PointElement*>(main->elements.Next());
    EXPECT_EQ(point->pointType, 4);
    EXPECT_EQ(point->pointSize, 1.75);
    auto* text = static_cast<TextElement*>(main->elements.Next());
    char characters[130] = {};
    ASSERT_TRUE(text->text->Get(characters, sizeof(characters)));
    EXPECT_STREQ(characters, "Hello");
    EXPECT_EQ(text->justification, 24);
    EXPECT_EQ(text->orientation, 1.0);
    auto* insert = static_cast<InsertElement*>(main->elements.Next());
    EXPECT_STREQ(insert->figureName, "SYM1");
    EXPECT_EQ(insert->scaleOffset, 1.5);
    WorldPoint origin;
    ASSERT_TRUE(table_->GetFigureOrigin("SYM1", origin));
    EXPECT_EQ(origin, WorldPoint(1.0, 2.0));
    EXPECT_EQ(Settings().FontCount, 1);
    // And the same bytes again.
    ASSERT_TRUE(Save("again.qm1"));
    // Equal bytes cover the fields not compared one by one above.
    EXPECT_EQ(ReadFile("again.qm1"), first);
}

TEST_F(WriterTest, RecordsWithoutSubstanceAndUnreachedFiguresAreLeftOut)
{
    NewDrawing();
    Add(new LineElement(1, 0, 0, 1.0, 1.0, 0, 0, 1.0, 1.0));               // ends equal
    // The difference is a few rounding steps of 1.0, so the ends are compared with a tolerance and
    // not exactly.
    Add(new LineElement(1, 0, 0, 1.0, 1.0, 0, 0, 1.0 + 1e-15, 1.0));       // nearly equal
    Add(new ArcElement(2, 0, 0, 0, 0, 0, 0, 0, 1, 0.0));                   // radius 0
    Add(new CircleElement(6, 0, 0, 0, 0, 0, 0, 0.0));
    Add(new TextElement(8, 0, 0, 0, 0, 0, 0.2, 0, 0, 0, ""));              // no characters
    // 129 characters are too many, and the whole text is dropped, not shortened.
    Add(new TextElement(8, 0, 0, 0, 0, 0, 0.2, 0, 0, 0, std::string(129, 'x').c_str()));
    Add(new PointElement(7, 0, 0, 3.0, 4.0, 0, 0.0))->SetErased();
    Add(new PointElement(7, 0, 0, 5.0, 6.0, 0, 0.0));                      // a point always stays
    // LONELY holds a point that would be written, but no insert in the main figure names it, so
    // neither its header nor the point appears.
    table_->AddFigure("LONELY", 0, 0);
    Add(new PointElement(7, 0, 0, 1.0, 1.0, 0, 0.0));
    ASSERT_TRUE(Save("sparse.qm1"));
    const std::string expected =
        FileBytes().Header().Figure("MAIN").Point(5, 6, 0, 0.0).Table("FONT").Bytes();
    EXPECT_EQ(ReadFile("sparse.qm1"), expected);
}

TEST_F(WriterTest, NamesEndAtTheirZeroByteAndAreWrittenZeroFilled)
{
    // Bytes after a name's terminating zero, in an insert's name and in a figure header's.
    const std::string junk("AB\0XYZ\1\2\3", 9);
    FileBytes file;
    // The name field takes nine bytes, here A, B, zero and six bytes of junk. The insert and the
    // figure header are spelled out by hand because Insert and Figure would fill the name with
    // zeros.
    file.Header().Figure("MAIN").Int16(3).Int16(0).UInt32(0).Real(0).Real(0).Text(junk).Real(0).Real(0);
    file.Int16(4).Text(junk).Real(1).Real(2).Point(1, 1).Table("FONT");
    WriteFile("junk.qm1", file.Bytes());
    ASSERT_TRUE(Load("junk.qm1"));
    ASSERT_TRUE(Save("clean.qm1"));
    const std::string expected =
        FileBytes().Header().Figure("MAIN").Insert("AB").Figure("AB", 1, 2).Point(1, 1).Table("FONT").Bytes();
    EXPECT_EQ(ReadFile("clean.qm1"), expected);
}

TEST_F(WriterTest, ReplacingAFileKeepsItsSymbolicLink)
{
    NewDrawing();
    WriteFile("target.qm1", "old");
    std::filesystem::create_symlink(PathOf("target.qm1"), PathOf("link.qm1"));
    // The new contents must go to the file behind the link; replacing the link itself would leave
    // target.qm1 with its old three bytes.
    ASSERT_TRUE(Save("link.qm1"));
    EXPECT_TRUE(std::filesystem::is_symlink(PathOf("link.qm1")));
    EXPECT_EQ(ReadFile("target.qm1").size(), 140u);
}

TEST_F(WriterTest, FileThatCannotBeCreatedIsReported)
{
    NewDrawing();
    ScriptedUser user;
    const std::string path = PathOf("missing/folder.qm1");
    user.ExpectMessageBox("Cannot create file " + path, "Quillmap", MB_ICONEXCLAMATION | MB_OK, IDOK);
    EXPECT_EQ(SaveFigureTable(nullptr, path.c_str(), *table_), 0);
}

TEST_F(WriterTest, InsertOfAMissingFigureIsAWriteFailure)
{
    NewDrawing();
    // No figure of this name exists, so the writer fails when it follows the insert.
    Add(new InsertElement(3, 0, 0, 0, 0, "NOWHERE", 0, 0));
    WriteFile("kept.qm1", "previous");
    ScriptedUser user;
    user.ExpectMessageBox("Cannot write file " + PathOf("kept.qm1") + " to disk", "Quillmap",
                          MB_ICONEXCLAMATION | MB_OK, IDOK);
    EXPECT_EQ(Save("kept.qm1"), 0);
    // A failed save leaves the earlier file whole, so the target may not be emptied or replaced
    // before the new contents are complete.
    EXPECT_EQ(ReadFile("kept.qm1"), "previous");
}

}  // namespace
