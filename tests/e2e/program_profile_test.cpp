// The program's own profile between runs: the folder of the file dialogs and the window's
// place are kept; a damaged profile counts as nothing kept.
#include <filesystem>
#include <fstream>
#include <string>

#include "frame_session.h"
#include "platform/window.h"
#include "res/qmap_commands.h"
#include "settings/program_profile.h"

namespace fs = std::filesystem;

namespace {

using ProgramProfile = FrameSession;

void WriteProfile(const std::string& text)
{
    fs::create_directories(fs::path(ProgramProfilePath()).parent_path());
    std::ofstream(ProgramProfilePath(), std::ios::binary) << text;
}

TEST_F(ProgramProfile, OpenAndSaveAsStartInTheFolderOfTheLastFileChosen)
{
    const std::string folder = TempPath("drawings");
    fs::create_directories(folder);
    user_.ExpectSaveFile(folder + "/plan.qm1");
    Choose(Command::SaveAs);
    // A later run reads the folder from the profile.
    EXPECT_EQ(KeptFileFolder(), folder);
    user_.ExpectOpenFileCancel();
    Choose(Command::Open);
    ASSERT_FALSE(user_.Seen().empty());
    EXPECT_EQ(user_.Seen().back().directory, folder);
}

TEST_F(ProgramProfile, TheWindowsPlaceIsKeptWhenTheProgramEnds)
{
    MoveWindow(window_, 30, 40, 700, 520, TRUE);
    Pump();
    RECT place;
    ASSERT_TRUE(GetWindowRect(window_, &place));
    SendMessage(window_, WM_CLOSE, 0, 0);
    Pump();
    WindowPlace kept;
    ASSERT_TRUE(KeptWindowPlace(kept));
    EXPECT_EQ(kept.x, place.left);
    EXPECT_EQ(kept.y, place.top);
    EXPECT_EQ(kept.width, place.right - place.left);
    EXPECT_EQ(kept.height, place.bottom - place.top);
}

// Profiles that another program, a full disk or a hand wrote badly.
TEST_F(ProgramProfile, ADamagedProfileKeepsNothing)
{
    const char* damaged[] = {
        "[Window]\nX=10\nY=10\nWidth=5\nHeight=400\n",             // too narrow to use
        "[Window]\nX=10\nY=99999999\nWidth=500\nHeight=400\n",     // off every screen
        "[Window]\nX=10\nWidth=500\nHeight=400\n",                 // a value missing
        "\x01\x02\xff[Window\nX=\n=\n[[]]\n\n",                    // not a profile at all
        "[Folders]\nLastFolder=relative/folder\n",
        "[Folders]\nLastFolder=/no/such/folder/anywhere\n",
        "[Folders]\nLastFolder=C:\\DRAWINGS\n",
    };
    for (const char* text : damaged) {
        WriteProfile(text);
        WindowPlace place;
        EXPECT_FALSE(KeptWindowPlace(place)) << text;
        EXPECT_EQ(KeptFileFolder(), "") << text;
    }
    user_.ExpectOpenFileCancel();
    Choose(Command::Open);
    EXPECT_EQ(user_.Pending(), 0);
}

}  // namespace
