// The reader: headers and versions, the record stream, fonts, merge mode, bad files, messages.
#include "drawing_fixture.h"
#include "platform/dialog.h"
#include "platform/testing.h"
#include "render/plot_scale.h"

namespace {

using ReaderTest = DrawingTest;

constexpr UINT kWarning = MB_ICONEXCLAMATION | MB_OK;

// The signature field is a fixed 30 bytes. A longer signature would wrap the unsigned subtraction,
// so 30 characters is the limit.
std::string Padded(const std::string& signature) { return signature + std::string(30 - signature.size(), ' '); }

struct HeaderCase {
    const char* signature;
    bool accepted;
};

// The accepted rows show that the spaces between name and version, and the characters after the
// version, do not matter. The refused ones show that letter case does, that 1.05 is not rounded to
// a known version, and that a version without its point or without digits is no version.
constexpr HeaderCase kHeaderCases[] = {
    {"Quillmap    1.10c", true},
    {"Mural Forge1.10", true},
    {"Mural Forge   1.10xyz", true},
    {"Quillmap    1.00c", true},
    {"quillmap    1.10c", false},
    {"Quillmap    2.10c", false},
    {"Quillmap    1.05c", false},
    {"Quillmap    110", false},
    {"Mural Forg  1.10", false},
    {"Quillmap    -", false},
};

TEST_F(ReaderTest, HeadersAreAcceptedOrRefusedBySignatureAndVersion)
{
    for (const HeaderCase& row : kHeaderCases) {
        SCOPED_TRACE(row.signature);
        FreshTable();
        // Picks the body's layout: a 1.00 file has a 7-byte figure name and no origin, and the
        // usual 27-byte figure record would shift the point after it.
        const bool old = std::string(row.signature).find("1.00") != std::string::npos;
        FileBytes bytes;
        bytes.Header(2.0, Padded(row.signature).c_str());
        if (old)
            bytes.Int16(4).Name("MAIN", 7);
        else
            bytes.Figure("MAIN");
        bytes.Point(1, 2);
        WriteFile("h.qm1", bytes.Bytes());
        ScriptedUser user;
        if (!row.accepted)
            user.ExpectMessageBox("Cannot read file " + PathOf("h.qm1") + " from disk", "Quillmap",
                                  kWarning, IDOK);
        EXPECT_EQ(Load("h.qm1"), row.accepted ? 1 : 0);
        if (row.accepted) {
            EXPECT_EQ(CountOf(FigureNamed("MAIN")), 1u);
            EXPECT_EQ(PlotScale(), 2.0);
        }
    }
}

TEST_F(ReaderTest, VersionOneFilesHaveShortNamesAndNoOrigins)
{
    // A figure record here is 2 + 7 = 9 bytes against 27 in the current layout, so the point's
    // type code follows the name directly. Name cuts "ABCDEFXX" to "ABCDEFX", which leaves the
    // field without a zero byte.
    const std::string bytes = FileBytes()
                                  .Header(1.0, Padded("Quillmap    1.00c").c_str())
                                  .Int16(4).Name("MAIN", 7)
                                  .Point(1, 2)
                                  .Int16(4).Name("ABCDEFXX", 7)   // the seventh byte is zeroed
                                  .Point(3, 4)
                                  .Int16(5).Name("FONT", 7)
                                  .Bytes();
    WriteFile("old.qm1", bytes);
    ASSERT_TRUE(Load("old.qm1"));
    EXPECT_EQ(CountOf(FigureNamed("MAIN")), 1u);
    Figure* symbol = FigureNamed("ABCDEF");
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->origin, WorldPoint(0, 0));
    EXPECT_EQ(CountOf(symbol), 1u);
    EXPECT_NE(table_->FindTable("FONT"), nullptr);
}

TEST_F(ReaderTest, StreamEndsCleanlyOneByteIntoATypeCodeAndSkipsUnknownCodes)
{
    // An unknown code costs only its own two bytes: after 99 the reader finds 7 and reads the
    // point whole, and -7 and 0 are passed over the same way before the second point.
    std::string bytes = FileBytes()
                            .Header()
                            .Figure("MAIN")
                            .Int16(99)          // unknown: the next two bytes are a type code
                            .Point(1, 1)
                            .Int16(-7)
                            .Int16(0)
                            .Point(2, 2)
                            .Bytes();
    // Half a type code is taken as the end of the stream, whereas a record that has begun must be
    // complete, as the next test shows.
    bytes += '\x07';
    WriteFile("tail.qm1", bytes);
    ASSERT_TRUE(Load("tail.qm1"));
    EXPECT_EQ(CountOf(FigureNamed("MAIN")), 2u);
}

TEST_F(ReaderTest, RecordCutShortIsAReadFailure)
{
    std::string bytes = FileBytes().Header().Figure("MAIN").Point(1, 1).Bytes();
    bytes.resize(bytes.size() - 3);
    WriteFile("short.qm1", bytes);
    ScriptedUser user;
    user.ExpectMessageBox("Cannot read file " + PathOf("short.qm1") + " from disk", "Quillmap",
                          kWarning, IDOK);
    EXPECT_EQ(Load("short.qm1"), 0);
    // A failed open leaves MAIN in the table, while a failed merge takes back the figures it
    // added.
    EXPECT_NE(FigureNamed("MAIN"), nullptr);
}

TEST_F(ReaderTest, MissingFileIsReported)
{
    ScriptedUser user;
    user.ExpectMessageBox("Cannot open file " + PathOf("none.qm1"), "Quillmap", kWarning, IDOK);
    EXPECT_EQ(Load("none.qm1"), 0);
}

TEST_F(ReaderTest, DuplicateFontsAreConsolidatedAndTextsFollow)
{
    NewDrawing();
    // Fonts 0 and 1 are both Arial and become 0, and Courier New moves from 2 to 1. So the texts'
    // 1 and 2 must turn into 0 and 1; a text left alone would show the wrong font or none.
    Add(new TextElement(8, 0, 0, 0, 0, 1, 0.2, 0, 0, 0, "second"));
    Add(new TextElement(8, 0, 0, 0, 0, 2, 0.2, 0, 0, 0, "third"));
    AddFontRecord(0, "Arial", 10);
    AddFontRecord(1, "Arial", 20);   // the same font at another height
    AddFontRecord(2, "Courier New", 10);
    ASSERT_TRUE(Save("fonts.qm1"));
    FreshTable();
    ASSERT_TRUE(Load("fonts.qm1"));
    EXPECT_EQ(Settings().FontCount, 2);
    EXPECT_EQ(table_->FindTable("FONT")->elements.Count(), 2u);
    Figure* main = FigureNamed("MAIN");
    // First and Next share the list's own cursor, so the two checks depend on their order.
    EXPECT_EQ(static_cast<TextElement*>(main->elements.First())->fontNumber, 0);
    EXPECT_EQ(static_cast<TextElement*>(main->elements.Next())->fontNumber, 1);
}

TEST_F(ReaderTest, ATableNamedLikeTheRebuiltFontTableStaysAsItWas)
{
    // Texts on font 0 of FONT; another table of the name consolidation builds with.
    auto font = [](FileBytes& bytes, const char* face) {
        // A font record is 54 bytes: type code, number, five 16-bit values from height to weight,
        // 8 bytes of small fields, and the 32-byte face name.
        bytes.Int16(13).Int16(0).Int16(-12).Int16(0).Int16(0).Int16(0).Int16(400).Name("", 8).Name(face, 32);
    };
    FileBytes file;
    file.Header().Figure("MAIN");
    // std::string("a", 2) takes the character and its zero byte, and the length before it, 2,
    // counts both.
    file.Int16(8).Int16(0).UInt32(0).Real(0).Real(0).Int16(0).Real(0.2).Real(0).Real(0).Int16(0).Int16(2).Text(std::string("a", 2));
    file.Table("FONT");
    font(file, "Arial");
    file.Table("FONT2");
    font(file, "Courier New");
    WriteFile("two.qm1", file.Bytes());
    ASSERT_TRUE(Load("two.qm1"));
    LOGFONT used{};
    // Both tables hold a font numbered 0; the lookup must answer with the one in FONT.
    ASSERT_TRUE(table_->FindFontByNumber(0, used));
    EXPECT_STREQ(used.lfFaceName, "Arial");
    ASSERT_TRUE(Save("again.qm1"));
    EXPECT_EQ(ReadFile("again.qm1"), file.Bytes());
}

TEST_F(ReaderTest, MergeFillsTheSymbolFigureAndKeepsExistingFigures)
{
    // SYM should end with four elements: the points (9, 9) and (1, 1) and the two inserts. The
    // point for KEEP is read and dropped, and NEWONE arrives with its own. The scale 99 must not
    // replace the drawing's.
    const std::string symbol = FileBytes()
                                   .Header(99.0)
                                   .Point(9, 9)                // before any header: the symbol's
                                   .Figure("MAIN", 5.0, 6.0)   // sets the symbol's origin
                                   .Point(1, 1)
                                   .Insert("KEEP")
                                   .Insert("NEWONE")
                                   .Figure("KEEP")             // the drawing's version wins
                                   .Point(2, 2)
                                   .Figure("NEWONE")
                                   .Point(3, 3)
                                   .Table("FONT")
                                   .Bytes();
    WriteFile("sym.sym", symbol);
    NewDrawing();
    table_->AddFigure("KEEP", 0, 0);
    // AddFigure made KEEP current, so these two points are its own; a count of 2 afterwards shows
    // that the file's point was not added.
    Add(new PointElement(7, 0, 0, 7.0, 7.0, 1, 1.0));
    Add(new PointElement(7, 0, 0, 8.0, 8.0, 1, 1.0));
    SetPlotScale(1.0);
    // A merge fills the current figure, so the symbol is created last, right before the load.
    // Afterwards MAIN is current again.
    ASSERT_TRUE(table_->AddFigure("SYM", 0, 0));
    ASSERT_TRUE(Load("sym.sym", LoadMode::Merge));
    EXPECT_EQ(PlotScale(), 1.0);
    EXPECT_EQ(table_->CurrentFigure(), FigureNamed("MAIN"));
    EXPECT_EQ(CountOf(FigureNamed("MAIN")), 0u);
    Figure* sym = FigureNamed("SYM");
    EXPECT_EQ(CountOf(sym), 4u);
    EXPECT_EQ(sym->origin, WorldPoint(5.0, 6.0));
    EXPECT_EQ(CountOf(FigureNamed("KEEP")), 2u);
    EXPECT_EQ(CountOf(FigureNamed("NEWONE")), 1u);
    EXPECT_EQ(table_->CheckNesting("SYM"), 1);
}

TEST_F(ReaderTest, EveryMainHeaderOfAMergedFileIsTheSymbol)
{
    // A second "MAIN" header after one of the drawing's own figures: it sets the symbol's
    // origin, not that figure's, and its elements join the symbol.
    WriteFile("sym.sym", FileBytes()
                             .Header()
                             .Figure("MAIN", 1.0, 1.0)
                             .Point(1, 1)
                             .Figure("KEEP", 7.0, 7.0)
                             .Point(2, 2)
                             .Figure("MAIN", 5.0, 6.0)
                             .Point(3, 3)
                             .Bytes());
    NewDrawing();
    table_->AddFigure("KEEP", 4.0, 4.0);
    ASSERT_TRUE(table_->AddFigure("SYM", 0, 0));
    ASSERT_TRUE(Load("sym.sym", LoadMode::Merge));
    // KEEP's header and point in the file are both ignored. The symbol takes its origin from the
    // last MAIN header, (5, 6) over (1, 1), and gathers the points from both MAIN sections.
    EXPECT_EQ(FigureNamed("KEEP")->origin, WorldPoint(4.0, 4.0));
    EXPECT_EQ(CountOf(FigureNamed("KEEP")), 0u);
    EXPECT_EQ(FigureNamed("SYM")->origin, WorldPoint(5.0, 6.0));
    EXPECT_EQ(CountOf(FigureNamed("SYM")), 2u);
}

TEST_F(ReaderTest, MergeRaisesFontNumbersByTheDrawingsFontCount)
{
    NewDrawing();
    AddFontRecord(0, "Arial", 10);
    // The merge adds this count to the font numbers in the file: the text's font 0 becomes 0 + 1 =
    // 1 and so does not turn into the drawing's Arial. AddFontRecord does not raise the count, so
    // the test does.
    Settings().FontCount = 1;
    const std::string symbol = FileBytes()
                                   .Header()
                                   .Figure("MAIN")
                                   .Int16(8).Int16(0).UInt32(0).Real(0).Real(0)
                                   .Int16(0).Real(0.2).Real(0).Real(0).Int16(0).Int16(2).Text(std::string("a", 2))
                                   .Table("FONT")
                                   .Int16(13).Int16(0).Int16(10).Int16(0).Int16(0).Int16(0).Int16(700)
                                   .Name("", 8).Name("Times New Roman", 32)
                                   .Bytes();
    WriteFile("sym.sym", symbol);
    ASSERT_TRUE(table_->AddFigure("SYM", 0, 0));
    ASSERT_TRUE(Load("sym.sym", LoadMode::Merge));
    EXPECT_EQ(Settings().FontCount, 2);
    EXPECT_EQ(static_cast<TextElement*>(FigureNamed("SYM")->elements.First())->fontNumber, 1);
}

TEST_F(ReaderTest, FailedMergeTakesBackTheFiguresItAdded)
{
    std::string symbol = FileBytes().Header().Figure("MAIN").Figure("EXTRA").Point(1, 1).Bytes();
    // One byte short, so the failure comes only after EXTRA has been added and there is something
    // to take back.
    symbol.resize(symbol.size() - 1);
    WriteFile("bad.sym", symbol);
    NewDrawing();
    ASSERT_TRUE(table_->AddFigure("SYM", 0, 0));
    ScriptedUser user;
    user.ExpectMessageBox("Cannot read file " + PathOf("bad.sym") + " from disk", "Quillmap",
                          kWarning, IDOK);
    EXPECT_EQ(Load("bad.sym", LoadMode::Merge), 0);
    EXPECT_EQ(FigureNamed("EXTRA"), nullptr);
    EXPECT_NE(FigureNamed("SYM"), nullptr);   // the caller's to remove
}

TEST_F(ReaderTest, MergeThatClosesACycleWithTheDrawingsFiguresIsRefused)
{
    // The drawing's X inserts a Y it does not have; the symbol file brings a Y that inserts X.
    WriteFile("loop.sym", FileBytes().Header().Figure("MAIN").Insert("Y").Figure("Y").Insert("X").Bytes());
    NewDrawing();
    table_->AddFigure("X", 0, 0);
    // X is current, so this insert goes into it. Neither the drawing nor the file holds a cycle
    // alone; together they lead from X to Y and back, and SYM reaches that loop through its own
    // insert of Y.
    Add(new InsertElement(3, 0, 0, 0, 0, "Y", 0, 0));
    ASSERT_TRUE(table_->AddFigure("SYM", 0, 0));
    ScriptedUser user;
    user.ExpectMessageBox("Cannot read file " + PathOf("loop.sym") + " from disk", "Quillmap",
                          kWarning, IDOK);
    EXPECT_EQ(Load("loop.sym", LoadMode::Merge), 0);
    EXPECT_EQ(FigureNamed("Y"), nullptr);
    EXPECT_EQ(table_->CurrentFigure(), FigureNamed("MAIN"));
}

TEST_F(ReaderTest, ElementsBeforeTheFirstFigureHeaderGoToMain)
{
    WriteFile("early.qm1",
              FileBytes().Header().Point(1, 1).Figure("MAIN", 2.0, 3.0).Point(2, 2).Bytes());
    ASSERT_TRUE(Load("early.qm1"));
    Figure* main = FigureNamed("MAIN");
    EXPECT_EQ(CountOf(main), 2u);
    EXPECT_EQ(main->origin, WorldPoint(2.0, 3.0));
    // No second figure follows, so the header set the origin of the MAIN that already held the
    // first point instead of adding another.
    EXPECT_EQ(main->next, nullptr);
}

TEST_F(ReaderTest, FileWithoutMainGetsAnEmptyMain)
{
    WriteFile("nomain.qm1", FileBytes().Header().Bytes());
    ASSERT_TRUE(Load("nomain.qm1"));
    EXPECT_EQ(table_->CurrentFigure(), FigureNamed("MAIN"));
    EXPECT_NE(table_->FindTable("FONT"), nullptr);
}

TEST_F(ReaderTest, InsertsOfMissingFiguresGetEmptyFiguresSoTheDrawingCanBeSaved)
{
    WriteFile("dangling.qm1", FileBytes().Header().Figure("MAIN").Insert("GONE").Bytes());
    ASSERT_TRUE(Load("dangling.qm1"));
    EXPECT_EQ(CountOf(FigureNamed("GONE")), 0u);
    // The count above is 0 for a missing figure as well; this check is what proves that an empty
    // one was made.
    EXPECT_NE(FigureNamed("GONE"), nullptr);
    EXPECT_TRUE(Save("saved.qm1"));
}

struct BadStructure {
    const char* what;
    std::string bytes;
};

TEST_F(ReaderTest, CyclesAndTooDeepNestingAreRefused)
{
    // Eleven levels below MAIN are the limit. This chain ends in F13, the thirteenth.
    FileBytes deep;
    deep.Header().Figure("MAIN").Insert("F1");
    for (int i = 1; i <= 12; ++i)
        deep.Figure("F" + std::to_string(i)).Insert("F" + std::to_string(i + 1));
    deep.Figure("F13").Point(0, 0);
    // Eleven figures below MAIN, and the twelfth level an empty figure made for a missing name.
    FileBytes deepDangling;
    // Depth has to be measured with the empty figures in place: the records alone reach only F11,
    // which is allowed.
    deepDangling.Header().Figure("MAIN").Insert("F1");
    for (int i = 1; i <= 11; ++i)
        deepDangling.Figure("F" + std::to_string(i)).Insert("F" + std::to_string(i + 1));
    // The last case names a figure the file lacks, yet it is refused instead of getting an empty
    // figure like other missing names.
    const BadStructure cases[] = {
        {"self", FileBytes().Header().Figure("MAIN").Insert("MAIN").Bytes()},
        {"cycle reached through a figure",
         FileBytes().Header().Figure("MAIN").Insert("A").Figure("A").Insert("B").Figure("B").Insert("A").Bytes()},
        {"deep", deep.Bytes()},
        {"deep through a missing figure", deepDangling.Bytes()},
        {"selection inserted", FileBytes().Header().Figure("MAIN").Insert("SELECT").Bytes()},
    };
    for (const BadStructure& row : cases) {
        SCOPED_TRACE(row.what);
        FreshTable();
        WriteFile("bad.qm1", row.bytes);
        ScriptedUser user;
        user.ExpectMessageBox("Cannot read file " + PathOf("bad.qm1") + " from disk", "Quillmap",
                              kWarning, IDOK);
        EXPECT_EQ(Load("bad.qm1"), 0);
    }
}

TEST_F(ReaderTest, FaultsTheDrawingDoesNotReachAreLeftOutAndTheRestIsRead)
{
    // A and B insert each other, C leads into them, D1 nests too deep; nothing inserts any
    // of them. KEPT is sound: it stays, as the writer would leave it out only on saving.
    FileBytes file;
    // From MAIN only USED can be reached, so the faults below do not fail the load. GONE is wanted
    // only by B, so it must not remain once B is left out.
    file.Header().Figure("MAIN").Point(1, 1).Insert("USED");
    file.Figure("USED").Point(2, 2);
    file.Figure("A").Insert("B").Figure("B").Insert("A").Insert("GONE");
    file.Figure("C").Insert("A");
    // D1 has 64 levels below it, one more than is drawn: the last an empty figure for D65.
    for (int i = 1; i <= 64; ++i)
        file.Figure("D" + std::to_string(i)).Insert("D" + std::to_string(i + 1));
    file.Figure("KEPT").Insert("USED").Insert("LOST");
    file.Table("FONT");
    WriteFile("unreached.qm1", file.Bytes());
    ASSERT_TRUE(Load("unreached.qm1"));
    for (const char* name : {"A", "B", "C", "D1", "GONE"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(FigureNamed(name), nullptr);
    }
    // Dropping D1 is enough: D2 down to D65 is 63 levels, the most an unreached figure may have
    // below it, against eleven for MAIN.
    EXPECT_NE(FigureNamed("D2"), nullptr);   // 63 levels below it
    EXPECT_NE(FigureNamed("KEPT"), nullptr);
    EXPECT_NE(FigureNamed("LOST"), nullptr);   // made empty for the insert of a kept figure
    EXPECT_EQ(table_->CurrentFigure(), FigureNamed("MAIN"));
    ASSERT_TRUE(Save("again.qm1"));
    // The writer stores just what MAIN reaches, so D2, KEPT and LOST, still in memory, are not in
    // the file.
    EXPECT_EQ(ReadFile("again.qm1"),
              FileBytes().Header().Figure("MAIN").Point(1, 1).Insert("USED").Figure("USED").Point(2, 2).Table("FONT").Bytes());

    // A symbol file's own unreached cycle is left out of the merge in the same way.
    WriteFile("sym.sym", FileBytes().Header().Figure("MAIN").Point(3, 3).Figure("A").Insert("B").Figure("B").Insert("A").Bytes());
    ASSERT_TRUE(table_->AddFigure("SYM", 0, 0));
    ASSERT_TRUE(Load("sym.sym", LoadMode::Merge));
    EXPECT_EQ(FigureNamed("A"), nullptr);
    EXPECT_EQ(CountOf(FigureNamed("SYM")), 1u);
    EXPECT_EQ(table_->CheckNesting("SYM"), 1);
}

TEST_F(ReaderTest, ElevenLevelsBelowMainAreAcceptedAndSaved)
{
    // F1 to F11 is exactly eleven levels. The figures stand in the order a walk from MAIN meets
    // them, with FONT last, so the saved file can be compared byte for byte.
    FileBytes chain;
    chain.Header().Figure("MAIN").Insert("F1");
    for (int i = 1; i <= 10; ++i)
        chain.Figure("F" + std::to_string(i)).Insert("F" + std::to_string(i + 1));
    chain.Figure("F11").Point(0, 0).Table("FONT");
    WriteFile("chain.qm1", chain.Bytes());
    ASSERT_TRUE(Load("chain.qm1"));
    ASSERT_TRUE(Save("again.qm1"));
    EXPECT_EQ(ReadFile("again.qm1"), chain.Bytes());
}

TEST_F(ReaderTest, WhatTheWriterSavesComesBackEvenWhereAFigureIsMetAgainDeeper)
{
    // The writer counts each figure at the depth where its walk first meets it: X under Y,
    // with C1 .. C9 below it, is depth 2. Through Z it lies one level deeper, twelve below MAIN.
    FileBytes drawing;
    // C9 is at depth 11 by way of Y, X and C1 to C8, and at 12 by way of Y, Z and X. A reader that
    // measured the longest path would refuse a file the writer had made. The order Y, X, C1 to C9,
    // Z is that of the writer's walk, which finishes everything below X before it turns to Z.
    drawing.Header().Figure("MAIN").Insert("Y");
    drawing.Figure("Y").Insert("X").Insert("Z");
    drawing.Figure("X").Insert("C1");
    for (int i = 1; i < 9; ++i)
        drawing.Figure("C" + std::to_string(i)).Insert("C" + std::to_string(i + 1));
    drawing.Figure("C9").Point(0, 0);
    drawing.Figure("Z").Insert("X").Table("FONT");
    WriteFile("met-again.qm1", drawing.Bytes());
    ASSERT_TRUE(Load("met-again.qm1"));
    ASSERT_TRUE(Save("again.qm1"));
    EXPECT_EQ(ReadFile("again.qm1"), drawing.Bytes());
    FreshTable();
    EXPECT_TRUE(Load("again.qm1"));
    // Symbols still merge into such a drawing.
    WriteFile("sym.sym", FileBytes().Header().Figure("MAIN").Point(1, 1).Table("FONT").Bytes());
    ASSERT_TRUE(table_->AddFigure("SYM", 0, 0));
    EXPECT_TRUE(Load("sym.sym", LoadMode::Merge));
}

TEST_F(ReaderTest, OverlongTextsAndUnterminatedNamesAreReadSafely)
{
    std::string longText(300, 'y');
    // Each odd field must still be passed over at full length, or the records after it would be
    // misread. The 300-character text is dropped but its element stays, with an empty text. Names
    // without a zero byte give up their last character, so nine become eight and 32 become 31.
    const std::string bytes = FileBytes()
                                  .Header()
                                  .Int16(4).Text("ABCDEFGHI").Real(0).Real(0)   // no zero byte
                                  .Int16(8).Int16(0).UInt32(0).Real(0).Real(0)
                                  .Int16(0).Real(0.2).Real(0).Real(0).Int16(0).Int16(300).Text(longText)
                                  .Int16(8).Int16(0).UInt32(0).Real(0).Real(0)
                                  .Int16(0).Real(0.2).Real(0).Real(0).Int16(0).Int16(3).Text("abc")
                                  .Int16(3).Int16(0).UInt32(0).Real(0).Real(0).Text("MAINMAINM").Real(0).Real(0)
                                  .Figure("MAIN")
                                  .Table("FONT")
                                  .Int16(13).Int16(0).Name("", 18).Text(std::string(32, 'F'))
                                  .Bytes();
    WriteFile("odd.qm1", bytes);
    ASSERT_TRUE(Load("odd.qm1"));
    Figure* figure = FigureNamed("ABCDEFGH");
    ASSERT_NE(figure, nullptr);
    ASSERT_EQ(CountOf(figure), 3u);
    auto* skipped = static_cast<TextElement*>(figure->elements.First());
    EXPECT_TRUE(skipped->text->IsEmpty());
    auto* unterminated = static_cast<TextElement*>(figure->elements.Next());
    char characters[130] = {};
    ASSERT_TRUE(unterminated->text->Get(characters, sizeof(characters)));
    EXPECT_STREQ(characters, "abc");
    EXPECT_STREQ(static_cast<InsertElement*>(figure->elements.Next())->figureName, "MAINMAIN");
    LOGFONT font{};
    ASSERT_TRUE(table_->FindFontByNumber(0, font));
    EXPECT_EQ(std::string(font.lfFaceName), std::string(31, 'F'));
}

TEST_F(ReaderTest, LongPathsAreShortenedInTheMessage)
{
    std::string path = folder_;
    // These folders do not exist, so the load fails at opening. At 400 characters and more, the
    // path cannot fit the message.
    while (path.size() < 400)
        path += "/a-rather-long-folder-name";
    path += "/drawing.qm1";
    ScriptedUser user;
    // 199 characters: the message, "..." and the path's tail from a separator.
    std::string tail = path.substr(path.size() - (199 - 17 - 3));
    // "Cannot open file " is 17 characters and "..." 3, so 199 - 17 - 3 = 179 characters of path
    // remain. They may begin in the middle of a folder name; cutting to the first separator drops
    // that piece, so the message can be shorter than 199.
    tail = tail.substr(tail.find('/'));
    user.ExpectMessageBox("Cannot open file ..." + tail, "Quillmap", kWarning, IDOK);
    EXPECT_EQ(LoadFigureTable(nullptr, path.c_str(), *table_, LoadMode::Open), 0);
}

}  // namespace
