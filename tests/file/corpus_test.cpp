// The corpus in data/: good files load in both modes and survive a save, bad ones are refused
// with the program's message.
#include <filesystem>

#include "drawing_fixture.h"
#include "platform/dialog.h"
#include "platform/testing.h"

namespace {

using CorpusTest = DrawingTest;

// The name decides the group: a file whose name begins with "bad-" is a bad one, any other a good
// one. The comparison with the argument picks the group asked for.
std::vector<std::string> CorpusFiles(bool bad)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(QMAP_TEST_DATA))
        if ((entry.path().filename().string().rfind("bad-", 0) == 0) == bad)
            files.push_back(entry.path().string());
    // Directory iteration has no set order; sorting keeps the runs and their traces the same.
    std::sort(files.begin(), files.end());
    return files;
}

// Reads in binary so that line ends are compared as stored. A file that cannot be opened gives an
// empty string.
std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(CorpusTest, GoodFilesLoadInBothModesAndSaveStably)
{
    const auto files = CorpusFiles(false);
    // Guards against a nearly empty folder, with which the loop would pass without testing much.
    ASSERT_GE(files.size(), 5u);
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        FreshTable();
        ASSERT_TRUE(LoadFigureTable(nullptr, path.c_str(), *table_, LoadMode::Open));
        ASSERT_TRUE(Save("first.qm1"));
        FreshTable();
        ASSERT_TRUE(Load("first.qm1"));
        ASSERT_TRUE(Save("second.qm1"));
        // The two saves are compared with each other, not with the source, since a good file may
        // be written differently from the way the program saves it.
        EXPECT_EQ(ReadFile("second.qm1"), ReadFile("first.qm1"));

        // The merge starts from a new drawing with the figure SYM added, not from the table just
        // loaded.
        FreshTable();
        NewDrawing();
        ASSERT_TRUE(table_->AddFigure("SYM", 0, 0));
        EXPECT_TRUE(LoadFigureTable(nullptr, path.c_str(), *table_, LoadMode::Merge));
    }
}

TEST_F(CorpusTest, FilesInTheWritersFormComeBackByteForByte)
{
    for (const char* name : {"each.qm1", "symbol.sym"}) {
        SCOPED_TRACE(name);
        FreshTable();
        const std::string path = std::string(QMAP_TEST_DATA) + "/" + name;
        ASSERT_TRUE(LoadFigureTable(nullptr, path.c_str(), *table_, LoadMode::Open));
        ASSERT_TRUE(Save("again.qm1"));
        EXPECT_EQ(ReadFile("again.qm1"), Contents(path));
    }
}

TEST_F(CorpusTest, BadFilesAreRefusedInBothModesOrByTheNestingCheckAfterAMerge)
{
    const auto files = CorpusFiles(true);
    ASSERT_GE(files.size(), 5u);
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        for (const LoadMode mode : {LoadMode::Open, LoadMode::Merge}) {
            // Each mode gets a fresh table, so nothing that one load left can affect the other.
            FreshTable();
            if (mode == LoadMode::Merge) {
                NewDrawing();
                ASSERT_TRUE(table_->AddFigure("SYM", 0, 0));
            }
            ScriptedUser user;
            // A symbol nested too deep passes the reader: the nesting check that follows every
            // merge refuses it, with its own message.
            if (mode == LoadMode::Merge && path.ends_with("/bad-deep.qm1")) {
                // The message is queued only after the load has returned 1, which ties it to
                // CheckNesting and not to the reader.
                ASSERT_EQ(LoadFigureTable(nullptr, path.c_str(), *table_, mode), 1);
                user.ExpectMessageBox("Cannot nest figures more than 10 levels deep", "Quillmap",
                                      MB_ICONEXCLAMATION | MB_OK, IDOK);
                EXPECT_EQ(table_->CheckNesting("SYM"), 0);
                continue;
            }
            // In Open mode bad-deep.qm1 comes here too, and the reader itself refuses it.
            user.ExpectMessageBox("Cannot read file " + path + " from disk", "Quillmap",
                                  MB_ICONEXCLAMATION | MB_OK, IDOK);
            EXPECT_EQ(LoadFigureTable(nullptr, path.c_str(), *table_, mode), 0);
            if (mode == LoadMode::Merge) {
                // Before the merge the list holds two figures, the new drawing's own and SYM, so a
                // third would have come from the refused file.
                EXPECT_EQ(table_->FirstFigure()->next->next, nullptr) << "figures of the file stayed";
            }
        }
    }
}

}  // namespace
