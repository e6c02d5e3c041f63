// DXF export and import: a drawing of every kind through DXF and back, the peer reader's view of
// what we write, files the peer wrote, and damaged files.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "dxf/dxf_file.h"
#include "file/drawing_file.h"
#include "platform/dialog.h"
#include "platform/testing.h"
#include "tests/file/drawing_fixture.h"

namespace {

constexpr UINT kWarning = MB_OK | MB_ICONEXCLAMATION;

// The tolerance is 1e-9 up to a magnitude of 1 and grows with the expected value above that: 1/3
// must match within 1e-9, 100000 within 1e-4.
void ExpectClose(double expected, double actual, const char* what)
{
    const double tolerance = 1e-9 * std::max(1.0, std::abs(expected));
    EXPECT_NEAR(actual, expected, tolerance) << what;
}

// Returns the figure's elements in list order, so tests can index them by the order of drawing. An
// unknown figure name gives an empty vector. Erased elements are not filtered out, and the
// pointers are only borrowed from the table.
std::vector<Element*> ElementsOf(const FigureTable& table, const char* figure)
{
    std::vector<Element*> elements;
    const Figure* found = table.FindFigure(figure);
    for (const ListNode* node = found ? found->elements.FirstNode() : nullptr; node; node = node->next)
        elements.push_back(static_cast<Element*>(node->record));
    return elements;
}

std::string TextOf(const TextElement& text)
{
    char characters[TextString::kBufferSize] = {};
    if (text.text)
        text.text->Get(characters, sizeof characters);
    return characters;
}

// Uses EXPECT because an ASSERT cannot leave a function that returns a value; a failed lookup is
// reported with its number and the caller goes on.
LOGFONT FontOf(FigureTable& table, std::int16_t number)
{
    LOGFONT font{};
    EXPECT_TRUE(table.FindFontByNumber(number, font)) << number;
    return font;
}

// Kind, geometry, colour, line type, width, and the text's string, height, angles and font.
void ExpectSameElement(FigureTable& expectedTable, const Element& expected, FigureTable& actualTable,
                       const Element& actual)
{
    // Must stop here on a mismatch: the casts below choose the type of both elements from the
    // expected one's code alone. The ASSERT leaves only this function, so the caller's loop still
    // compares the next element.
    ASSERT_EQ(actual.TypeCode(), expected.TypeCode());
    EXPECT_EQ(actual.color, expected.color);
    ExpectClose(expected.origin.GetX(), actual.origin.GetX(), "origin x");
    ExpectClose(expected.origin.GetY(), actual.origin.GetY(), "origin y");
    switch (expected.TypeCode()) {
    case TypeCode::kLine: {
        const auto& e = static_cast<const LineElement&>(expected);
        const auto& a = static_cast<const LineElement&>(actual);
        EXPECT_EQ(a.lineType, e.lineType);
        ExpectClose(e.lineWidth, a.lineWidth, "width");
        ExpectClose(e.endPoint.GetX(), a.endPoint.GetX(), "end x");
        ExpectClose(e.endPoint.GetY(), a.endPoint.GetY(), "end y");
        break;
    }
    case TypeCode::kArc: {
        const auto& e = static_cast<const ArcElement&>(expected);
        const auto& a = static_cast<const ArcElement&>(actual);
        EXPECT_EQ(a.lineType, e.lineType);
        ExpectClose(e.lineWidth, a.lineWidth, "width");
        ExpectClose(e.startAngle, a.startAngle, "start");
        ExpectClose(e.endAngle, a.endAngle, "end");
        ExpectClose(e.radius, a.radius, "radius");
        break;
    }
    case TypeCode::kCircle: {
        const auto& e = static_cast<const CircleElement&>(expected);
        const auto& a = static_cast<const CircleElement&>(actual);
        EXPECT_EQ(a.lineType, e.lineType);
        ExpectClose(e.lineWidth, a.lineWidth, "width");
        ExpectClose(e.radius, a.radius, "radius");
        break;
    }
    case TypeCode::kPoint: {
        const auto& e = static_cast<const PointElement&>(expected);
        const auto& a = static_cast<const PointElement&>(actual);
        EXPECT_EQ(a.pointType, e.pointType);
        ExpectClose(e.pointSize, a.pointSize, "size");
        break;
    }
    case TypeCode::kText: {
        const auto& e = static_cast<const TextElement&>(expected);
        const auto& a = static_cast<const TextElement&>(actual);
        EXPECT_EQ(TextOf(a), TextOf(e));
        ExpectClose(e.height, a.height, "height");
        ExpectClose(e.angle, a.angle, "angle");
        ExpectClose(e.orientation, a.orientation, "orientation");
        EXPECT_EQ(a.justification, e.justification);
        // A text with a negative number has no font record to look up. For the others the numbers
        // themselves are not compared, since two tables may number the same font differently; the
        // records behind them must agree byte for byte.
        ASSERT_EQ(a.fontNumber < 0, e.fontNumber < 0);
        if (e.fontNumber >= 0) {
            const LOGFONT ef = FontOf(expectedTable, e.fontNumber);
            const LOGFONT af = FontOf(actualTable, a.fontNumber);
            EXPECT_EQ(std::memcmp(&ef, &af, sizeof ef), 0) << af.lfFaceName;
        }
        break;
    }
    case TypeCode::kInsert: {
        const auto& e = static_cast<const InsertElement&>(expected);
        const auto& a = static_cast<const InsertElement&>(actual);
        EXPECT_STREQ(a.figureName, e.figureName);
        ExpectClose(e.angle, a.angle, "insert angle");
        ExpectClose(e.scaleOffset, a.scaleOffset, "scale");
        break;
    }
    // Fails for a kind without a case, so that a new element kind cannot pass with only its colour
    // and origin compared.
    default:
        FAIL() << "unexpected kind " << expected.TypeCode();
    }
}

// Tests draw into table_, export it, then import into the same table or a fresh one and compare.
// An import gives 1 when it is done and 0 when the file is refused.
class DxfExchange : public DrawingTest {
protected:
    // Every kind and every value of each coded property: five line types with their own
    // colours and widths, the four point markers, texts in two fonts and the system font at
    // all nine alignments, an insert of a figure that inserts another.
    void DrawEveryKind()
    {
        NewDrawing();
        // The round trip sets the scale back to 1 before importing, so reading 48 afterwards
        // proves that it came from the file.
        SetPlotScale(48);
        AddFontRecord(0, "DejaVu Sans", -13, 700);
        AddFontRecord(1, "Liberation Serif", -13, 400);
        table_->SelectFigure(kMainFigure);
        // Widths run from 0 to 0.125. An end x near 100000 and an end y of 1/3, which has no exact
        // decimal form, test whether the export writes enough digits for ExpectClose.
        for (std::int16_t type = 0; type < 5; ++type)
            Add(new LineElement(TypeCode::kLine, 0, RGB(10 * type, 200, 3), 0.1 * type, -2.5,
                                type, 0.03125 * type, 1e5 + type, 1.0 / 3.0));
        Add(new ArcElement(TypeCode::kArc, 0, RGB(255, 0, 0), 3, 4, 1, 0.5, 0.75, 5.5, 6.5));
        Add(new CircleElement(TypeCode::kCircle, 0, RGB(1, 2, 3), -1e-3, -2, 4, 0, 4.25));
        for (std::int16_t type = 1; type <= 4; ++type)
            Add(new PointElement(TypeCode::kPoint, 0, RGB(0, 0, 255), 8, type, type, 0.5 * type));
        const std::int16_t alignments[] = {0, 2, 6, 8, 10, 14, 24, 26, 30};
        // The font number cycles through -1, 0 and 1, so the nine texts use the system font and
        // both records three times each. Heights run from 0.125 to 0.205 and angles from 0 to 2.4
        // radians. The string adds a non-ASCII byte, a percent sign and quotes.
        for (std::size_t i = 0; i < std::size(alignments); ++i)
            Add(new TextElement(TypeCode::kText, 0, RGB(9, 8, 7), 5, 6 + static_cast<double>(i),
                                static_cast<std::int16_t>(i % 3) - 1, 0.125 + 0.01 * i,
                                0.3 * static_cast<double>(i), 1.0, alignments[i], "Caf\xe9 50% \"q\""));
        Add(new InsertElement(TypeCode::kInsert, 0, RGB(4, 5, 6), 20, 30, "SYM1", 0.3, 1.5));
        // AddFigure makes the new figure current, so the elements added next land in SYM1, and
        // later in SUB. Inserts refer to figures by name, which is why the one before this can
        // name SYM1 already.
        ASSERT_TRUE(table_->AddFigure("SYM1", 1, 2));
        Add(new PointElement(TypeCode::kPoint, 0, 0, 0, 0, 1, 2));
        Add(new InsertElement(TypeCode::kInsert, 0, 0, -1, -1, "SUB", 0, -0.5));
        ASSERT_TRUE(table_->AddFigure("SUB", 0, 0));
        Add(new CircleElement(TypeCode::kCircle, 0, RGB(7, 7, 7), 0, 0, 2, 0.01, 1));
        table_->SelectFigure(kMainFigure);
        table_->SetViewWindow(-10, -20, 90, 80);
    }

    int Import(const std::string& path, dxf::ImportTarget target = dxf::ImportTarget::NewDrawing)
    {
        return dxf::ImportDxf(nullptr, path.c_str(), *table_, target);
    }

    // The peer's lines for a file.
    std::string PeerView(const std::string& path)
    {
        // Standard error joins the output, so a failure of the script shows up in the text that
        // the test compares. The quotes keep a path with spaces in one argument.
        const std::string command = "/usr/bin/python3 " QMAP_TEST_DATA "/../ezdxf_check.py '" + path + "' 2>&1";
        std::string output;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe)
            return "cannot start the peer";
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        EXPECT_EQ(pclose(pipe), 0) << output;
        return output;
    }
};

TEST_F(DxfExchange, RoundTripKeepsEveryElementPropertyAndFigure)
{
    DrawEveryKind();
    ASSERT_EQ(dxf::ExportDxf(nullptr, PathOf("every.dxf").c_str(), *table_), 1);
    auto original = std::move(table_);
    // The original stays alive beside the import: a second table in the same arena.
    table_ = std::make_unique<FigureTable>();
    // These settings are not part of the table, so a new table alone would keep the old fonts and
    // scale and hide an import that fails to bring them.
    Settings().FontCount = 0;
    SetPlotScale(1);
    NewDrawing();
    ASSERT_EQ(Import(PathOf("every.dxf")), 1);

    EXPECT_EQ(PlotScale(), 48);
    double view[4];
    table_->GetViewWindow(view[0], view[1], view[2], view[3]);
    // The window was (-10, -20) to (90, 80): its middle y is (-20 + 80) / 2 = 30 and its height 80
    // + 20 = 100. The width is not compared.
    EXPECT_DOUBLE_EQ((view[1] + view[3]) / 2, 30);   // the view's centre and height
    EXPECT_DOUBLE_EQ(view[3] - view[1], 100);
    for (const char* figure : {kMainFigure, "SYM1", "SUB"}) {
        SCOPED_TRACE(figure);
        const auto expected = ElementsOf(*original, figure);
        const auto actual = ElementsOf(*table_, figure);
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectSameElement(*original, *expected[i], *table_, *actual[i]);
        }
        WorldPoint origin{0, 0};
        ASSERT_TRUE(table_->GetFigureOrigin(figure, origin));
        WorldPoint expectedOrigin{0, 0};
        original->GetFigureOrigin(figure, expectedOrigin);
        EXPECT_EQ(origin.GetX(), expectedOrigin.GetX());
        EXPECT_EQ(origin.GetY(), expectedOrigin.GetY());
    }
    table_.reset();
    table_ = std::move(original);
}

// Files reach and leave the disk in several transfers of at most 64 KB each.
TEST_F(DxfExchange, FilesOfManyTransfersGoThroughWhole)
{
    NewDrawing();
    constexpr int kLines = 3000;
    for (int i = 0; i < kLines; ++i)
        Add(new LineElement(TypeCode::kLine, 0, 0, i, 0, 0, 0, i, 1));
    ASSERT_EQ(dxf::ExportDxf(nullptr, PathOf("big.dxf").c_str(), *table_), 1);
    // More than 262144 bytes cannot fit in four transfers of 64 KB, so at least five are needed.
    ASSERT_GT(ReadFile("big.dxf").size(), 4u * 65536);
    FreshTable();
    NewDrawing();
    ASSERT_EQ(Import(PathOf("big.dxf")), 1);
    const auto lines = ElementsOf(*table_, kMainFigure);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kLines));
    // Each line's x is its own index, so 2999 in the last one shows that the end of the file
    // arrived.
    EXPECT_EQ(lines.back()->origin.GetX(), kLines - 1);
}

TEST_F(DxfExchange, PeerOpensTheExportWithoutAuditErrorsAndFindsTheSameEntities)
{
    DrawEveryKind();
    ASSERT_EQ(dxf::ExportDxf(nullptr, PathOf("every.dxf").c_str(), *table_), 1);
    EXPECT_EQ(PeerView(PathOf("every.dxf")),
              "MODEL LINE LINE LINE LINE LINE ARC CIRCLE POINT POINT POINT POINT TEXT TEXT TEXT "
              "TEXT TEXT TEXT TEXT TEXT TEXT INSERT\n"
              "SYM1 POINT INSERT\n"
              "SUB CIRCLE\n"
              "styles DejaVu Sans=DejaVu Sans Liberation Serif=Liberation Serif Standard=txt.shx\n"
              "errors 0\n");
}

TEST_F(DxfExchange, ImportJoinsTheOpenDrawingAsOneUndoStepBesideItsOwnFigures)
{
    DrawEveryKind();
    ASSERT_EQ(dxf::ExportDxf(nullptr, PathOf("every.dxf").c_str(), *table_), 1);
    const std::size_t before = ElementsOf(*table_, kMainFigure).size();
    // Popping drops the groups without erasing the elements they recorded, as undoing them would.
    // Any group found after the import is then the import's own.
    while (table_->HasUndo())
        table_->PopEditGroup();

    ASSERT_EQ(Import(PathOf("every.dxf"), dxf::ImportTarget::CurrentDrawing), 1);
    EXPECT_EQ(PlotScale(), 48);
    const auto main = ElementsOf(*table_, kMainFigure);
    ASSERT_EQ(main.size(), 2 * before);
    // The drawing has figures of the blocks' names already: the blocks come in beside them.
    const auto& insert = static_cast<const InsertElement&>(*main.back());
    EXPECT_STREQ(insert.figureName, "SYM1~1");
    EXPECT_EQ(ElementsOf(*table_, "SYM1~1").size(), 2u);
    // The insert inside the renamed figure must follow the renaming too. With the old name it
    // would show the drawing's own SUB.
    EXPECT_STREQ(static_cast<const InsertElement&>(*ElementsOf(*table_, "SYM1~1")[1]).figureName, "SUB~1");

    ASSERT_TRUE(table_->HasUndo());
    // One undo takes back the whole import: of the 42 elements in the main figure, the drawing's
    // own 21 stay and those from index 21 on are erased.
    ASSERT_TRUE(table_->UndoLastGroup());
    EXPECT_FALSE(table_->HasUndo());
    for (std::size_t i = 0; i < main.size(); ++i)
        EXPECT_EQ(main[i]->IsErased() != 0, i >= before) << i;
}

TEST_F(DxfExchange, PeerWrittenEntitiesImportInInchesWithTheirPropertiesAndADroppedReport)
{
    NewDrawing();
    ScriptedUser user;
    // The expected box has to be set before the import runs, because it opens during that call.
    // Kinds with a count above 1 take the plural.
    user.ExpectMessageBox("2 hatches, 1 dimension, 1 spline, 1 ellipse and 2 3D entities were not imported.",
                          "Quillmap", kWarning, IDOK);
    ASSERT_EQ(Import(QMAP_TEST_DATA "/ezdxf-entities.dxf"), 1);
    EXPECT_EQ(user.Seen().size(), 1u);
    const auto main = ElementsOf(*table_, kMainFigure);
    ASSERT_EQ(main.size(), 11u);
    std::vector<std::int16_t> kinds;
    for (const Element* element : main)
        kinds.push_back(element->TypeCode());
    // The indexes used below rest on this order: lines at 0 and 1, an arc at 2, a circle at 3,
    // texts at 5 to 7 and the bulge's arc at 8.
    EXPECT_EQ(kinds, (std::vector<std::int16_t>{1, 1, 2, 6, 7, 8, 8, 8, 2, 1, 1}));

    // Millimetres became inches; a true colour, and the layer's colour, line type and weight.
    const auto& first = static_cast<const LineElement&>(*main[0]);
    ExpectClose(1.0, first.endPoint.GetX(), "25.4 mm");
    EXPECT_EQ(first.color, RGB(10, 20, 30));
    EXPECT_EQ(first.lineType, LineTypeCode::kDashDot);
    // Weights are converted like lengths: 0.35 mm is about 0.0138 inches.
    ExpectClose(0.35 / 25.4, first.lineWidth, "0.35 mm at plot scale 1");
    const auto& byLayer = static_cast<const LineElement&>(*main[1]);
    EXPECT_EQ(byLayer.color, RGB(0, 255, 0));
    EXPECT_EQ(byLayer.lineType, LineTypeCode::kDash);
    ExpectClose(0.5 / 25.4, byLayer.lineWidth, "layer weight");
    EXPECT_EQ(static_cast<const ArcElement&>(*main[2]).lineType, LineTypeCode::kDash);     // HIDDEN
    EXPECT_EQ(static_cast<const CircleElement&>(*main[3]).lineType, LineTypeCode::kDashDot);  // CENTER
    EXPECT_EQ(main[3]->color, RGB(0, 0, 255));

    // The text's style gives its font; top right alignment; MTEXT paragraphs become lines.
    const auto& text = static_cast<const TextElement&>(*main[5]);
    EXPECT_EQ(TextOf(text), "Plan");
    EXPECT_EQ(text.justification, JustificationFlag::kRight + JustificationFlag::kTop);
    ExpectClose(0.2, text.height, "5.08 mm");
    ExpectClose(std::numbers::pi / 2, text.angle, "rotation");
    EXPECT_STREQ(FontOf(*table_, text.fontNumber).lfFaceName, "DejaVuSans");
    EXPECT_EQ(TextOf(static_cast<const TextElement&>(*main[6])), "First");
    EXPECT_EQ(TextOf(static_cast<const TextElement&>(*main[7])), "Second");
    EXPECT_LT(main[7]->origin.GetY(), main[6]->origin.GetY());

    // A bulge of 1 is a half circle below the chord from (0, 0) to (1, 0).
    const auto& bulge = static_cast<const ArcElement&>(*main[8]);
    // A bulge is the tangent of a quarter of the arc's angle: 1 is the tangent of 45 degrees, so
    // the arc spans 180, and a chord of length 1 gives radius 0.5 around (0.5, 0). Running
    // counterclockwise from pi, at (0, 0), to 0, at (1, 0), it passes (0.5, -0.5), below the
    // chord.
    ExpectClose(0.5, bulge.origin.GetX(), "centre");
    ExpectClose(0.5, bulge.radius, "radius");
    ExpectClose(std::numbers::pi, bulge.startAngle, "start");
    ExpectClose(0, bulge.endAngle, "end");
}

TEST_F(DxfExchange, PeerWrittenBlocksNestedThreeDeepBecomeFigures)
{
    NewDrawing();
    ASSERT_EQ(Import(QMAP_TEST_DATA "/ezdxf-nested.dxf"), 1);
    const auto main = ElementsOf(*table_, kMainFigure);
    ASSERT_EQ(main.size(), 2u);
    const auto& outer = static_cast<const InsertElement&>(*main[0]);
    EXPECT_STREQ(outer.figureName, "A-VERY-L");
    // scaleOffset is the scale less 1: scale 2 is stored as 1, and an unscaled insert as 0.
    ExpectClose(1, outer.scaleOffset, "scale 2");
    ExpectClose(std::numbers::pi / 4, outer.angle, "45 degrees");
    EXPECT_STREQ(static_cast<const InsertElement&>(*ElementsOf(*table_, "A-VERY-L")[0]).figureName, "MIDDLE");
    EXPECT_STREQ(static_cast<const InsertElement&>(*ElementsOf(*table_, "MIDDLE")[0]).figureName, "INNER");
    WorldPoint base{0, 0};
    ASSERT_TRUE(table_->GetFigureOrigin("INNER", base));
    EXPECT_EQ(base.GetX(), 1);
    EXPECT_EQ(ElementsOf(*table_, "INNER").size(), 1u);
    // The drawing can be saved: the writer's walk goes through.
    EXPECT_EQ(Save("nested.qm1"), 1);
}

// Each damaged file is refused with one message, and the open drawing stays as it was.
TEST_F(DxfExchange, DamagedFilesGiveOneMessageAndLeaveTheDrawing)
{
    NewDrawing();
    Add(new LineElement(TypeCode::kLine, 0, 0, 0, 0, 0, 0, 1, 1));
    ASSERT_EQ(dxf::ExportDxf(nullptr, PathOf("good.dxf").c_str(), *table_), 1);
    const std::string good = ReadFile("good.dxf");
    // Keeps the good file through the ENTITIES line: 8 characters for the word and 1 for the line
    // end. Several cases add their own entities after it.
    const std::string entities = good.substr(0, good.find("ENTITIES") + 9);

    // Builds a file whose blocks B0, B1 and so on each insert the next, with the drawing inserting
    // B0. The last block inserts nothing, or B0 again when cycle is set: depth 3 then gives B0,
    // B1, B2, B0.
    auto blocksChain = [](int depth, bool cycle) {
        std::string text = "  0\nSECTION\n  2\nBLOCKS\n";
        for (int i = 0; i < depth; ++i) {
            text += "  0\nBLOCK\n  2\nB" + std::to_string(i) + "\n 10\n0\n 20\n0\n";
            const int next = i + 1 < depth ? i + 1 : (cycle ? 0 : -1);
            if (next >= 0)
                text += "  0\nINSERT\n  2\nB" + std::to_string(next) + "\n 10\n0\n 20\n0\n";
            text += "  0\nLINE\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n  0\nENDBLK\n";
        }
        return text + "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\nINSERT\n  2\nB0\n 10\n0\n 20\n0\n"
                      "  0\nENDSEC\n  0\nEOF\n";
    };
    struct Case {
        const char* name;
        // A std::string, as the binary case holds zero bytes that would end a C string. Its length
        // of 22 counts 21 characters and the literal's closing zero.
        std::string bytes;
        std::string reason;
    };
    // Damage is reported by line, counted from 1: the code with a letter O is the third line after
    // those of entities, and the value 2000000000 is the fourth. Twelve chained blocks go one
    // level past the limit of 11.
    const Case cases[] = {
        {"cut short", good.substr(0, good.size() / 2), "the file is cut short."},
        {"wrong group code", entities + "  0\nLINE\n 1O\n0\n  0\nENDSEC\n  0\nEOF\n",
         "the file is damaged at line " + std::to_string(std::count(entities.begin(), entities.end(), '\n') + 3) + "."},
        {"huge count", entities + "  0\nLWPOLYLINE\n 90\n2000000000\n 10\n0\n 20\n0\n  0\nENDSEC\n  0\nEOF\n",
         "the file is damaged at line " + std::to_string(std::count(entities.begin(), entities.end(), '\n') + 4) + "."},
        {"deep nesting", blocksChain(12, false), "its blocks nest more than 11 levels deep."},
        {"cycle", blocksChain(3, true), "its block \"B0\" inserts itself."},
        {"binary", std::string("AutoCAD Binary DXF\r\n\x1a", 22) + std::string(40, '\0'),
         "it is a binary DXF file; save it as an ASCII DXF file and import that."},
        {"not DXF", "Hello, world\n", "it is not a DXF file."},
        {"empty", "", "it is not a DXF file."},
    };
    const auto mainBefore = ElementsOf(*table_, kMainFigure);
    // The cases share one open drawing, so anything left behind by one import fails its checks.
    // Comparing element pointers shows that the very same objects remain.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("bad.dxf", c.bytes);
        ScriptedUser user;
        user.ExpectMessageBox("Cannot import " + PathOf("bad.dxf") + ": " + c.reason, "Quillmap", kWarning, IDOK);
        EXPECT_EQ(Import(PathOf("bad.dxf"), dxf::ImportTarget::CurrentDrawing), 0);
        EXPECT_EQ(user.Seen().size(), 1u);
        EXPECT_EQ(ElementsOf(*table_, kMainFigure), mainBefore);
        EXPECT_EQ(table_->FirstFigure()->next, nullptr) << "no figure was added";
        EXPECT_FALSE(table_->HasUndo());
    }
    // Eleven levels below the drawing is as deep as the writer goes: that still imports.
    WriteFile("deep.dxf", blocksChain(11, false));
    EXPECT_EQ(Import(PathOf("deep.dxf"), dxf::ImportTarget::CurrentDrawing), 1);
    EXPECT_EQ(Save("deep.qm1"), 1);
}

// The same refusal for a file the peer wrote, where the cycle above is built by hand. Neither an
// element nor a figure named LOOP may be left behind.
TEST_F(DxfExchange, ASelfInsertingPeerBlockIsRefused)
{
    NewDrawing();
    ScriptedUser user;
    user.ExpectMessageBox("Cannot import " QMAP_TEST_DATA "/ezdxf-self-insert.dxf: its block \"LOOP\" inserts itself.",
                          "Quillmap", kWarning, IDOK);
    EXPECT_EQ(Import(QMAP_TEST_DATA "/ezdxf-self-insert.dxf", dxf::ImportTarget::CurrentDrawing), 0);
    EXPECT_TRUE(ElementsOf(*table_, kMainFigure).empty());
    EXPECT_FALSE(table_->HasFigure("LOOP"));
}

}  // namespace
