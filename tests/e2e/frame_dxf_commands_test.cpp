// File > Export DXF and File > Import DXF on the real frame, and the drawing named on the
// command line.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/command_line.h"
#include "db/element.h"
#include "db/figure.h"
#include "db/figure_table.h"
#include "file/current_drawing.h"
#include "file/file_commands.h"
#include "frame_session.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "res/qmap_commands.h"
#include "res/qmap_menu.h"

namespace {

// Takes drawings out to DXF and back through the File menu, and opens the drawing that a command
// line names. Elements are added straight to the database, which records them for undo but doesn't
// mark the drawing as modified, so the flag checked later reflects the command under test. File
// choices and warnings are queued in the order they will appear, before the command or call that
// raises them. The menu and the command-line parser are checked without a frame.
class DxfCommands : public FrameSession {
protected:
    // Follows the result of FindFigure unchecked, so it needs an open drawing that holds MAIN.
    static std::uint32_t MainCount() { return CurrentDrawing()->FindFigure("MAIN")->elements.Count(); }
};

TEST_F(DxfCommands, ExportWritesTheDrawingAndImportBringsItBackAsOneUndoStep)
{
    ASSERT_EQ(CurrentDrawing()->AddLine(0, RGB(0, 0, 255), 1, 1, 0, 0, 4, 5), 1);
    ASSERT_EQ(CurrentDrawing()->AddCircle(0, RGB(255, 0, 0), 2, 2, 1, 0, 1.5), 1);
    user_.ExpectSaveFile(TempPath("plan"));
    Choose(Command::ExportDxf);
    ASSERT_EQ(user_.Seen().size(), 1u);
    EXPECT_EQ(user_.Seen()[0].proposedName, "UNTITLED.DXF");
    // A search from the back limited to position 0 is a test for the beginning of the string;
    // whatever follows in the filter text is left open.
    EXPECT_EQ(user_.Seen()[0].selectedFilter.rfind("DXF File (*.DXF)", 0), 0u);
    ASSERT_TRUE(std::filesystem::exists(TempPath("plan.DXF")));
    EXPECT_STREQ(DrawingName(), "UNTITLED");   // exporting names nothing
    EXPECT_FALSE(DrawingModified());

    user_.ExpectOpenFile(TempPath("plan.DXF"));
    Choose(Command::ImportDxf);
    // Import adds to the drawing instead of replacing it: two elements of its own and two read
    // back make 4.
    EXPECT_EQ(MainCount(), 4u);
    EXPECT_TRUE(DrawingModified());
    Choose(Command::Undo);
    Pump();
    const auto main = MainElements();
    // Undone elements stay in the list marked as erased, so the size is still 4 and the indexes
    // keep their meaning: 0 and 1 are the drawing's own, 2 and 3 the imported ones.
    ASSERT_EQ(main.size(), 4u);
    EXPECT_FALSE(main[1]->IsErased());
    EXPECT_TRUE(main[2]->IsErased() && main[3]->IsErased());
    Choose(Command::Undo);   // the drawing's own elements go one by one after it
    EXPECT_TRUE(MainElements()[1]->IsErased());
    EXPECT_FALSE(MainElements()[0]->IsErased());
}

TEST_F(DxfCommands, AnUnreadableImportLeavesTheDrawingAndItsFlag)
{
    // The file stops inside its ENTITIES section, with neither the end of the section nor the
    // end-of-file mark.
    std::ofstream(TempPath("bad.dxf")) << "  0\nSECTION\n  2\nENTITIES\n";
    user_.ExpectOpenFile(TempPath("bad.dxf"));
    ExpectWarning(user_, ("Cannot import " + TempPath("bad.dxf") + ": the file is cut short.").c_str());
    Choose(Command::ImportDxf);
    EXPECT_EQ(user_.Seen().size(), 2u);
    // A failed import leaves nothing half read behind.
    EXPECT_EQ(MainCount(), 0u);
    EXPECT_FALSE(DrawingModified());
}

TEST(DxfMenuItems, FollowSaveAsWithMnemonicsNoOtherFileItemHas)
{
    const MenuTemplate file = QmapMenu().items[0].popup;
    std::vector<char> mnemonics;
    std::vector<WORD> ids;
    for (std::size_t i = 0; i < file.count; ++i) {
        ids.push_back(file.items[i].id);
        // Items without text are skipped, and so is an ampersand that ends the text. The letters
        // are compared in upper case, as a mnemonic works in either case.
        const char* amp = file.items[i].text ? std::strchr(file.items[i].text, '&') : nullptr;
        if (amp && amp[1])
            mnemonics.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(amp[1]))));
    }
    // adjacent_find compares neighbours, so equal letters must be brought together first.
    std::sort(mnemonics.begin(), mnemonics.end());
    EXPECT_EQ(std::adjacent_find(mnemonics.begin(), mnemonics.end()), mnemonics.end());
    const auto saveAs = std::find(ids.begin(), ids.end(), Command::SaveAs);
    ASSERT_LT(saveAs + 2, ids.end());
    EXPECT_EQ(saveAs[1], Command::ImportDxf);
    EXPECT_EQ(saveAs[2], Command::ExportDxf);
}

TEST_F(DxfCommands, TheCommandLineOpensItsDrawingOrLeavesAnUntitledOneAfterTheReadersMessage)
{
    ASSERT_EQ(CurrentDrawing()->AddLine(0, 0, 1, 1, 0, 0, 4, 5), 1);
    user_.ExpectSaveFile(TempPath("with blank.QM1"));
    Choose(Command::SaveAs);
    // Empties the drawing, so that the one element counted after opening must come from the file.
    // The save just before left nothing to ask about.
    ASSERT_EQ(NewDrawing(window_, 0, 0, 0), 0);
    EXPECT_EQ(OpenDrawingPath(window_, TempPath("with blank.QM1").c_str()), 1);
    EXPECT_EQ(std::string(DrawingName()), TempPath("with blank.QM1"));
    EXPECT_EQ(MainCount(), 1u);

    ExpectWarning(user_, ("Cannot open file " + TempPath("missing.qm1")).c_str());
    // Failure returns 0 and does not bring back the drawing that was open: it ends up untitled and
    // empty.
    EXPECT_EQ(OpenDrawingPath(window_, TempPath("missing.qm1").c_str()), 0);
    EXPECT_STREQ(DrawingName(), "UNTITLED");
    EXPECT_EQ(MainCount(), 0u);
}

TEST_F(DxfCommands, TheCommandLinesDrawingIsTheHostFileNamedFromAnyFolder)
{
    ASSERT_EQ(CurrentDrawing()->AddLine(0, 0, 1, 1, 0, 0, 4, 5), 1);
    user_.ExpectSaveFile(TempPath("Plan.QM1"));
    Choose(Command::SaveAs);
    const std::filesystem::path before = std::filesystem::current_path();
    // Both names are resolved while the test folder is current, and the old folder is restored
    // before either is opened. The opens therefore succeed or fail by the full path alone. The
    // current folder belongs to the whole process, so later tests depend on the restore too.
    std::filesystem::current_path(TempPath(""));
    const std::string named = CommandLineDrawingPath(ParseQmapCommandLine("Plan.QM1"));
    const std::string otherCase = CommandLineDrawingPath(ParseQmapCommandLine("plan.qm1"));
    std::filesystem::current_path(before);
    // Opened from another folder later (a recovered copy saved again), the name still holds.
    EXPECT_EQ(OpenDrawingPath(window_, named.c_str()), 1);
    EXPECT_EQ(std::filesystem::path(DrawingName()), std::filesystem::path(TempPath("Plan.QM1")));
    // Letter case counts: no other file is taken for it.
    ExpectWarning(user_, ("Cannot open file " + otherCase).c_str());
    EXPECT_EQ(OpenDrawingPath(window_, otherCase.c_str()), 0);
}

TEST(QmapCommandLine, NumbersSizeTheArenaAndAnythingElseNamesTheDrawing)
{
    struct Case {
        const char* line;
        unsigned size, count;
        const char* file;
    };
    // Size and count are taken as a pair, before or after the name. A lone 64000 is dropped and
    // both defaults stay, and 2024.qm1 is a name although it begins with digits. Quotes keep
    // blanks inside a name, and a backslash before a quote makes it part of the name.
    const Case cases[] = {
        {"", 51200, 100, ""},
        {"64000 200", 64000, 200, ""},
        {"plan.qm1", 51200, 100, "plan.qm1"},
        {"64000 200 plan.qm1", 64000, 200, "plan.qm1"},
        {"plan.qm1 64000 200", 64000, 200, "plan.qm1"},
        {"\"/home/u/my plan.qm1\" 64000 200", 64000, 200, "/home/u/my plan.qm1"},
        {"64000 \"say \\\"hi\\\".qm1\"", 51200, 100, "say \"hi\".qm1"},
        {"2024.qm1", 51200, 100, "2024.qm1"},
    };
    for (const Case& c : cases) {
        const QmapCommandLine parsed = ParseQmapCommandLine(c.line);
        EXPECT_EQ(parsed.arena.blockSize, c.size) << c.line;
        EXPECT_EQ(parsed.arena.blockCount, c.count) << c.line;
        EXPECT_EQ(parsed.file, c.file) << c.line;
    }
}

}  // namespace
