// The FONT table: lookups, adding fonts, and consolidating them with the texts following.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "db/figure_table.h"
#include "db/font_record.h"
#include "db/text_element.h"
#include "drawing_fixture.h"
#include "settings/current_settings.h"

namespace {

// Builds a LOGFONT from the three fields these tests vary: face, height and weight. Height and
// weight are narrowed to 16 bits, so a value passed in has to fit std::int16_t.
LOGFONT Font(const char* face, int height, int weight = 400)
{
    LOGFONT font;
    std::strncpy(font.lfFaceName, face, sizeof(font.lfFaceName) - 1);
    font.lfHeight = static_cast<std::int16_t>(height);
    font.lfWeight = static_cast<std::int16_t>(weight);
    return font;
}

// Adds font helpers to the drawing fixture. AppendFont and AppendFontTo put records straight into
// a table and so go round AddFont and its search for an equal font; that is how a test gets
// repeated faces, repeated numbers or gaps in the numbering.
class FontsTest : public DrawingTest {
protected:
    // Appends a record as the file reader does, with whatever number the file gave.
    void AppendFont(std::int16_t number, const LOGFONT& font)
    {
        // Append works on the current table, so FONT has to be selected first. A failing ASSERT
        // leaves only this helper, and the calling test goes on.
        ASSERT_EQ(table->SelectTable(kFontTable), 1);
        auto* record = new FontRecord(TypeCode::kFont, number, &font);
        ASSERT_EQ(table->CurrentTable()->elements.Append(record), 1);
    }
    // Selects the named table, or adds it if the drawing has none, and appends to whichever table
    // is then current. It relies on AddTable making the new table current.
    void AppendFontTo(const char* tableName, std::int16_t number, const char* face)
    {
        if (!table->SelectTable(tableName)) {
            ASSERT_EQ(table->AddTable(tableName), 1);
        }
        const LOGFONT font = Font(face, -12);
        ASSERT_EQ(table->CurrentTable()->elements.Append(new FontRecord(TypeCode::kFont, number, &font)), 1);
    }
    // The face a text on that number is drawn with; "" for the system font.
    std::string FaceOf(std::int16_t number)
    {
        // The sign is tested first, so -1 and -7 give "" without a lookup. A number from 0 up that
        // no record carries gives "" too.
        LOGFONT font;
        return number >= 0 && table->FindFontByNumber(number, font) ? font.lfFaceName : "";
    }
    // Counts by walking the whole list, because a lookup by name would not show that a second
    // table of the same name exists.
    int TablesNamed(const char* name) const
    {
        int count = 0;
        for (RecordTable* t = table->FirstTable(); t; t = t->next)
            count += SameFigureName(t->name, name) ? 1 : 0;
        return count;
    }
    // Returns the stored record itself, so that a test can read the fontNumber that consolidation
    // writes into it. The check is an EXPECT because ASSERT needs a function returning void.
    TextElement* AddText(std::int16_t fontNumber)
    {
        EXPECT_EQ(table->AddText(0, 0, 0, 0, fontNumber, 0.2, 0, 0, 0, "t"), 1);
        return Last<TextElement>();
    }
};

}

TEST_F(FontsTest, AddFontAppendsOnlyNewFonts)
{
    std::int16_t number = 0;
    EXPECT_EQ(table->AddFont(number, Font("Arial", -12)), 1);
    number = 1;
    EXPECT_EQ(table->AddFont(number, Font("Times New Roman", -12)), 1);
    // The number is both input and output. Face and weight match font 0, so nothing is appended,
    // the result is 0 and the offered 2 is replaced by the existing 0.
    number = 2;
    EXPECT_EQ(table->AddFont(number, Font("Arial", -30)), 0);   // sizes are not compared
    EXPECT_EQ(number, 0);

    LOGFONT found;
    ASSERT_EQ(table->FindFontByNumber(1, found), 1);
    EXPECT_STREQ(found.lfFaceName, "Times New Roman");
    EXPECT_EQ(table->FindFontByNumber(7, found), 0);
    // No font here has the number -5, so a lookup that forgot to store its result would show.
    std::int16_t foundNumber = -5;
    ASSERT_EQ(table->FindFontByLogFont(Font("Times New Roman", 99), foundNumber), 1);
    EXPECT_EQ(foundNumber, 1);
    // The face is that of font 0, but weight 700 against 400 makes it a different font.
    EXPECT_EQ(table->FindFontByLogFont(Font("Arial", -12, 700), foundNumber), 0);
    EXPECT_STREQ(table->CurrentTable()->name, "FONT");
}

// A result of 0 also means that an equal font was found, so the number tells the two apart: the
// existing font's number in one case, -1 in the other. It starts at 3 here so that the -1 must
// come from AddFont.
TEST_F(FontsTest, AddFontReportsMissingMemoryWithMinusOne)
{
    ASSERT_EQ(table->DeleteTable(kFontTable), 1);   // no FONT table to add to
    std::int16_t number = 3;
    EXPECT_EQ(table->AddFont(number, Font("Arial", -12)), 0);
    EXPECT_EQ(number, -1);
}

// Fonts 0 and 1 differ in height alone and merge into 0; font 2 then moves up to 1. The texts on
// 0, 1 and 2 therefore end on 0, 0 and 1, and two records remain.
TEST_F(FontsTest, ConsolidationMergesEqualFontsAndRenumbersTexts)
{
    AppendFont(0, Font("Arial", -12));
    AppendFont(1, Font("Arial", -40));   // the same font at another height
    AppendFont(2, Font("Courier New", -12));
    TextElement* first = AddText(0);
    TextElement* second = AddText(1);
    TextElement* third = AddText(2);
    ASSERT_EQ(table->ConsolidateFonts(), 1);
    EXPECT_EQ(first->fontNumber, 0);
    EXPECT_EQ(second->fontNumber, 0);
    EXPECT_EQ(third->fontNumber, 1);
    EXPECT_EQ(Settings().FontCount, 2);
    ASSERT_NE(table->FindTable(kFontTable), nullptr);
    EXPECT_EQ(table->FindTable(kFontTableRebuilt), nullptr);
    EXPECT_EQ(table->FindTable(kFontTable)->elements.Count(), 2u);
}

TEST_F(FontsTest, ConsolidationRenumbersMoreThanAHundredFonts)
{
    // 150 distinct fonts numbered from 1000: every one needs a pair.
    constexpr int kFonts = 150;
    std::vector<TextElement*> texts;
    for (int i = 0; i < kFonts; ++i) {
        // The weights 1 to 150 keep the fonts distinct. The old numbers 1000 to 1149 do not
        // overlap the new 0 to 149, so a text that was passed over would keep a number that fails
        // the check.
        AppendFont(static_cast<std::int16_t>(1000 + i), Font("Arial", -12, i + 1));
        texts.push_back(AddText(static_cast<std::int16_t>(1000 + i)));
    }
    ASSERT_EQ(table->ConsolidateFonts(), 1);
    for (int i = 0; i < kFonts; ++i)
        EXPECT_EQ(texts[i]->fontNumber, i);
    EXPECT_EQ(Settings().FontCount, kFonts);
}

TEST_F(FontsTest, ConsolidationWithoutAFontTableLeavesAnEmptyOne)
{
    ASSERT_EQ(table->DeleteTable(kFontTable), 1);
    // A deliberately wrong count, so that the 0 below shows that consolidation sets it.
    Settings().FontCount = 5;
    ASSERT_EQ(table->ConsolidateFonts(), 1);
    ASSERT_NE(table->FindTable(kFontTable), nullptr);
    EXPECT_EQ(table->FindTable(kFontTable)->elements.Count(), 0u);
    EXPECT_EQ(Settings().FontCount, 0);
}

struct NumberedFont {
    const char* table;
    std::int16_t number;
    const char* face;
};

// One starting drawing: the fonts are appended in the order given, and each entry of texts is the
// font number of one text, whether or not a font carries it.
struct FaceCase {
    const char* what;
    bool fontTable;   // whether the drawing has a FONT table at all
    std::vector<NumberedFont> fonts;
    std::vector<std::int16_t> texts;
};

// Faces are compared, not numbers: consolidation may renumber a text freely as long as FaceOf
// gives the same answer before and after.
TEST_F(FontsTest, ConsolidationNeverChangesTheFaceATextIsDrawnWith)
{
    const FaceCase cases[] = {
        {"a table of the rebuilt table's name",
         true, {{"FONT", 0, "Arial"}, {"FONT2", 0, "Courier New"}}, {0}},
        {"only a table of the rebuilt table's name",
         false, {{"FONT2", 0, "Courier New"}}, {0}},
        {"a number given twice, numbers that name no font",
         true, {{"FONT", 0, "Arial"}, {"FONT", 0, "Courier New"}, {"FONT", 5, "Times New Roman"}},
         {0, 5, 1, 2, 3, 6, -1, -7}},
        {"equal fonts out of order",
         true, {{"FONT", 3, "Arial"}, {"FONT", 1, "Courier New"}, {"FONT", 0, "Arial"}, {"FONT", 2, "Symbol"}},
         {0, 1, 2, 3, 4}},
    };
    for (const FaceCase& row : cases) {
        SCOPED_TRACE(row.what);
        // The framework calls SetUp once per test, so each row calls it again to start without the
        // fonts and texts of the row before.
        SetUp();
        if (!row.fontTable) {
            ASSERT_EQ(table->DeleteTable(kFontTable), 1);
        }
        for (const NumberedFont& font : row.fonts)
            AppendFontTo(font.table, font.number, font.face);
        std::vector<TextElement*> texts;
        // Kept as strings, since consolidation changes both the table and the numbers the faces
        // were looked up by.
        std::vector<std::string> faces;
        for (std::int16_t number : row.texts) {
            texts.push_back(AddText(number));
            faces.push_back(FaceOf(number));
        }
        // The drawing may own a table with the name used for rebuilding. The first two rows have
        // one and it must survive; the others have none and none may be left behind.
        const int ownTables = TablesNamed(kFontTableRebuilt);
        // A second round changes nothing either: a drawing read again stays as it was saved.
        for (int round = 0; round < 2; ++round) {
            ASSERT_EQ(table->ConsolidateFonts(), 1);
            for (std::size_t i = 0; i < texts.size(); ++i)
                EXPECT_EQ(FaceOf(texts[i]->fontNumber), faces[i]) << "text on " << row.texts[i];
            EXPECT_EQ(TablesNamed(kFontTable), 1);
            EXPECT_EQ(TablesNamed(kFontTableRebuilt), ownTables);
            // FONT stays the first table if it was there; otherwise the drawing's own table keeps
            // the first place and the new FONT comes after it.
            EXPECT_STREQ(table->FirstTable()->name, row.fontTable ? kFontTable : kFontTableRebuilt);
        }
    }
}
