// The File menu on the real frame: Save greyed while untitled, Save As, the save question's
// paths, unreadable files, and the re-read after a save.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/modes.h"
#include "app/qmap_start.h"
#include "db/figure.h"
#include "db/figure_table.h"
#include "file/current_drawing.h"
#include "file/file_commands.h"
#include "frame_session.h"
#include "platform/dialog.h"
#include "platform/program.h"
#include "platform/window.h"
#include "res/qmap_commands.h"
#include "settings/current_settings.h"

namespace {

class FileCommands : public FrameSession {
protected:
    // A line in "MAIN" through the database, recorded for undo, and the drawing marked as the
    // Draw menu marks it.
    void DrawOneLine()
    {
        ASSERT_EQ(CurrentDrawing()->AddLine(0, RGB(0, 0, 0), 1, 1, 0, 0, 4, 5), 1);
        SetDrawingModified();
    }

    static std::uint32_t MainCount()
    {
        const Figure* main = CurrentDrawing()->FindFigure("MAIN");
        return main != nullptr ? main->elements.Count() : 0;
    }
};

TEST_F(FileCommands, NewDrawingIsUntitledInTheCaption)
{
    EXPECT_STREQ(DrawingName(), "UNTITLED");
    EXPECT_EQ(WindowTitle(window_), "Quillmap - UNTITLED");
    EXPECT_FALSE(DrawingModified());
}

TEST_F(FileCommands, SaveIsGreyWhileUntitledAndCtrlSDoesNothing)
{
    EXPECT_TRUE(MenuState(Command::Save) & MF_GRAYED);
    DrawOneLine();
    PressKey('S', ControlKey);   // no Save As may appear: the scripted user expects nothing
    EXPECT_TRUE(DrawingModified());
    EXPECT_EQ(user_.Seen().size(), 0u);
}

TEST_F(FileCommands, SaveAsProposesUntitledAndAddsTheExtension)
{
    DrawOneLine();
    user_.ExpectSaveFile(TempPath("plan"));
    Choose(Command::SaveAs);
    ASSERT_EQ(user_.Seen().size(), 1u);
    const SeenModal& dialog = user_.Seen()[0];
    EXPECT_EQ(dialog.proposedName, "UNTITLED");
    EXPECT_EQ(dialog.flags, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST |
                                OFN_NOTESTFILECREATE);
    EXPECT_EQ(dialog.filters.size(), 4u);
    EXPECT_EQ(dialog.selectedFilter.rfind("Drawing File (*.QM1)", 0), 0u) << dialog.selectedFilter;
    EXPECT_TRUE(std::filesystem::exists(TempPath("plan.QM1")));
    EXPECT_EQ(std::string(DrawingName()), TempPath("plan.QM1"));
    EXPECT_EQ(WindowTitle(window_), "Quillmap - " + TempPath("plan.QM1"));
    EXPECT_FALSE(MenuState(Command::Save) & MF_GRAYED);
}

TEST_F(FileCommands, SaveReadsTheDrawingBackAndEndsTheUndoHistory)
{
    DrawOneLine();
    EXPECT_TRUE(CurrentDrawing()->HasUndo());
    user_.ExpectSaveFile(TempPath("plan.QM1"));
    Choose(Command::SaveAs);
    EXPECT_FALSE(CurrentDrawing()->HasUndo());
    EXPECT_TRUE(MenuState(Command::Undo) & MF_GRAYED);
    EXPECT_FALSE(DrawingModified());
    EXPECT_EQ(MainCount(), 1u);
    // Save on a named drawing writes to its name without asking.
    const auto before = std::filesystem::last_write_time(TempPath("plan.QM1"));
    DrawOneLine();
    PressKey('S', ControlKey);
    EXPECT_EQ(user_.Seen().size(), 1u);
    EXPECT_EQ(MainCount(), 2u);
    EXPECT_FALSE(DrawingModified());
    EXPECT_GE(std::filesystem::last_write_time(TempPath("plan.QM1")), before);
}

// The re-read drops the selection, so the screen shows the selected elements in their own
// colour again: nothing is left in the selection colour.
TEST_F(FileCommands, SaveRedrawsTheSelectionInItsOwnColours)
{
    const double x1 = DrawingX(kP1), y1 = DrawingY(kP1), x2 = DrawingX(kP2), y2 = DrawingY(kP2);
    ASSERT_EQ(CurrentDrawing()->AddLine(0, RGB(0, 0, 0), x1, y1, 0, 0.0, x2, y2), 1);
    SetDrawingModified();
    Pump();
    Choose(Command::Select);
    ExpectTypedPoint(std::to_string(x1 - 0.5).c_str(), std::to_string(y2 - 0.5).c_str());
    RightClick();
    ExpectTypedPoint(std::to_string(x2 + 0.5).c_str(), std::to_string(y1 + 0.5).c_str());
    RightClick();
    Pump();
    const auto inColour = [this](COLORREF colour) {
        const std::vector<COLORREF> pixels = Pixels();
        return std::count(pixels.begin(), pixels.end(), colour);
    };
    ASSERT_TRUE(CurrentDrawing()->HasSelection());
    ASSERT_GT(inColour(Settings().SelectionColor), 10);
    user_.ExpectSaveFile(TempPath("plan.QM1"));
    Choose(Command::SaveAs);
    Pump();
    EXPECT_FALSE(CurrentDrawing()->HasSelection());
    EXPECT_EQ(inColour(Settings().SelectionColor), 0);
    EXPECT_GT(inColour(RGB(0, 0, 0)), 10);
}

TEST_F(FileCommands, CancelKeepsTheDrawingItsNameAndItsFlag)
{
    DrawOneLine();
    ExpectSaveQuestion(user_, IDCANCEL);
    Choose(Command::New);
    EXPECT_TRUE(DrawingModified());
    EXPECT_EQ(MainCount(), 1u);
    EXPECT_STREQ(DrawingName(), "UNTITLED");
}

TEST_F(FileCommands, NoDiscardsTheDrawing)
{
    DrawOneLine();
    ExpectSaveQuestion(user_, IDNO);
    Choose(Command::New);
    EXPECT_FALSE(DrawingModified());
    EXPECT_EQ(MainCount(), 0u);
}

TEST_F(FileCommands, NoThenCancelledOpenKeepsTheDrawing)
{
    DrawOneLine();
    ExpectSaveQuestion(user_, IDNO);
    user_.ExpectOpenFileCancel();
    Choose(Command::Open);
    EXPECT_TRUE(DrawingModified());
    EXPECT_EQ(MainCount(), 1u);
    ASSERT_EQ(user_.Seen().size(), 2u);
    EXPECT_EQ(user_.Seen()[1].flags, OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST);
}

// Yes followed by a save that reaches the file lets New and Exit go on.
TEST_F(FileCommands, YesWithASuccessfulSaveGoesOn)
{
    DrawOneLine();
    ExpectSaveQuestion(user_, IDYES);
    user_.ExpectSaveFile(TempPath("plan"));
    Choose(Command::New);
    EXPECT_EQ(user_.Pending(), 0);
    EXPECT_TRUE(std::filesystem::exists(TempPath("plan.QM1")));
    EXPECT_STREQ(DrawingName(), "UNTITLED");
    EXPECT_EQ(MainCount(), 0u);

    user_.ExpectOpenFile(TempPath("plan.QM1"));
    Choose(Command::Open);
    ASSERT_EQ(MainCount(), 1u);
    DrawOneLine();
    ExpectSaveQuestion(user_, IDYES);   // named: saved without a dialog
    Choose(Command::Exit);
    EXPECT_FALSE(IsWindow(window_));
    user_.ExpectOpenFile(TempPath("plan.QM1"));
    window_ = StartQmap(ProgramInstance(), ProgramInstance(), "", SW_SHOWNORMAL);
    ASSERT_NE(window_, nullptr);
    Choose(Command::Open);
    EXPECT_EQ(MainCount(), 2u) << "the exit saved the second line";
}

// Yes followed by a save that does not reach the file stops New, Open and Exit: the drawing,
// its name and its flag stay.
TEST_F(FileCommands, YesWithCancelledSaveAsStopsNewOpenAndExit)
{
    DrawOneLine();
    for (WORD command : {Command::New, Command::Open, Command::Exit}) {
        ExpectSaveQuestion(user_, IDYES);
        user_.ExpectSaveFileCancel();
        Choose(command);
        EXPECT_EQ(user_.Pending(), 0) << command;
        EXPECT_TRUE(IsWindow(window_)) << command;
        EXPECT_TRUE(DrawingModified()) << command;
        EXPECT_EQ(MainCount(), 1u) << command;
        EXPECT_STREQ(DrawingName(), "UNTITLED");
    }
}

// A path longer than the drawing's 255-character name is refused with a reason, and the dialog
// comes back holding the choice, also behind the save question of New, Open and Exit.
TEST_F(FileCommands, TooLongAPathIsSaidAndTheChoiceStaysOpen)
{
    DrawOneLine();
    const std::string tooLong = TempPath(std::string(kDrawingPathSize - TempPath("").size(), 'l') + ".QM1");
    for (WORD command : {Command::New, Command::Open, Command::Exit}) {
        ExpectSaveQuestion(user_, IDYES);
        user_.ExpectSaveFile(tooLong);
        user_.ExpectMessageBox("The path is too long.", "Save As", MB_OK | MB_ICONEXCLAMATION, IDOK);
        if (command == Command::Exit)
            user_.ExpectSaveFile(TempPath("short.QM1"));
        else
            user_.ExpectSaveFileCancel();
        Choose(command);
        EXPECT_EQ(user_.Pending(), 0) << command;
        EXPECT_EQ(user_.Seen().back().proposedName, std::filesystem::path(tooLong).filename().string());
        if (command != Command::Exit) {
            EXPECT_TRUE(IsWindow(window_)) << command;
            EXPECT_TRUE(DrawingModified()) << command;
            EXPECT_EQ(MainCount(), 1u) << command;
        }
    }
    EXPECT_FALSE(IsWindow(window_));
    EXPECT_TRUE(std::filesystem::exists(TempPath("short.QM1")));
}

// A name typed in Save As is the file written: one that differs from an existing file only by
// letter case, or holds a backslash, is a new file; the existing one is only replaced after the
// overwrite question that names it.
TEST_F(FileCommands, SaveAsNeverReplacesAnotherFileUnasked)
{
    std::ofstream(TempPath("KEEP.QM1")) << "keep";
    DrawOneLine();
    for (const char* name : {"keep.qm1", "x\\..\\keep.qm1", "sub\\KEEP.QM1"}) {
        user_.ExpectSaveFile(TempPath(name));
        Choose(Command::SaveAs);
        EXPECT_TRUE(std::filesystem::exists(TempPath(name))) << name;
        EXPECT_EQ(std::string(DrawingName()).find('?'), std::string::npos);
        DrawOneLine();
    }
    user_.ExpectSaveFile(TempPath("KEEP"));
    user_.ExpectMessageBox(TempPath("KEEP.QM1") + " already exists.\nDo you want to replace it?", "Save As",
                           MB_YESNO | MB_ICONEXCLAMATION, IDNO);
    user_.ExpectSaveFileCancel();
    Choose(Command::SaveAs);
    EXPECT_EQ(user_.Pending(), 0);
    std::ifstream kept(TempPath("KEEP.QM1"));
    std::string text;
    kept >> text;
    EXPECT_EQ(text, "keep");
}

// Folders and files named beyond Latin-1 save, open and save again under their own names.
TEST_F(FileCommands, NamesBeyondLatin1SaveAndOpen)
{
    for (const std::string& folder : {std::string("\xCE\xA3\xCF\x87\xCE\xAD\xCE\xB4\xCE\xB9\xCE\xB1"),
                                      std::string("\xE5\x9B\xB3\xE9\x9D\xA2"), std::string("\xF0\x9F\x93\x90")}) {
        SCOPED_TRACE(folder);
        std::filesystem::create_directories(TempPath(folder));
        const std::string host = TempPath(folder + "/\xCE\xBA\xCE\xAC\xF0\x9F\x8F\xA0.QM1");
        DrawOneLine();
        user_.ExpectSaveFile(host);
        Choose(Command::SaveAs);
        ASSERT_TRUE(std::filesystem::exists(host));
        Choose(Command::New);
        user_.ExpectOpenFile(host);
        Choose(Command::Open);
        EXPECT_EQ(MainCount(), 1u);
        DrawOneLine();
        Choose(Command::Save);   // the name the drawing keeps is the host file's
        Choose(Command::New);
        user_.ExpectOpenFile(host);
        Choose(Command::Open);
        EXPECT_EQ(MainCount(), 2u);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(TempPath(folder)), {}), 1);
        EXPECT_EQ(user_.Pending(), 0);
        Choose(Command::New);
    }
}

TEST_F(FileCommands, YesWithFailingWriteKeepsTheNamedDrawing)
{
    DrawOneLine();
    user_.ExpectSaveFile(TempPath("plan.QM1"));
    Choose(Command::SaveAs);
    DrawOneLine();
    // The folder goes: the write cannot create the file.
    std::filesystem::remove_all(TempPath(""));
    ExpectSaveQuestion(user_, IDYES);
    user_.ExpectMessageBox("Cannot create file " + TempPath("plan.QM1"), "Quillmap",
                           MB_OK | MB_ICONEXCLAMATION, IDOK);
    SendMessage(window_, WM_CLOSE, 0, 0);
    Pump();
    EXPECT_TRUE(IsWindow(window_));
    EXPECT_TRUE(DrawingModified());
    EXPECT_EQ(MainCount(), 2u);
    EXPECT_EQ(std::string(DrawingName()), TempPath("plan.QM1"));
    std::filesystem::create_directories(TempPath("windows"));
}

TEST_F(FileCommands, UnreadableFileLeavesAnEmptyUntitledDrawing)
{
    user_.ExpectSaveFile(TempPath("good.QM1"));
    DrawOneLine();
    Choose(Command::SaveAs);
    std::ofstream(TempPath("bad.QM1"), std::ios::binary) << "not a drawing";
    user_.ExpectOpenFile(TempPath("bad.QM1"));
    user_.ExpectMessageBox("Cannot read file " + TempPath("bad.QM1") + " from disk", "Quillmap",
                           MB_OK | MB_ICONEXCLAMATION, IDOK);
    Choose(Command::Open);
    EXPECT_STREQ(DrawingName(), "UNTITLED");
    EXPECT_EQ(WindowTitle(window_), "Quillmap - UNTITLED");
    EXPECT_EQ(MainCount(), 0u);
    EXPECT_FALSE(DrawingModified());
}

TEST_F(FileCommands, OpenReadsTheFileUnderItsOwnName)
{
    DrawOneLine();
    DrawOneLine();
    user_.ExpectSaveFile(TempPath("two.SYM"));
    Choose(Command::SaveAs);
    Choose(Command::New);   // not asked: the drawing is clean after the save
    EXPECT_EQ(MainCount(), 0u);
    user_.ExpectOpenFile(TempPath("two.SYM"));
    Choose(Command::Open);
    EXPECT_EQ(MainCount(), 2u);
    EXPECT_EQ(std::string(DrawingName()), TempPath("two.SYM"));
}

TEST_F(FileCommands, ChoosingCopyOrADrawingCommandMarksTheDrawingForTheQuestion)
{
    Choose(Command::Copy);   // nothing selected, and Copy has no handler yet: still marked
    EXPECT_TRUE(DrawingModified());
    ExpectSaveQuestion(user_, IDNO);
    Choose(Command::New);
    EXPECT_FALSE(DrawingModified());
    Choose(Command::Line);
    Choose(Command::Redraw);   // ends the Line interaction without drawing anything
    EXPECT_EQ(CurrentMode(), nullptr);
    EXPECT_TRUE(DrawingModified());
    ExpectSaveQuestion(user_, IDNO);
    UserCloses(window_);
    Pump();
    EXPECT_FALSE(IsWindow(window_));
    EXPECT_EQ(CurrentDrawing(), nullptr);
}

// Cut to Change and the Draw menu mark the drawing when chosen; the other commands do not.
TEST_F(FileCommands, OnlyEditingAndDrawingCommandsMarkTheDrawing)
{
    constexpr WORD kMarking[] = {202, 203, 204, 205, 206, 207, 208, 300, 301, 302, 303, 304, 306};
    constexpr WORD kNotMarking[] = {200, 201, 209, 210, 212, 400, 401, 402, 404, 405, 500, 517};
    for (WORD command : kMarking) {
        if (command == Command::Change)   // cancelled at its property list
            user_.ExpectDialog("EditTypeDlg").Click(IDCANCEL);
        if (command == Command::SymbolLibraries)
            user_.ExpectDialog("SYMBOL").Click(IDCANCEL);
        Choose(command);
        EXPECT_TRUE(DrawingModified()) << command;
        ExpectSaveQuestion(user_, IDNO);
        Choose(Command::New);
        ASSERT_FALSE(DrawingModified());
    }
    for (WORD command : kNotMarking) {
        if (command == Command::LineColor)
            user_.ExpectDialog("ChooseColor").PressEscape();
        Choose(command);
        EXPECT_FALSE(DrawingModified()) << command;
    }
}

TEST_F(FileCommands, OpenKeepsTheTextFontOnlyWhenTheFileHasThatNumber)
{
    // Reading renumbers the fonts from 0, so the file holds four: 0 to 3.
    for (const char* face : {"Arial", "Courier New", "Times New Roman", "Symbol"}) {
        LOGFONT font{};
        std::strcpy(font.lfFaceName, face);
        std::int16_t number = Settings().FontCount;
        ASSERT_EQ(CurrentDrawing()->AddFont(number, font), 1);
        Settings().FontCount = static_cast<std::int16_t>(number + 1);
    }
    SetDrawingModified();
    user_.ExpectSaveFile(TempPath("fonts.QM1"));
    Choose(Command::SaveAs);
    for (const auto& [before, after] : {std::pair{3, 3}, std::pair{5, -1}}) {
        Settings().TextFont = static_cast<std::int16_t>(before);
        user_.ExpectOpenFile(TempPath("fonts.QM1"));
        Choose(Command::Open);
        EXPECT_EQ(Settings().TextFont, after) << before;
    }
}

}  // namespace
