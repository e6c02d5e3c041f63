// The commands a script names: the pre-run command after 600 ms, the document button, the
// command run at the end; and the start dialog's folder checks.
#include <chrono>
#include <thread>

#include "tests/setup/setup_fixture.h"

namespace {

bool AppearsSoon(const std::string& path)
{
    for (int attempt = 0; attempt < 500 && !std::filesystem::exists(path); ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return std::filesystem::exists(path);
}

}  // namespace

TEST_F(SetupRun, PreRunDocumentAndFinalCommandsRunWithoutAShell)
{
    Write("disk1/setup.inf", "[Title]\ndoccmd=touch " + Path("doc;shown") +
                                 "\n[postinstall]\nprerun=touch " + Path("pre$(ran)") +
                                 "\nrun=touch RAN\n[unpacked]\nfile1=A\n");
    Write("disk1/A", "a");
    bool preRanFirst = false;
    user.ExpectDialog("StartDlg")
        .Inspect([&](HWND) {
            // The dialog waits for the user; the pre-run command comes 600 ms after the start.
            const auto start = std::chrono::steady_clock::now();
            MSG msg;
            while (!std::filesystem::exists(Path("pre$(ran)")) &&
                   std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
                if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
                    DispatchMessage(&msg);
            preRanFirst = std::filesystem::exists(Path("pre$(ran)"));
        })
        .Click(102)
        .Type(108, Path("disk1"))
        .Type(110, Path("dest"))
        .Click(IDOK);
    user.ExpectMessageBox("Add programs to Windows Program Manager?", caption, MB_YESNO | MB_ICONQUESTION, IDNO);
    RunSetup();
    EXPECT_TRUE(preRanFirst);
    EXPECT_TRUE(AppearsSoon(Path("doc;shown")));
    EXPECT_TRUE(AppearsSoon(Path("dest/RAN")));   // in the destination, in place of the last message
}

TEST_F(SetupRun, AMissingSourceOrAnUncreatableDestinationKeepsTheDialog)
{
    Write("disk1/setup.inf", "[unpacked]\nfile1=A\n");
    Write("disk1/A", "a");
    user.ExpectDialog("StartDlg").Type(108, Path("nowhere")).Type(110, Path("dest")).Click(IDOK);
    user.ExpectMessageBox("Directory does not exist!", Path("nowhere"), MB_OK | MB_ICONSTOP, IDOK);
    user.ExpectDialog("StartDlg").Type(108, Path("disk1")).Type(110, Path("two/levels")).Click(IDOK);
    user.ExpectMessageBox("Could not create directory!", Path("two/levels"), MB_OK | MB_ICONSTOP, IDOK);
    user.ExpectDialog("StartDlg").Click(IDCANCEL);
    ExpectIncomplete();
    RunSetup();
    EXPECT_FALSE(Exists("two"));
}
