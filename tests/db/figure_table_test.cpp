// The figure table: figures and tables by name, the adders, drawing walks, the clipboard size.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "db/element.h"
#include "db/figure_table.h"
#include "db/insert_element.h"
#include "db/line_element.h"
#include "drawing_fixture.h"
#include "geom/placement.h"
#include "platform/dialog.h"
#include "platform/testing.h"

namespace {

// An element that counts its Draw calls and, like an insert, may draw a figure in turn.
class ProbeElement : public Element {
public:
    // The name is kept as a pointer, not copied, so it must outlive the probe. Null makes the
    // probe a plain element that draws nothing further.
    ProbeElement(const char* drawsFigure)
        : Element(TypeCode::kPoint, 0, 0, 0, 0), drawsFigure_(drawsFigure)
    {
    }
    void Draw(FigureTable& table, const Placement& placement, DrawMode mode) override
    {
        // Counted before the nested figure is drawn, so the call shows up even if that figure is
        // missing or refused.
        ++draws;
        lastMode = mode;
        lastPlacement = placement;
        if (drawsFigure_)
            table.DrawFigure(drawsFigure_, placement, mode);
    }
    int draws = 0;
    DrawMode lastMode = DrawMode::Normal;
    Placement lastPlacement;

private:
    const char* drawsFigure_;
};

}

TEST(FigureTableCreate, StartsEmptyWithTheDefaultViewWindow)
{
    // No arena is initialised here: an empty table can be created and queried without one.
    FigureTable table;
    EXPECT_EQ(table.FirstFigure(), nullptr);
    EXPECT_EQ(table.FirstTable(), nullptr);
    EXPECT_EQ(table.Selection(), nullptr);
    EXPECT_EQ(table.HasUndo(), 0);
    double l, b, r, t;
    table.GetViewWindow(l, b, r, t);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(r, 8.5);
    EXPECT_EQ(t, 11.0);
    EXPECT_EQ(table.aperture, 10);
    EXPECT_EQ(table.snapSearch, 0);
}

TEST_F(DrawingTest, FigureNamesAreCutToEightCharactersAndComparedExactly)
{
    // Ten characters go in and the first eight are kept, so lookups must use "LONGNAME".
    ASSERT_EQ(table->AddFigure("LONGNAME99", 1, 2), 1);
    EXPECT_STREQ(table->CurrentFigure()->name, "LONGNAME");
    EXPECT_EQ(table->HasFigure("LONGNAME"), 1);
    EXPECT_EQ(table->HasFigure("longname"), 0);
    EXPECT_EQ(table->HasFigure("LONGNAM"), 0);
    ASSERT_EQ(table->SelectFigure(kMainFigure), 1);
    // A failed selection leaves the current figure as it was.
    EXPECT_EQ(table->SelectFigure("NOSUCH"), 0);
    EXPECT_STREQ(table->CurrentFigure()->name, "MAIN");
    WorldPoint origin;
    // Reads the origin by name without making that figure current.
    ASSERT_EQ(table->GetFigureOrigin("LONGNAME", origin), 1);
    EXPECT_EQ(origin, WorldPoint(1, 2));
    EXPECT_STREQ(table->CurrentFigure()->name, "MAIN");
}

TEST_F(DrawingTest, DeletingAndRenamingFiguresKeepsTheListLinked)
{
    ASSERT_EQ(table->AddFigure("A", 0, 0), 1);
    ASSERT_EQ(table->AddFigure("B", 0, 0), 1);
    // The list is "MAIN", "A", "B". Deleting leaves no current figure rather than moving to a
    // neighbour, so each further deletion needs a selection first.
    table->DeleteCurrentFigure();   // the last one
    EXPECT_EQ(table->CurrentFigure(), nullptr);
    EXPECT_EQ(table->HasFigure("B"), 0);
    ASSERT_EQ(table->SelectFigure(kMainFigure), 1);
    table->DeleteCurrentFigure();   // the first one
    EXPECT_STREQ(table->FirstFigure()->name, "A");
    // "A" was in the middle and is now alone, so both of its links must have been cleared.
    EXPECT_EQ(table->FirstFigure()->previous, nullptr);
    EXPECT_EQ(table->FirstFigure()->next, nullptr);
    ASSERT_EQ(table->SelectFigure("A"), 1);
    // Renaming cuts to eight characters just as adding does.
    table->RenameCurrentFigure("RENAMED12");
    EXPECT_EQ(table->HasFigure("RENAMED1"), 1);
}

TEST_F(DrawingTest, SetFigureOriginTakesTheSelectionToo)
{
    // The selection's name refers to the figure set by SetSelection, so without a selection there
    // is nothing to change.
    EXPECT_EQ(table->SetFigureOrigin(kSelectionFigure, WorldPoint(1, 1)), 0);
    Figure selection(kSelectionFigure, 0, 0);
    table->SetSelection(&selection);
    EXPECT_EQ(table->SetFigureOrigin(kSelectionFigure, WorldPoint(3, 4)), 1);
    EXPECT_EQ(selection.origin, WorldPoint(3, 4));
    EXPECT_EQ(table->SetFigureOrigin(kMainFigure, WorldPoint(5, 6)), 1);
    EXPECT_EQ(table->FindFigure(kMainFigure)->origin, WorldPoint(5, 6));
    // The selection is a local object; the table must drop its pointer before the object goes out
    // of scope.
    table->SetSelection(nullptr);
}

TEST(FigureTableTables, DeleteTableFixesFirstAndCurrent)
{
    ASSERT_EQ(StorageArena::Instance().Initialise(2048, 4), 1);
    FigureTable table;
    ASSERT_EQ(table.AddTable("ONLY"), 1);
    // Removing the only table must clear both the first and the current pointer, or they would
    // point at a deleted table.
    EXPECT_EQ(table.DeleteTable("ONLY"), 1);
    EXPECT_EQ(table.FirstTable(), nullptr);
    EXPECT_EQ(table.CurrentTable(), nullptr);
    EXPECT_EQ(table.DeleteTable("ONLY"), 0);

    ASSERT_EQ(table.AddTable("FIRST"), 1);
    ASSERT_EQ(table.AddTable("SECOND"), 1);
    EXPECT_EQ(table.DeleteTable("FIRST"), 1);
    EXPECT_STREQ(table.FirstTable()->name, "SECOND");
    EXPECT_EQ(table.FirstTable()->previous, nullptr);
    // With the head gone, the remaining table has to be both first and current.
    EXPECT_EQ(table.CurrentTable(), table.FirstTable());
    EXPECT_EQ(table.RenameTable("SECOND", "FONT"), 1);
    EXPECT_EQ(table.SelectTable("FONT"), 1);
    EXPECT_EQ(table.SelectTable("SECOND"), 0);
}

TEST_F(DrawingTest, AddersAppendDrawAndRecordEachElement)
{
    ASSERT_EQ(table->AddLine(0, RGB(0, 0, 255), 0, 0, 1, 0.5, 3, 4), 1);
    auto* line = Last<LineElement>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->TypeCode(), TypeCode::kLine);
    EXPECT_EQ(line->Flags(), 0);
    // SetUp cleared the record, so this shows that one AddLine asks for exactly one draw, in
    // normal mode.
    EXPECT_EQ(ScreenCalls(), (std::vector<ScreenCall>{{line, DrawMode::Normal}}));
    EXPECT_EQ(table->HasUndo(), 1);

    ASSERT_EQ(table->AddArc(0, 0, 0, 0, 0, 0, 0, 1, 1), 1);
    ASSERT_EQ(table->AddCircle(0, 0, 0, 0, 0, 0, 1), 1);
    ASSERT_EQ(table->AddPoint(0, 0, 0, 0, 1, 2.0), 1);
    ASSERT_EQ(table->AddText(0, 0, 0, 0, -1, 0.2, 0, 0, 0, "text"), 1);
    // An insert may name a figure that does not exist; it is found by name when drawn.
    ASSERT_EQ(table->AddInsert(0, 0, 0, 0, "DOOR", 0, 0), 1);
    // The type codes in the order added: line, arc, circle, point, text, insert. The walk must
    // meet them in that same order.
    const std::int16_t kinds[] = {1, 2, 6, 7, 8, 3};
    int i = 0;
    for (ListNode* node = table->CurrentFigure()->elements.FirstNode(); node; node = node->next)
        EXPECT_EQ(node->record->TypeCode(), kinds[i++]);
    EXPECT_EQ(i, 6);
    EXPECT_EQ(table->CurrentFigure()->elements.Count(), 6u);
}

TEST(FigureTableAdders, FailWithoutACurrentFigure)
{
    ASSERT_EQ(StorageArena::Instance().Initialise(2048, 4), 1);
    FigureTable table;
    // The adder reports failure and records nothing to undo, so a later undo has no element to
    // look for.
    EXPECT_EQ(table.AddPoint(0, 0, 0, 0, 1, 2.0), 0);
    EXPECT_EQ(table.HasUndo(), 0);
}

TEST_F(DrawingTest, DrawFigureWalksTheNamedFigureAndRestoresTheCurrentOne)
{
    ASSERT_EQ(table->AddFigure("SYM", 0, 0), 1);
    auto* inSymbol = new ProbeElement(nullptr);
    ASSERT_EQ(table->CurrentFigure()->elements.Append(inSymbol), 1);
    ASSERT_EQ(table->SelectFigure(kMainFigure), 1);

    // A non-default angle, so that a placement lost on the way would not pass for the right one.
    Placement placement;
    placement.angle = 1.5;
    table->DrawFigure("SYM", placement, DrawMode::Highlight);
    EXPECT_EQ(inSymbol->draws, 1);
    EXPECT_EQ(inSymbol->lastMode, DrawMode::Highlight);
    EXPECT_EQ(inSymbol->lastPlacement, placement);
    // The walk moves through "SYM", but the caller's current figure is still "MAIN" afterwards.
    EXPECT_STREQ(table->CurrentFigure()->name, "MAIN");

    table->DrawFigure("NOSUCH", placement, DrawMode::Normal);
    table->DrawFigure(kSelectionFigure, placement, DrawMode::Normal);   // no selection yet
    EXPECT_EQ(inSymbol->draws, 1);

    Figure selection(kSelectionFigure, 0, 0);
    // The same probe is now in two lists. Its count rises to 2 through the selection, without
    // "SYM" being drawn again.
    ASSERT_EQ(selection.elements.Append(inSymbol), 1);
    table->SetSelection(&selection);
    table->DrawFigure(kSelectionFigure, placement, DrawMode::Normal);
    EXPECT_EQ(inSymbol->draws, 2);
    table->SetSelection(nullptr);
}

TEST_F(DrawingTest, DrawFigureGoesRoundACycleOfInsertsOnce)
{
    // "LOOP" inserts itself twice and "BACK", which inserts "LOOP" again.
    ASSERT_EQ(table->AddFigure("LOOP", 0, 0), 1);
    ASSERT_EQ(table->AddFigure("BACK", 0, 0), 1);
    RecordList& loop = table->FindFigure("LOOP")->elements;
    RecordList& back = table->FindFigure("BACK")->elements;
    for (const char* target : {"LOOP", "LOOP", "BACK"})
        ASSERT_EQ(loop.Append(new InsertElement(TypeCode::kInsert, 0, 0, 0, 0, target, 0, 0)), 1);
    auto* inLoop = new ProbeElement(nullptr);
    ASSERT_EQ(loop.Append(inLoop), 1);
    ASSERT_EQ(back.Append(new InsertElement(TypeCode::kInsert, 0, 0, 0, 0, "LOOP", 0, 0)), 1);
    auto* inBack = new ProbeElement(nullptr);
    ASSERT_EQ(back.Append(inBack), 1);

    // Inserts of a figure already being drawn are skipped. "LOOP" passes over its two inserts of
    // itself, enters "BACK", passes over the insert of "LOOP" there and draws that probe, then
    // returns and draws its own.
    table->DrawFigure("LOOP", Placement{}, DrawMode::Normal);
    EXPECT_EQ(inLoop->draws, 1);
    EXPECT_EQ(inBack->draws, 1);
    // "BACK" was added last and so was current before the call; nested walks restore it too.
    EXPECT_STREQ(table->CurrentFigure()->name, "BACK");
    // Entered from the other side, the cycle gives the same result: each probe is drawn once more.
    table->DrawFigure("BACK", Placement{}, DrawMode::Normal);
    EXPECT_EQ(inLoop->draws, 2);
    EXPECT_EQ(inBack->draws, 2);
}

// L1 .. L7 insert the next level ten times; L8 holds a probe: 10,000,000 placements of it.
// MAIN inserts L1 and then holds a probe of its own, met when the budget is spent.
void AddNestedLevels(FigureTable& table, ProbeElement*& leaf, ProbeElement*& own)
{
    for (int level = 1; level <= 8; ++level) {
        ASSERT_EQ(table.AddFigure(("L" + std::to_string(level)).c_str(), 0, 0), 1);
        const std::string next = "L" + std::to_string(level + 1);
        // Level 8 gets no inserts, so the name "L9" made for it goes unused. It stays the current
        // figure, which is how the probe below ends up in it.
        for (int i = 0; i < 10 && level < 8; ++i)
            ASSERT_EQ(table.CurrentFigure()->elements.Append(
                          new InsertElement(TypeCode::kInsert, 0, 0, i, 0, next.c_str(), 0, 0)), 1);
    }
    leaf = new ProbeElement(nullptr);
    ASSERT_EQ(table.CurrentFigure()->elements.Append(leaf), 1);
    RecordList& main = table.FindFigure(kMainFigure)->elements;
    // One insert of "L1" leads to ten of "L2", a hundred of "L3" and so on, up to 10^7 of "L8".
    ASSERT_EQ(main.Append(new InsertElement(TypeCode::kInsert, 0, 0, 0, 0, "L1", 0, 0)), 1);
    own = new ProbeElement(nullptr);
    ASSERT_EQ(main.Append(own), 1);
}

TEST_F(DrawingTest, DrawsThroughInsertsStopAtTheBudgetAndSaySoOnce)
{
    ProbeElement* leaf = nullptr;
    ProbeElement* own = nullptr;
    AddNestedLevels(*table, leaf, own);
    const std::string message = "The drawing places too many elements to draw in full.\n"
                                "It is drawn in part and saved unchanged.";
    ScriptedUser user;
    // One box is expected for the two draws of "MAIN" that follow; a second one would be
    // unannounced and fail the test.
    user.ExpectMessageBox(message, "Quillmap", MB_ICONEXCLAMATION | MB_OK, IDOK);
    table->DrawFigure(kMainFigure, Placement{}, DrawMode::Normal);
    const int drawn = leaf->draws;
    // Every placement of a probe comes with the placement of the insert that leads to it.
    EXPECT_GT(drawn, static_cast<int>(FigureTable::kInsertPlacementBudget / 3));
    EXPECT_LE(drawn, static_cast<int>(FigureTable::kInsertPlacementBudget / 2));
    // A spent budget stops the walks through inserts, but elements placed directly in "MAIN" are
    // still drawn.
    EXPECT_EQ(own->draws, 1);
    table->DrawFigure(kMainFigure, Placement{}, DrawMode::Normal);   // not said again
    // Each outer draw starts with a full budget, so the second gets exactly as far as the first.
    EXPECT_EQ(leaf->draws, 2 * drawn);
    EXPECT_EQ(own->draws, 2);

    // Within the budget everything draws.
    table->DrawFigure("L3", Placement{}, DrawMode::Normal);
    // From "L3" five levels of ten inserts lead to "L8": 10^5 placements of the probe.
    EXPECT_EQ(leaf->draws, 2 * drawn + 100000);

    // The same drawing read again (after a save) is not reported again; once it places more,
    // it is.
    FigureTable again;
    ASSERT_EQ(again.AddFigure(kMainFigure, 0, 0), 1);
    // Points both variables at the new table's probes, whose counts start from zero.
    AddNestedLevels(again, leaf, own);
    again.DrawFigure(kMainFigure, Placement{}, DrawMode::Normal);
    EXPECT_EQ(leaf->draws, drawn);
    // A second insert of "L1" doubles what the drawing would place, so it no longer matches the
    // one already reported.
    ASSERT_EQ(again.FindFigure(kMainFigure)->elements.Append(
                  new InsertElement(TypeCode::kInsert, 0, 0, 0, 0, "L1", 0, 0)), 1);
    user.ExpectMessageBox(message, "Quillmap", MB_ICONEXCLAMATION | MB_OK, IDOK);
    again.DrawFigure(kMainFigure, Placement{}, DrawMode::Normal);
}

TEST_F(DrawingTest, ClipboardSizeAddsTheFigureHeaderToEveryElement)
{
    ASSERT_EQ(table->AddLine(0, 0, 0, 0, 0, 0, 1, 1), 1);
    ASSERT_EQ(table->AddPoint(0, 0, 0, 0, 1, 2.0), 1);
    ASSERT_EQ(table->AddText(0, 0, 0, 0, -1, 0.2, 0, 0, 0, "abc"), 1);
    Last<Element>()->SetErased();   // erased elements count too
    // The figure header of 27 counts once, then 50 for the line, 34 for the point, and 54 for the
    // text plus 4 for "abc" with its terminator: 169 in all.
    EXPECT_EQ(table->ClipboardSize(kMainFigure), 27u + 50u + 34u + 54u + 4u);
    // A name that finds no figure gives 0, not the size of a bare header.
    EXPECT_EQ(table->ClipboardSize("NOSUCH"), 0u);
    EXPECT_EQ(table->ClipboardSize(kSelectionFigure), 0u);
}
