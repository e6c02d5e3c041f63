// The current settings: initial values and the code tables of the coded fields.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "settings/current_settings.h"

// Checks the one settings record of the program as it stands before anything changes it, and the
// functions and tables that give its coded fields a meaning. Stored codes may lie outside their
// table, so point types and justification flags are read through functions that fall back to a
// default, while FindCode answers an unknown code with null.
TEST(CurrentSettings, FreshProgramDrawsBlackSolidThinPlusAndSystemFont)
{
    const CurrentSettings& s = Settings();
    EXPECT_EQ(s.LineColor, RGB(0, 0, 0));
    EXPECT_EQ(s.LineType, LineTypeCode::kSolid);
    EXPECT_EQ(s.LineWidth, 0.0);
    EXPECT_EQ(s.FontCount, 0);
    EXPECT_EQ(s.TextFont, -1);
    EXPECT_EQ(s.TextHeight, 0.2);
    EXPECT_EQ(s.TextJustification, 0);
    EXPECT_EQ(EffectivePointType(s.PointType), PointTypeCode::kPlus);
    EXPECT_EQ(s.PointSize, 2.0);
    EXPECT_EQ(s.SnapMode, SnapModeCode::kNone);
    EXPECT_EQ(s.SelectionColor, RGB(192, 192, 192));
    EXPECT_EQ(s.TrueTypeOnly, 1);
    EXPECT_EQ(&Settings(), &s);   // one record for the whole program
}

TEST(CurrentSettings, PointTypesOutsideTwoToFourArePlus)
{
    for (std::int16_t code : {0, 1, 5, -1})
        EXPECT_EQ(EffectivePointType(code), PointTypeCode::kPlus) << code;
    // The three codes with a marker of their own come back unchanged.
    for (std::int16_t code : {2, 3, 4})
        EXPECT_EQ(EffectivePointType(code), code);
}

TEST(CurrentSettings, JustificationDecodesHorizontalThenVertical)
{
    struct Case {
        std::int16_t flags;
        HorizontalJustification horizontal;
        VerticalJustification vertical;
    };
    // Center is 6 and Right is 2; Baseline is 24 and Bottom is 8. The last row sets only the 4 and
    // the 16, which are parts of Center and Baseline but not enough for either, so it decodes to
    // Left and Top.
    constexpr Case cases[] = {
        {0, HorizontalJustification::Left, VerticalJustification::Top},
        {6 + 24, HorizontalJustification::Center, VerticalJustification::Baseline},
        {2 + 8, HorizontalJustification::Right, VerticalJustification::Bottom},
        {4 + 16, HorizontalJustification::Left, VerticalJustification::Top},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeHorizontal(c.flags), c.horizontal) << c.flags;
        EXPECT_EQ(DecodeVertical(c.flags), c.vertical) << c.flags;
    }
}

TEST(CurrentSettings, CodeTablesHaveUniqueCodesNamesAndButtons)
{
    auto check = [](const auto& table, int firstButton) {
        std::set<int> codes, buttons;
        std::set<std::string> names;
        int expectedButton = firstButton;
        for (const CodeName& row : table) {
            codes.insert(row.code);
            names.insert(row.name);
            buttons.insert(row.button);
            // Buttons must follow one another in row order, so the third row of a table starting
            // at 101 has 103; that also rules out duplicates.
            EXPECT_EQ(row.button, expectedButton++);
        }
        // A set drops duplicates, so a repeated code or name leaves it smaller than the table.
        EXPECT_EQ(codes.size(), std::size(table));
        EXPECT_EQ(names.size(), std::size(table));
    };
    check(kLineTypes, 101);
    check(kPointTypes, 101);
    check(kSnapModes, 101);
    EXPECT_STREQ(FindCode(kSnapModes, SnapModeCode::kCenter)->name, "CENTER");
    EXPECT_STREQ(FindCode(kLineTypes, LineTypeCode::kDashDotDot)->name, "Dash-Dot-Dot");
    // Callers must test the result before using its name, as a code without a row gives null.
    EXPECT_EQ(FindCode(kLineTypes, 9), nullptr);
}
