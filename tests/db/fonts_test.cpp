// The FONT table: lookups, adding fonts, and consolidating them with the texts following.
#include <gtest/gtest.h>

#include <cstring>

#include "db/figure_table.h"
#include "db/font_record.h"
#include "db/text_element.h"
#include "drawing_fixture.h"
#include "settings/current_settings.h"

namespace {

LOGFONT Font(const char* face, int height, int weight = 400)
{
    LOGFONT font;
    std::strncpy(font.lfFaceName, face, sizeof(font.lfFaceName) - 1);
    font.lfHeight = static_cast<std::int16_t>(height);
    font.lfWeight = static_cast<std::int16_t>(weight);
    return font;
}

class FontsTest : public DrawingTest {
protected:
    // Appends a record as the file reader does, with whatever number the file gave.
    void AppendFont(std::int16_t number, const LOGFONT& font)
    {
        ASSERT_EQ(table->SelectTable(kFontTable), 1);
        auto* record = new FontRecord(TypeCode::kFont, number, &font);
        ASSERT_EQ(table->CurrentTable()->elements.Append(record), 1);
    }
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
    number = 2;
    EXPECT_EQ(table->AddFont(number, Font("Arial", -30)), 0);   // sizes are not compared
    EXPECT_EQ(number, 0);

    LOGFONT found;
    ASSERT_EQ(table->FindFontByNumber(1, found), 1);
    EXPECT_STREQ(found.lfFaceName, "Times New Roman");
    EXPECT_EQ(table->FindFontByNumber(7, found), 0);
    std::int16_t foundNumber = -5;
    ASSERT_EQ(table->FindFontByLogFont(Font("Times New Roman", 99), foundNumber), 1);
    EXPECT_EQ(foundNumber, 1);
    EXPECT_EQ(table->FindFontByLogFont(Font("Arial", -12, 700), foundNumber), 0);
    EXPECT_STREQ(table->CurrentTable()->name, "FONT");
}

TEST_F(FontsTest, AddFontReportsMissingMemoryWithMinusOne)
{
    ASSERT_EQ(table->DeleteTable(kFontTable), 1);   // no FONT table to add to
    std::int16_t number = 3;
    EXPECT_EQ(table->AddFont(number, Font("Arial", -12)), 0);
    EXPECT_EQ(number, -1);
}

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
    Settings().FontCount = 5;
    ASSERT_EQ(table->ConsolidateFonts(), 1);
    ASSERT_NE(table->FindTable(kFontTable), nullptr);
    EXPECT_EQ(table->FindTable(kFontTable)->elements.Count(), 0u);
    EXPECT_EQ(Settings().FontCount, 0);
}
