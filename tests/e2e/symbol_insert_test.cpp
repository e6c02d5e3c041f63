// Whole-program sessions of Draw > Symbol Libraries: choosing, loading once, placing with a
// rotation and a scale, and the failures that leave the drawing as it was.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/help_path.h"
#include "app/modes.h"
#include "app/prompt_pane.h"
#include "db/figure_table.h"
#include "db/insert_element.h"
#include "file/current_drawing.h"
#include "frame_session.h"
#include "geom/plane_geometry.h"
#include "platform/dialog.h"
#include "res/qmap_commands.h"
#include "res/symbol_libraries.h"
#include "settings/current_settings.h"
#include "settings/symbol_commands.h"

namespace {

class SymbolInsert : public FrameSession {
protected:
    void SetUp() override
    {
        FrameSession::SetUp();
        // The program's folder holds a copy of the symbol files, which a test may take away.
        folder_ = TempPath("program");
        std::filesystem::create_directories(folder_);
        for (const char* stem : {"COUCH1", "DOOR24", "TRIANGLE"})
            std::filesystem::copy_file(std::string(QMAP_BINARY_DIR) + "/" + stem + ".SYM",
                                       folder_ + "/" + stem + ".SYM");
        MakeHelpFilePath((folder_ + "/qmap").c_str());
    }

    // The user picks a library and a symbol in it by their buttons.
    void ExpectChoice(int library, const char* libraryTemplate, int symbol)
    {
        user_.ExpectDialog("SYMBOL").Click(library).Click(IDOK);
        user_.ExpectDialog(libraryTemplate).Click(symbol).Click(IDOK);
    }
    void ExpectPlacement(const char* angle, const char* scale)
    {
        user_.ExpectDialog("Enter Rotation Angle:").Type(102, angle).Click(IDOK);
        user_.ExpectDialog("Enter Scale Factor:").Type(102, scale).Click(IDOK);
    }
    InsertElement* LastInsert()
    {
        std::vector<Element*> elements = MainElements();
        return elements.empty() ? nullptr : static_cast<InsertElement*>(elements.back());
    }

    std::string folder_;
};

TEST_F(SymbolInsert, CouchLoadsItsFileIntoAFigureAndPlacesCopiesWithRotationAndScale)
{
    std::string icon;
    user_.ExpectDialog("SYMBOL").Click(103).Click(IDOK);
    user_.ExpectDialog("FURNITURE")
        .Inspect([&icon](HWND dialog) {
            char text[32] = {};
            GetWindowText(GetDlgItem(dialog, kIconIdBase + 104), text, sizeof text);
            icon = text;
        })
        .Click(104)
        .Click(IDOK);
    Choose(Command::SymbolLibraries);
    EXPECT_EQ(icon, "COUCH");
    EXPECT_STREQ(PromptLine(1), "Select Insert position");
    EXPECT_EQ(CurrentMode(), InsertPositionMode);
    ASSERT_TRUE(CurrentDrawing()->HasFigure("COUCH1"));
    EXPECT_GT(CurrentDrawing()->FindFigure("COUCH1")->elements.Count(), 0u);

    ExpectPlacement("90", "2.5");
    Click(kP1);
    InsertElement* insert = LastInsert();
    ASSERT_NE(insert, nullptr);
    EXPECT_STREQ(insert->figureName, "COUCH1");
    EXPECT_DOUBLE_EQ(insert->angle, DegreesToRadians(90));
    EXPECT_DOUBLE_EQ(insert->scaleOffset, 1.5);
    EXPECT_NEAR(insert->origin.GetX(), DrawingX(kP1), 1e-9);

    // Cancelling the scale places nothing; the mode stays and the next click asks again,
    // proposing the last values.
    std::string proposed;
    user_.ExpectDialog("Enter Rotation Angle:").ReadText(102, &proposed).Click(IDOK);
    user_.ExpectDialog("Enter Scale Factor:").Click(IDCANCEL);
    Click(kP2);
    EXPECT_EQ(proposed, "90.000");
    EXPECT_EQ(MainElements().size(), 1u);
    EXPECT_EQ(CurrentMode(), InsertPositionMode);

    // A typed position is taken as typed.
    ExpectTypedPoint("3", "4");
    ExpectPlacement("0", "1");
    RightClick();
    EXPECT_EQ(LastInsert()->origin, WorldPoint(3, 4));
    EXPECT_EQ(LastInsert()->scaleOffset, 0.0);
}

TEST_F(SymbolInsert, AChosenSymbolIsReadOnceAndTheDialogsReopenOnTheLastChoice)
{
    ExpectChoice(102, "FLOORPL", 118);
    Choose(Command::SymbolLibraries);
    ASSERT_TRUE(CurrentDrawing()->HasFigure("DOOR24"));
    std::filesystem::remove(folder_ + "/DOOR24.SYM");

    UINT library = 0;
    UINT door = 0;
    user_.ExpectDialog("SYMBOL").ReadCheck(102, &library).Click(IDOK);
    user_.ExpectDialog("FLOORPL").ReadCheck(118, &door).Click(IDOK);
    Choose(Command::SymbolLibraries);   // no file to read, and no message: the figure is used
    EXPECT_EQ(library, BST_CHECKED);
    EXPECT_EQ(door, BST_CHECKED);
    EXPECT_EQ(CurrentMode(), InsertPositionMode);
}

TEST_F(SymbolInsert, AMissingSymbolFileSaysSoAndLeavesNoFigure)
{
    std::filesystem::remove(folder_ + "/COUCH1.SYM");
    ExpectChoice(103, "FURNITURE", 104);
    user_.ExpectMessageBox("Cannot open file " + folder_ + "/COUCH1.SYM", "Quillmap",
                           MB_OK | MB_ICONEXCLAMATION, IDOK);
    Choose(Command::SymbolLibraries);
    EXPECT_FALSE(CurrentDrawing()->HasFigure("COUCH1"));
    EXPECT_STREQ(CurrentDrawing()->CurrentFigure()->name, "MAIN");
    EXPECT_NE(CurrentMode(), InsertPositionMode);

    // Cancel in either dialog ends the command without a word.
    user_.ExpectDialog("SYMBOL").Click(IDCANCEL);
    Choose(Command::SymbolLibraries);
    EXPECT_NE(CurrentMode(), InsertPositionMode);
}

TEST_F(SymbolInsert, ASymbolThatPlacesTheDrawingItselfIsNotInserted)
{
    // The drawing already holds a TRIANGLE that inserts MAIN (a hostile file can keep one).
    ASSERT_EQ(CurrentDrawing()->AddFigure("TRIANGLE", 0, 0), 1);
    ASSERT_EQ(CurrentDrawing()->AddInsert(0, 0, 0, 0, "MAIN", 0, 0), 1);
    CurrentDrawing()->SelectFigure(kMainFigure);
    ExpectChoice(101, "POLYGON", 101);
    user_.ExpectMessageBox("The symbol TRIANGLE places the drawing itself and cannot be inserted.",
                           "Quillmap", MB_OK | MB_ICONEXCLAMATION, IDOK);
    Choose(Command::SymbolLibraries);
    EXPECT_NE(CurrentMode(), InsertPositionMode);
    EXPECT_TRUE(MainElements().empty());
}

TEST_F(SymbolInsert, AClickSnapsOntoALineEndOfAPlacedSymbol)
{
    ExpectChoice(101, "POLYGON", 101);
    Choose(Command::SymbolLibraries);
    ExpectTypedPoint("2", "3");
    ExpectPlacement("0", "1");
    RightClick();
    // The triangle's top corner, 6" above its centre, is an end of its lines: a click two pixels
    // beside it places the next insert exactly there.
    Settings().SnapMode = SnapModeCode::kEnd;
    const double x0 = DrawingX({0, 0});
    const double y0 = DrawingY({0, 0});
    const double perPixel = (DrawingX({100, 0}) - x0) / 100;
    const POINT nearTop{static_cast<LONG>((2 - x0) / perPixel) + 2,
                        static_cast<LONG>((y0 - 9) / perPixel) + 1};
    user_.ExpectDialog("SYMBOL").Click(IDOK);
    user_.ExpectDialog("POLYGON").Click(IDOK);
    Choose(Command::SymbolLibraries);
    ExpectPlacement("0", "1");
    Click(nearTop);
    ASSERT_EQ(MainElements().size(), 2u);
    EXPECT_NEAR(LastInsert()->origin.GetX(), 2, 1e-9);
    EXPECT_NEAR(LastInsert()->origin.GetY(), 9, 1e-9);
}

}  // namespace

namespace {

// The user's own symbols, from a data folder of this test's.
class UserSymbols : public SymbolInsert {
protected:
    void SetUp() override
    {
        SymbolInsert::SetUp();
        dataHome_ = TempPath("data");
        setenv("XDG_DATA_HOME", dataHome_.c_str(), 1);
        symbols_ = dataHome_ + "/quillmap/symbols";
        std::filesystem::create_directories(symbols_);
    }
    void TearDown() override
    {
        unsetenv("XDG_DATA_HOME");
        SymbolInsert::TearDown();
    }
    std::string dataHome_;
    std::string symbols_;
};

TEST_F(UserSymbols, TheFoldersDrawingsFormAnEighthLibraryWithTheirPictures)
{
    // Two drawings of the user's, one file that is no drawing, one name too long for a figure.
    std::filesystem::copy_file(folder_ + "/DOOR24.SYM", symbols_ + "/mydoor.sym");
    std::filesystem::copy_file(folder_ + "/TRIANGLE.SYM", symbols_ + "/Arrow.SYM");
    std::ofstream(symbols_ + "/broken.sym") << "not a drawing";
    std::filesystem::copy_file(folder_ + "/COUCH1.SYM", symbols_ + "/LONGERNAME.SYM");

    std::string first;
    std::string second;
    std::string icon;
    user_.ExpectDialog("SYMBOL").Click(kUserLibraryButton).Click(IDOK);
    user_.ExpectDialog(kUserLibraryName)
        .ReadText(101, &first)
        .ReadText(102, &second)
        .Inspect([&icon](HWND dialog) {
            char text[32] = {};
            GetWindowText(GetDlgItem(dialog, kIconIdBase + 102), text, sizeof text);
            icon = text;
        })
        .Click(102)
        .Click(IDOK);
    Choose(Command::SymbolLibraries);
    EXPECT_EQ(first, "Arrow");
    EXPECT_EQ(second, "mydoor");
    EXPECT_FALSE(icon.empty());
    ASSERT_TRUE(CurrentDrawing()->HasFigure("mydoor"));
    EXPECT_EQ(CurrentMode(), InsertPositionMode);
    ExpectTypedPoint("1", "1");
    ExpectPlacement("0", "1");
    RightClick();
    EXPECT_STREQ(LastInsert()->figureName, "mydoor");
}

TEST_F(UserSymbols, NamesWithAccentsShowAndInsertAsTheProgramSpellsThem)
{
    // Host names are UTF-8; the program's texts and figure names hold a Latin-1 letter in one
    // byte, so eight accented letters still make a figure name.
    std::filesystem::copy_file(folder_ + "/DOOR24.SYM", symbols_ + "/\xC3\xA9t\xC3\xA9.sym");
    std::filesystem::copy_file(folder_ + "/TRIANGLE.SYM",
                               symbols_ + "/Z\xC3\xA8" "bre123.SYM");
    std::string first;
    std::string second;
    user_.ExpectDialog("SYMBOL").Click(kUserLibraryButton).Click(IDOK);
    user_.ExpectDialog(kUserLibraryName)
        .ReadText(101, &first)
        .ReadText(102, &second)
        .Click(101)
        .Click(IDOK);
    Choose(Command::SymbolLibraries);
    EXPECT_EQ(first, "Z\xE8" "bre123");
    EXPECT_EQ(second, "\xE9t\xE9");
    ASSERT_TRUE(CurrentDrawing()->HasFigure("Z\xE8" "bre123"));
    ExpectTypedPoint("1", "1");
    ExpectPlacement("0", "1");
    RightClick();
    EXPECT_STREQ(LastInsert()->figureName, "Z\xE8" "bre123");
}

TEST_F(UserSymbols, AnEmptyFolderSaysWhereSymbolsGo)
{
    user_.ExpectDialog("SYMBOL").Click(kUserLibraryButton).Click(IDOK);
    user_.ExpectMessageBox("The user library is empty. Save a drawing as a symbol (.SYM) in " +
                               symbols_ + " to add it.",
                           "Quillmap", MB_OK | MB_ICONEXCLAMATION, IDOK);
    Choose(Command::SymbolLibraries);
    EXPECT_NE(CurrentMode(), InsertPositionMode);
}

}  // namespace
