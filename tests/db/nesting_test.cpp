// Collecting the figures an insert tree reaches, and the nesting check with its messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/figure_table.h"
#include "drawing_fixture.h"
#include "platform/dialog.h"
#include "platform/testing.h"

namespace {

constexpr UINT kWarning = MB_ICONEXCLAMATION | MB_OK;

// Builds figures from lists of names. AddInsert accepts a target that does not exist yet, so
// chains, cycles and missing figures can be set up in any order.
class NestingTest : public DrawingTest {
protected:
    // A figure whose elements are inserts of the named figures.
    void AddFigureInserting(const std::string& name, const std::vector<std::string>& inserted)
    {
        // AddFigure makes the new figure current, which is why the inserts that follow land in it.
        ASSERT_EQ(table->AddFigure(name.c_str(), 0, 0), 1);
        for (const std::string& target : inserted)
            ASSERT_EQ(table->AddInsert(0, 0, 0, 0, target.c_str(), 0, 0), 1);
    }

    // F0 inserts F1, ..., the last figure inserts nothing.
    void AddChain(int figures)
    {
        // With three figures, F0 inserts F1, F1 inserts F2, and F2 gets an empty list.
        for (int i = 0; i < figures; ++i) {
            std::vector<std::string> next;
            if (i + 1 < figures)
                next.push_back("F" + std::to_string(i + 1));
            AddFigureInserting("F" + std::to_string(i), next);
        }
        ASSERT_EQ(table->SelectFigure(kMainFigure), 1);
    }

    // Returns the collected names in list order and hands the walk's two outcomes back through
    // status and result. The names are copied into strings before FreeFigureNames releases the
    // nodes, and that call must also reset the list's head.
    std::vector<std::string> Collect(const char* root, int limit, int& status, int& result)
    {
        FigureNameList list;
        result = table->CollectFigureNames(root, limit, list, status);
        std::vector<std::string> names;
        for (FigureNameNode* node = list.first; node; node = node->next)
            names.push_back(node->Name());
        FreeFigureNames(list);
        EXPECT_EQ(list.first, nullptr);
        return names;
    }
};

}

TEST_F(NestingTest, ElevenFigureChainPassesAndTwelveIsTooDeep)
{
    AddChain(12);
    ScriptedUser user;
    EXPECT_EQ(table->CheckNesting("F1"), 1);   // F1 .. F11: ten levels below F1
    // From F0 the last figure, F11, is eleven levels down, one past the limit.
    user.ExpectMessageBox("Cannot nest figures more than 10 levels deep", "Quillmap", kWarning,
                          IDOK);
    EXPECT_EQ(table->CheckNesting("F0"), 0);
    EXPECT_STREQ(table->CurrentFigure()->name, "MAIN");
}

// The missing figure is first a target inside DOOR and then the root itself; both give the same
// message.
TEST_F(NestingTest, MissingFigureIsReported)
{
    AddFigureInserting("DOOR", {"HINGE"});
    ScriptedUser user;
    user.ExpectMessageBox("Error in checking inserted figure", "Quillmap", kWarning, IDOK);
    EXPECT_EQ(table->CheckNesting("DOOR"), 0);
    user.ExpectMessageBox("Error in checking inserted figure", "Quillmap", kWarning, IDOK);
    EXPECT_EQ(table->CheckNesting("NOSUCH"), 0);
}

// A cycle through the root fails whether it is direct, as in SELF, or runs through another figure,
// as from OUTER by INNER back to OUTER.
TEST_F(NestingTest, SelfInsertionFailsSilently)
{
    AddFigureInserting("SELF", {"SELF"});
    AddFigureInserting("OUTER", {"INNER"});
    AddFigureInserting("INNER", {"OUTER"});
    ScriptedUser user;   // no message expected
    EXPECT_EQ(table->CheckNesting("SELF"), 0);
    EXPECT_EQ(table->CheckNesting("OUTER"), 0);
}

// The walk goes depth first. TOP's own LEAF and its second MID are already listed by then, and B's
// insert of A adds nothing, so six names remain.
TEST_F(NestingTest, EachReachableFigureIsListedOnceInWalkOrder)
{
    AddFigureInserting("LEAF", {});
    AddFigureInserting("MID", {"LEAF"});
    AddFigureInserting("TOP", {"MID", "LEAF", "MID"});
    // A cycle that does not pass through the root ends the walk all the same.
    AddFigureInserting("ROOT", {"TOP", "A"});
    AddFigureInserting("A", {"B"});
    AddFigureInserting("B", {"A"});
    int status = 0, result = 0;
    EXPECT_EQ(Collect("ROOT", 10, status, result),
              (std::vector<std::string>{"ROOT", "TOP", "MID", "LEAF", "A", "B"}));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(status, 0);
}

// GONE exists nowhere, so the failure proves that the erased insert was followed; had it been
// skipped, the walk would have succeeded.
TEST_F(NestingTest, ErasedInsertsAreFollowedToo)
{
    AddFigureInserting("ROOT", {"GONE"});
    Last<Element>()->SetErased();
    int status = 0, result = 0;
    Collect("ROOT", 10, status, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(status, 1);   // the depth at which "GONE" was missing
}
