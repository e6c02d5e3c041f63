// A fresh drawing for the database tests: an initialised arena, "FONT" and "MAIN", and a record
// of what the database asked the screen to draw.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "db/draw_mode.h"
#include "db/element.h"
#include "db/figure_table.h"
#include "db/screen_drawer.h"
#include "db/storage_arena.h"

struct ScreenCall {
    const Element* element;
    DrawMode mode;
    friend bool operator==(const ScreenCall&, const ScreenCall&) = default;
};

inline std::vector<ScreenCall>& ScreenCalls()
{
    static std::vector<ScreenCall> calls;
    return calls;
}

inline void RecordScreenCall(FigureTable&, Element& element, DrawMode mode)
{
    ScreenCalls().push_back({&element, mode});
}

// The members of the selection in selection order; none without a selection.
inline std::vector<const Element*> SelectionMembers(const FigureTable& table)
{
    std::vector<const Element*> members;
    if (table.Selection())
        for (ListNode* node = table.Selection()->elements.FirstNode(); node; node = node->next)
            members.push_back(static_cast<const Element*>(node->record));
    return members;
}

class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(StorageArena::Instance().Initialise(51200, 100), 1);
        table = std::make_unique<FigureTable>();
        ASSERT_EQ(table->AddTable(kFontTable), 1);
        ASSERT_EQ(table->AddFigure(kMainFigure, 0, 0), 1);
        ScreenCalls().clear();
        SetScreenDrawer(RecordScreenCall);
    }
    void TearDown() override { SetScreenDrawer(nullptr); }

    // The element appended last to the current figure.
    template <typename Kind>
    Kind* Last()
    {
        ListNode* node = table->CurrentFigure()->elements.FirstNode();
        while (node && node->next)
            node = node->next;
        return node ? static_cast<Kind*>(node->record) : nullptr;
    }

    std::unique_ptr<FigureTable> table;
};
