// Registration with Program Manager: the commands sent, the item loop's limits, a server that
// refuses or never answers, and the system's own Program Manager writing the desktop menu.
#include <string>
#include <vector>

#include "platform/dde.h"
#include "platform/kernel.h"
#include "platform/other_task.h"
#include "setup/progman_client.h"
#include "setup/setup_resources.h"
#include "tests/setup/setup_fixture.h"

namespace {

// A server of the test's own: answers the initiate, records each command and acknowledges the
// first `acknowledged` of them. Run as another task, it answers while the client waits; not run
// so, it never answers at all.
struct RecordingServer {
    // Holds refused commands as well as acknowledged ones, in order of arrival, so its size is the
    // number of commands the server has read.
    std::vector<std::string> commands;
    // The default lies far above what these tests send, so everything is acknowledged unless a
    // test lowers it.
    int acknowledged = 1000;
    HWND window = nullptr;
};
// ServerProc is a plain window procedure and reaches the test's record through this pointer; it
// must be set before a command arrives.
RecordingServer* server = nullptr;

// Plays the server's side of a DDE conversation: it accepts, answers each command, and returns the
// terminate. The partner's window number comes in wParam of each DDE message.
LRESULT ServerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND client = WindowFromHandleNumber(wParam);
    switch (message) {
    case WM_DDE_INITIATE:
        // The answer to an initiate is sent, not posted, so the client knows its server by the
        // time its own initiate call returns. The two atoms name the application and the topic.
        SendMessage(client, WM_DDE_ACK, WindowHandleNumber(window),
                    MAKELONG(GlobalAddAtom("PROGMAN"), GlobalAddAtom("PROGMAN")));
        return 0;
    case WM_DDE_EXECUTE: {
        HGLOBAL block = GlobalFromHandleNumber(HIWORD(static_cast<DWORD>(lParam)));
        // The text is copied into the list while the block is locked; the pointer is not to be
        // used after the unlock.
        server->commands.emplace_back(static_cast<const char*>(GlobalLock(block)));
        GlobalUnlock(block);
        // The current command is already counted: with a limit of 2, the third gives 3 <= 2 and is
        // refused.
        const bool yes = static_cast<int>(server->commands.size()) <= server->acknowledged;
        // The high word hands back the block's number as it came, so the client can tell which
        // command is being answered.
        PostMessage(client, WM_DDE_ACK, WindowHandleNumber(window), MAKELONG(yes ? DDE_FACK : 0, HIWORD(lParam)));
        return 0;
    }
    case WM_DDE_TERMINATE:
        PostMessage(client, WM_DDE_TERMINATE, WindowHandleNumber(window), 0);
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

// Calls the registration directly instead of running the installer, so SetUp has to register the
// client's window class itself, along with the test server's.
class Registration : public SetupRun {
protected:
    void SetUp() override
    {
        SetupRun::SetUp();
        WNDCLASS windowClass;
        windowClass.lpfnWndProc = CLIENTWNDPROC;
        windowClass.cbWndExtra = 2;
        windowClass.lpszClassName = kClientClass;
        RegisterClass(&windowClass);
        WNDCLASS serverClass;
        serverClass.lpfnWndProc = ServerProc;
        serverClass.lpszClassName = "TestServer";
        RegisterClass(&serverClass);
    }
    void TearDown() override
    {
        // The window goes before the pointer is cleared, so no command can reach ServerProc while
        // the pointer is null.
        if (recording.window)
            DestroyWindow(recording.window);
        server = nullptr;
        SetupRun::TearDown();
    }
    // The window is made in both cases, so there is a server to talk to; without the task mark its
    // posted commands stay unread.
    void StartServer(bool answers)
    {
        server = &recording;
        recording.window = CreateWindow("TestServer", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr);
        if (answers)
            MarkAsOtherTask(recording.window);
    }
    bool Register(const std::string& script, const std::string& destDir = "C:\\QMAP\\")
    {
        Write("disk1/setup.inf", script);
        return RegisterWithProgramManager(ProgramInstance(), destDir, Path("disk1/setup.inf"));
    }
    RecordingServer recording;
};

std::string Items(int count)
{
    std::string script = "[progman]\ngroup=Quillmap\n";
    // The numbers run from 1 without a gap, so only the loop's own limit or a failed command can
    // end the list early.
    for (int n = 1; n <= count; ++n)
        script += "exec" + std::to_string(n) + "=P" + std::to_string(n) + ".EXE\n";
    return script;
}

}  // namespace

TEST_F(Registration, SendsTheExactCommandsWithTheirDefaults)
{
    StartServer(true);
    // The script gives no group, and item 1 has neither description nor icon, so the defaults
    // show: Windows Applications, windowsa.grp, Program and an empty icon field. Item 2 keeps its
    // arguments behind the full path.
    EXPECT_TRUE(Register("[progman]\nexec1=QMAP.EXE\nexec2=TOOL.EXE 64000 200\ndescription2=Tool\n"
                         "icon2=TOOL.ICO\n"));
    EXPECT_EQ(recording.commands,
              (std::vector<std::string>{"[CreateGroup(Windows Applications,windowsa.grp)]",
                                        "[AddItem(C:\\QMAP\\QMAP.EXE,Program,,0)]",
                                        "[AddItem(C:\\QMAP\\TOOL.EXE 64000 200,Tool,C:\\QMAP\\TOOL.ICO,0)]"}));
}

TEST_F(Registration, AnEmptyGroupFileLeavesTheFileOutAndSyntaxCharactersAreQuoted)
{
    StartServer(true);
    // An empty groupfile drops the argument, whereas a missing key would give windowsa.grp.
    // Unquoted, the comma in "Tools, (new)" would split the name in two.
    Register("[progman]\ngroup=Tools, (new)\ngroupfile=\nexec1=A.EXE 1,2\ndescription1=A]\n");
    EXPECT_EQ(recording.commands, (std::vector<std::string>{"[CreateGroup(\"Tools, (new)\")]",
                                                            "[AddItem(\"C:\\QMAP\\A.EXE 1,2\",\"A]\",,0)]"}));
}

TEST_F(Registration, TwentyFiveItemsAddOnlyTheFirstNineteen)
{
    StartServer(true);
    EXPECT_TRUE(Register(Items(25)));
    // One command for the group and nineteen for items make 20; stopping at the limit still counts
    // as success.
    ASSERT_EQ(recording.commands.size(), 20u);
    EXPECT_EQ(recording.commands.back(), "[AddItem(C:\\QMAP\\P19.EXE,Program,,0)]");
}

TEST_F(Registration, ARefusedItemEndsTheLoop)
{
    StartServer(true);
    recording.acknowledged = 2;   // the group and the first item
    EXPECT_FALSE(Register(Items(5)));
    // The group and item 1 are acknowledged; item 2 is recorded but refused, and items 3 to 5 are
    // not sent.
    EXPECT_EQ(recording.commands.size(), 3u);
}

TEST_F(Registration, AnUnansweringServerEndsTheWaitAndTheLoopAfterTheFirstItem)
{
    StartServer(false);
    // The client has to give up waiting by itself and report failure; if the loop went on, the
    // wait would come again for the items that follow.
    EXPECT_FALSE(Register(Items(5)));
    EXPECT_EQ(recording.commands.size(), 0u);   // it never even read them
}

TEST_F(Registration, ItemsLeavingTheDestinationAreRefusedByName)
{
    StartServer(true);
    user.ExpectMessageBox("The entry exec1=..\\EVIL.EXE would write outside the installation folders; it is "
                          "skipped.", "", MB_OK | MB_ICONEXCLAMATION, IDOK);
    user.ExpectMessageBox("The entry icon2=C:\\OTHER.ICO would write outside the installation folders; it is "
                          "skipped.", "", MB_OK | MB_ICONEXCLAMATION, IDOK);
    // A refused icon drops its whole item, so GOOD.EXE is not added although its own name is fine.
    // The loop then goes on to exec3, which leaves two commands: the group and OK.EXE.
    Register("[progman]\nexec1=..\\EVIL.EXE\nexec2=GOOD.EXE\nicon2=C:\\OTHER.ICO\nexec3=OK.EXE\n");
    EXPECT_EQ(recording.commands.back(), "[AddItem(C:\\QMAP\\OK.EXE,Program,,0)]");
    EXPECT_EQ(recording.commands.size(), 2u);
}

// Without a server the installer starts the system's own, which makes the desktop menu.
TEST_F(Registration, TheSystemsProgramManagerWritesTheGroupAndItsItems)
{
    // Drive C is mapped to the home folder, so this is the file that C:\QMAP\QMAP.EXE stands for.
    Write("home/QMAP/QMAP.EXE", "program");
    EXPECT_TRUE(Register("[progman]\ngroup=Quillmap\nexec1=QMAP.EXE 64000 200\ndescription1=Quillmap\n"));
    HWND programManager = FindWindow("PROGMAN", nullptr);
    ASSERT_TRUE(programManager);
    EXPECT_TRUE(IsWindowEnabled(programManager));   // disabled only while the items were added
    const std::string data = root + "/home/data", config = root + "/home/config";
    EXPECT_EQ(ReadHostFileAt(data + "/desktop-directories/progman-quillmap.directory"),
              "[Desktop Entry]\nVersion=1.0\nType=Directory\nName=Quillmap\n");
    // The menu picks its items by this category, and the desktop entry below carries the same one;
    // if they differed, the group would not show the item.
    EXPECT_NE(ReadHostFileAt(config + "/menus/applications-merged/progman-quillmap.menu")
                  .find("<Category>X-Progman-quillmap</Category>"),
              std::string::npos);
    // Exec and Path hold host paths because the desktop starts the program; the arguments stay
    // behind the program's name.
    EXPECT_EQ(ReadHostFileAt(data + "/applications/progman-quillmap_quillmap_qmap.desktop"),
              "[Desktop Entry]\nVersion=1.0\nType=Application\nName=Quillmap\nExec=" + root +
                  "/home/QMAP/QMAP.EXE 64000 200\nPath=" + root +
                  "/home/QMAP\nTerminal=false\nCategories=X-Progman-quillmap;\n");
    // The log keeps the commands as they were sent, with DOS paths, unlike the desktop entry.
    const std::string log = ReadHostFileAt(data + "/quillmap/progman.log");
    EXPECT_NE(log.find("done [CreateGroup(Quillmap,windowsa.grp)]\n"), std::string::npos);
    EXPECT_NE(log.find("done [AddItem(C:\\QMAP\\QMAP.EXE 64000 200,Quillmap,,0)]\n"), std::string::npos);
}
