// Whole installer runs: disks confirmed, files copied with their checks, the messages in order,
// and what ends up on the disk.
#include <chrono>
#include <thread>

#include <sys/stat.h>

#include "platform/kernel.h"
#include "setup/install_state.h"
#include "tests/setup/setup_fixture.h"

namespace {

// Runs the whole installer against a temporary folder tree and compares the messages, the copied
// files and the byte counters with what the script asks for. A test writes setup.inf and the files
// it names, queues the user's answers in the order the questions come, and then calls RunSetup,
// which returns when the installer is done; the answers must therefore be queued first. What
// exists only during a run, such as window texts and progress counters, is read from callbacks in
// those answers or from a timer. Programs that setup starts run on their own, so their traces are
// polled for about five seconds at most.
bool AppearsSoon(const std::string& path)
{
    // The file is looked for before each sleep, so one that is already there costs no wait; 500
    // sleeps of 10 ms make the limit.
    for (int attempt = 0; attempt < 500 && !std::filesystem::exists(path); ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // After the last sleep the loop stops on the count without looking again, so this look catches
    // a file that came during that sleep.
    return std::filesystem::exists(path);
}

}  // namespace

TEST_F(SetupRun, OneDiskWithoutDiskCountInstallsAndShowsTheCaption)
{
    // ExpectEnd uses this member as the title of the closing messages, so it has to match the name
    // given in the script below.
    caption = "Quillmap Setup";
    Write("disk1/setup.inf", "[Title]\nname=Quillmap Setup\n[unpacked]\nfile1=QMAP.EXE\nfile2=qmap.hlp\n");
    Write("disk1/QMAP.EXE", std::string(5000, 'x'));
    Write("disk1/qmap.hlp", "help");
    std::string shownCaption;
    user.ExpectDialog("StartDlg")
        .Inspect([&](HWND) {
            // The caption is read while the start dialog is up, when the main window already
            // exists.
            char text[80];
            GetWindowText(Handles().mainWindow, text, sizeof text);
            shownCaption = text;
        })
        .Type(108, Path("disk1"))
        .Type(110, Path("dest"))
        .Click(IDOK);
    ExpectEnd();
    EXPECT_EQ(RunSetup(), 0);
    EXPECT_EQ(shownCaption, "Quillmap Setup");
    EXPECT_EQ(Read("dest/QMAP.EXE"), std::string(5000, 'x'));
    EXPECT_EQ(Read("dest/qmap.hlp"), "help");
}

TEST_F(SetupRun, MarkedEntriesGoToTheWindowsAndSystemDirectoriesAndShowWithTheirMark)
{
    // The mark chooses the folder and is not part of the file's name: ~QMAP.INI becomes QMAP.INI
    // in the Windows directory, #QMAPDRV.DLL becomes QMAPDRV.DLL in its system folder.
    Write("disk1/setup.inf", "[unpacked]\nfile1=~QMAP.INI\nfile2=#QMAPDRV.DLL\n");
    Write("disk1/QMAP.INI", "[qmap]\n");
    Write("disk1/QMAPDRV.DLL", "driver");
    std::string field;
    Start(Path("disk1"), Path("dest"));
    // Only the final message is queued by name, so the Program Manager question before it lands
    // here. By then the copying is over and field 104 still shows the last entry, mark included.
    // IDNO declines the question.
    user.AnswerOtherMessageBoxes([&](const SeenModal&) {
        char text[80];
        GetDlgItemText(Handles().mainWindow, 104, text, sizeof text);
        field = text;
        return IDNO;
    });
    user.ExpectMessageBox("Installation Complete!", caption, MB_OK | MB_ICONINFORMATION, IDOK);
    RunSetup();
    EXPECT_EQ(ReadHostFileAt(WindowsDir() + "/QMAP.INI"), "[qmap]\n");
    EXPECT_EQ(ReadHostFileAt(WindowsDir() + "/system/QMAPDRV.DLL"), "driver");
    EXPECT_EQ(field, "#QMAPDRV.DLL");
    EXPECT_FALSE(Exists("dest/QMAP.INI"));
}

TEST_F(SetupRun, ASecondDiskWithoutItsNumberIsRefusedAndTheThirdIsAskedForByNumber)
{
    Write("disk1/setup.inf", "[Title]\nnDisks=3\n[unpacked]\nfile1=ONE\n");
    Write("disk1/ONE", "1");
    // No Disk key here: the first disk may go without one, but a later disk has to carry the
    // number asked for.
    Write("disk2/setup.inf", "[unpacked]\nfile1=TWO\n");
    Write("disk2/TWO", "2");
    Write("disk2b/setup.inf", "[Title]\nDisk=2\n[unpacked]\nfile1=TWO\n");
    Write("disk2b/TWO", "2");
    Write("disk3/setup.inf", "[Title]\nDisk=3\n[unpacked]\nfile1=THREE\n");
    Write("disk3/THREE", "3");
    Start(Path("disk1"), Path("dest"));
    std::string prompt2, prompt3;
    user.ExpectDialog("DISK").ReadText(101, &prompt2).Type(108, Path("disk2")).Click(IDOK);
    user.ExpectMessageBox("Incorrect disk!", caption, MB_OK | MB_ICONSTOP, IDOK);
    // After the refusal the same disk is asked for again; disk2b holds the same file but says
    // Disk=2, and so is accepted.
    user.ExpectDialog("DISK").Type(108, Path("disk2b")).Click(IDOK);
    user.ExpectDialog("DISK").ReadText(101, &prompt3).Type(108, Path("disk3")).Click(IDOK);
    ExpectEnd();
    RunSetup();
    EXPECT_EQ(prompt2, "&Insert disk 2 in drive:");
    EXPECT_EQ(prompt3, "&Insert disk 3 in drive:");
    // Each file holds its disk's digit, so "123" shows that all three disks were copied.
    EXPECT_EQ(Read("dest/ONE") + Read("dest/TWO") + Read("dest/THREE"), "123");
}

TEST_F(SetupRun, DecliningAnOverwriteKeepsTheFileAndLeavesTheGaugeShort)
{
    Write("disk1/setup.inf", "[unpacked]\nfile1=A\nfile2=B\n");
    Write("disk1/A", std::string(300, 'a'));
    Write("disk1/B", std::string(300, 'b'));
    Write("dest/B", "old");
    DWORD done = 0, total = 0;
    Start(Path("disk1"), Path("dest"));
    // The message joins the folder as it was typed and the file name with a backslash, hence the
    // mixed separators.
    user.ExpectMessageBox("File " + Path("dest") + "\\B exists - Overwrite it?", caption, MB_YESNO, IDNO);
    user.AnswerOtherMessageBoxes([&](const SeenModal&) {
        // The counters are sampled at the Program Manager question, after the copying but before
        // the run ends.
        done = Install().BytesDone;
        total = Install().BytesTotal;
        return IDNO;
    });
    user.ExpectMessageBox("Installation Complete!", caption, MB_OK | MB_ICONINFORMATION, IDOK);
    RunSetup();
    EXPECT_EQ(Read("dest/B"), "old");
    EXPECT_EQ(Read("dest/A"), std::string(300, 'a'));
    // A adds its 300 bytes; the declined B adds none but stays in the total, so the gauge stops at
    // 300 of 600.
    EXPECT_EQ(done, 300u);
    EXPECT_EQ(total, 600u);
}

TEST_F(SetupRun, ADiskWhoseFilesAreAllMissingOrEmptyEndsIncomplete)
{
    // A missing file and one of zero length both count as nothing to install, so no entry is left
    // to copy.
    Write("disk1/setup.inf", "[unpacked]\nfile1=GONE\nfile2=EMPTY\n");
    Write("disk1/EMPTY", "");
    Start(Path("disk1"), Path("dest"));
    // With nothing to copy the box names the disk's folder, not a file, and offers only OK; the
    // run then ends as incomplete.
    user.ExpectMessageBox("Cannot find file(s) to install!", Path("disk1") + "\\", MB_OK | MB_ICONSTOP, IDOK);
    ExpectIncomplete();
    RunSetup();
    EXPECT_FALSE(Exists("dest/EMPTY"));
}

TEST_F(SetupRun, AMissingFileAmongOthersIsSkippedWithOkAndEndsTheRunWithCancel)
{
    Write("disk1/setup.inf", "[unpacked]\nfile1=A\nfile2=GONE\nfile3=C\n");
    Write("disk1/A", "a");
    Write("disk1/C", "c");
    Start(Path("disk1"), Path("dest"));
    // When other files remain, the box names the missing one and offers Cancel too. OK passes over
    // GONE alone, and C, listed after it, is still copied.
    user.ExpectMessageBox("Cannot find file(s) to install!", Path("disk1") + "\\GONE",
                          MB_OKCANCEL | MB_ICONEXCLAMATION, IDOK);
    ExpectEnd();
    RunSetup();
    EXPECT_EQ(Read("dest/C"), "c");
}

// A destination that is the source folder, typed as ".\", as "." or with a trailing backslash.
TEST_F(SetupRun, DestinationEqualToTheSourceAsksAndYesCopiesNothingButFinishes)
{
    Write("disk1/setup.inf", "[unpacked]\nfile1=A\n[ini]\napp1=qmap\nvar1=installed\nset1=yes\n");
    Write("disk1/A", "a");
    // The first two spellings are relative and resolve against the current folder, which SetUp
    // made disk1; the third is the full path with a backslash added.
    for (const std::string& destination : {std::string(".\\"), std::string("."), Path("disk1") + "\\"}) {
        SCOPED_TRACE(destination);
        // Each pass has a scripted user of its own, so the answers queued for one spelling stay
        // apart from those for the next.
        ScriptedUser run;
        run.ExpectDialog("StartDlg").Type(108, Path("disk1")).Type(110, destination).Click(IDOK);
        run.ExpectMessageBox("Source and destination are the same! - Continue?", Path("disk1") + "\\",
                             MB_YESNO | MB_ICONSTOP, IDNO);
        // No brings the start dialog back with its fields kept: OK without typing anything leads
        // to the same question.
        run.ExpectDialog("StartDlg").Click(IDOK);
        run.ExpectMessageBox("Source and destination are the same! - Continue?", Path("disk1") + "\\",
                             MB_YESNO | MB_ICONSTOP, IDYES);
        run.ExpectMessageBox("Add programs to Windows Program Manager?", caption, MB_YESNO | MB_ICONQUESTION, IDNO);
        run.ExpectMessageBox("Installation Complete!", caption, MB_OK | MB_ICONINFORMATION, IDOK);
        RunSetup();
    }
    // The [ini] entry has no file1 key, so it goes to the profile that GetProfileString reads,
    // even though no file was copied.
    char value[16];
    GetProfileString("qmap", "installed", "", value, sizeof value);
    EXPECT_STREQ(value, "yes");
}

TEST_F(SetupRun, TooLittleSpaceWarnsRetryKeepsTheDialogAndTheCheckRunsAgain)
{
    Write("disk1/setup.inf", "[destination]\nsize=900\n[unpacked]\nfile1=A\n");
    Write("disk1/A", "a");
    // This reports 614400 bytes free. The warning shows that size=900 is not taken as bytes, since
    // 900 bytes would fit.
    kernel_testing::ReportFreeDiskBytes(600 * 1024);
    Start(Path("disk1"), Path("dest"));
    user.ExpectMessageBox("Insufficient disk space on destination drive!", Path("dest"),
                          MB_RETRYCANCEL | MB_ICONEXCLAMATION, IDRETRY);
    // Retry returns to the dialog with the folders still filled in, and confirming it runs the
    // space check a second time.
    user.ExpectDialog("StartDlg").Click(IDOK);
    user.ExpectMessageBox("Insufficient disk space on destination drive!", Path("dest"),
                          MB_RETRYCANCEL | MB_ICONEXCLAMATION, IDCANCEL);
    ExpectIncomplete();
    RunSetup();
    // The refused run leaves no destination folder behind.
    EXPECT_FALSE(Exists("dest"));
}

TEST_F(SetupRun, APackedDiskWithoutCommandRunsItsArchiveInTheDestinationAndDeletesTheCopy)
{
    Write("disk1/setup.inf", "[unpack]\nunpack=QMAP.ARC\n[packed]\nfile1=QMAP.ARC\n");
    // The archive is a shell script that writes to a relative name, so the place where UNPACKED
    // turns up tells which folder it ran in.
    Write("disk1/QMAP.ARC", "#!/bin/sh\necho unpacked > UNPACKED\n");
    // Write makes an ordinary file; without the execute bit the archive could not be started as a
    // program.
    chmod(Path("disk1/QMAP.ARC").c_str(), 0755);
    Start(Path("disk1"), Path("dest"));
    user.AnswerOtherMessageBoxes([&](const SeenModal&) {
        // Waiting inside the callback holds the installer at its question until the archive has
        // done its work, before the copy's removal is checked.
        EXPECT_TRUE(AppearsSoon(Path("dest/UNPACKED")));   // it ran in the destination
        return IDNO;
    });
    user.ExpectMessageBox("Installation Complete!", caption, MB_OK | MB_ICONINFORMATION, IDOK);
    RunSetup();
    EXPECT_FALSE(Exists("dest/QMAP.ARC"));
}

TEST_F(SetupRun, NoToProgramManagerStillWritesTheProfileEntries)
{
    // Entry 1 names qmap.ini and goes there; entry 2 names no file and goes to the common profile.
    // Entry 3 has no var3, which ends the list, so entry 4 is not reached although it is complete.
    Write("disk1/setup.inf",
          "[unpacked]\nfile1=A\n[ini]\napp1=qmap\nvar1=path\nset1=C:\\QMAP\nfile1=qmap.ini\n"
          "app2=qmap\nvar2=shown\nset2=\napp3=qmap\nset3=not written\napp4=late\nvar4=late\n");
    Write("disk1/A", "a");
    Start(Path("disk1"), Path("dest"));
    ExpectEnd(IDNO);
    RunSetup();
    EXPECT_EQ(ReadHostFileAt(WindowsDir() + "/QMAP.INI"), "[qmap]\npath=C:\\QMAP\n");
    // The buffer starts as "unset" and the default is "missing", so an empty result can only mean
    // that the key was found with an empty value.
    char value[16] = "unset";
    GetProfileString("qmap", "shown", "missing", value, sizeof value);
    EXPECT_STREQ(value, "");   // an empty value is written as a key
    GetProfileString("late", "late", "missing", value, sizeof value);
    EXPECT_STREQ(value, "missing");   // the list ended at the entry without var
    // Declining the question leaves the desktop menu alone: not even its folder is made.
    EXPECT_FALSE(std::filesystem::exists(root + "/home/data/applications"));
}

TEST_F(SetupRun, StartDialogWithoutDocumentCommandHidesItsButton)
{
    Write("disk1/setup.inf", "[unpacked]\nfile1=A\n");
    bool shown = true;
    std::string source;
    // Field 108 is read before anything is typed, so it shows the source folder that setup itself
    // proposes.
    user.ExpectDialog("StartDlg").ReadText(108, &source).Inspect([&](HWND dialog) {
        shown = IsWindowVisible(GetDlgItem(dialog, 102)) != 0;
    }).Click(IDCANCEL);
    ExpectIncomplete();
    RunSetup();
    EXPECT_FALSE(shown);
    EXPECT_EQ(source, "A:\\");   // the folder setup started in is drive A:
}

TEST_F(SetupRun, ClosingTheWindowMidCopyCancelsAndLeavesNoCutFile)
{
    Write("disk1/setup.inf", "[unpacked]\nfile1=BIG\n");
    // A file of 1048576 bytes gives the 1 ms timer a chance to fire between the first piece and
    // the last.
    Write("disk1/BIG", std::string(1 << 20, 'b'));
    Write("dest/BIG", "previous");
    Start(Path("disk1"), Path("dest"));
    user.ExpectMessageBox("File " + Path("dest") + "\\BIG exists - Overwrite it?", caption, MB_YESNO, IDYES);
    ExpectIncomplete();
    // The user closes the window once a part of the file has been copied. Cancel has the
    // keyboard meanwhile, so that Space would do as much.
    static bool cancelFocused;
    // The timer procedure is a plain function pointer, so the lambda cannot capture and reports
    // through a static, which is reset here in case the test runs again in the same process.
    cancelFocused = false;
    SetTimer(nullptr, 0, 1, [](HWND, UINT, UINT timer, DWORD) {
        // Acts only strictly between the first byte and the last; a tick before or after the copy
        // does nothing and the timer goes on.
        if (Install().BytesDone > 0 && Install().BytesDone < Install().BytesTotal) {
            cancelFocused = GetFocus() == GetDlgItem(Handles().mainWindow, IDCANCEL);
            // The close is posted, not sent, so the installer meets it in its own message
            // handling, as it would a user's click.
            PostMessage(Handles().mainWindow, WM_CLOSE, 0, 0);
            KillTimer(nullptr, timer);
        }
    });
    RunSetup();
    EXPECT_TRUE(cancelFocused);
    EXPECT_EQ(Read("dest/BIG"), "previous");
    // One entry in the folder means that the partial copy is gone as well; the old BIG is all that
    // remains.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Path("dest")), {}), 1);
}

TEST_F(SetupRun, AWriteThatFailsPartWayKeepsTheOldFileAndReportsIt)
{
    Write("disk1/setup.inf", "[unpacked]\nfile1=BIG\nfile2=SMALL\n");
    Write("disk1/BIG", std::string(10000, 'b'));
    Write("disk1/SMALL", "s");
    Write("dest/BIG", "previous");
    Start(Path("disk1"), Path("dest"));
    user.ExpectMessageBox("File " + Path("dest") + "\\BIG exists - Overwrite it?", caption, MB_YESNO, IDYES);
    // OK goes on with the next entry, so SMALL is still installed after BIG has failed.
    user.ExpectMessageBox("Can't create file!", Path("dest") + "\\BIG", MB_OKCANCEL | MB_ICONEXCLAMATION, IDOK);
    ExpectEnd();
    // The second write is cut short, so part of the 10000 bytes has already been written when the
    // copy fails.
    kernel_testing::FaultWriteAt(2, kernel_testing::TransferFault::Short);
    RunSetup();
    EXPECT_EQ(Read("dest/BIG"), "previous");
    EXPECT_EQ(Read("dest/SMALL"), "s");
    // The folder holds just BIG and SMALL, with nothing left over from the failed copy.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Path("dest")), {}), 2);
}

TEST_F(SetupRun, EntriesLeavingTheirFoldersAreRefusedByNameAndTheOthersInstalled)
{
    std::filesystem::create_directories(Path("dest"));
    // The link sits in the destination and points outside it, so LINK\X looks harmless as a name
    // and leaves the folder only when the link is followed.
    std::filesystem::create_directory_symlink(Path("outside"), Path("dest/LINK"));
    std::filesystem::create_directories(Path("outside"));
    Write("disk1/setup.inf", "[unpacked]\nfile1=..\\ESCAPE\nfile2=LINK\\X\nfile3=C:\\X\nfile4=GOOD\n"
                             "[ini]\napp1=a\nvar1=b\nset1=c\nfile1=" + Path("outside/evil.ini") + "\n");
    // This file lies one level above disk1, where ..\ESCAPE leads, so the entry is not refused
    // merely because its source is missing.
    Write("ESCAPE", "e");
    Write("disk1/LINK/X", "x");
    Write("disk1/GOOD", "g");
    const auto refused = [&](const std::string& entry) {
        return "The entry " + entry + " would write outside the installation folders; it is skipped.";
    };
    Start(Path("disk1"), Path("dest"));
    user.ExpectMessageBox(refused("file1=..\\ESCAPE"), caption, MB_OK | MB_ICONEXCLAMATION, IDOK);
    user.ExpectMessageBox(refused("file3=C:\\X"), caption, MB_OK | MB_ICONEXCLAMATION, IDOK);
    // The names are checked first, which refuses file1 and file3; the link is found later, so this
    // box comes third and shows the bare name without its key.
    user.ExpectMessageBox(refused("LINK\\X"), caption, MB_OK | MB_ICONEXCLAMATION, IDOK);
    user.ExpectMessageBox("Add programs to Windows Program Manager?", caption, MB_YESNO | MB_ICONQUESTION, IDNO);
    std::string upperCased = "file1=" + Path("outside/evil.ini");
    // The message shows the file name in upper case but the key as written, so the six characters
    // of "file1=" are cut off before the conversion and put back below.
    for (char& c : upperCased.replace(0, 6, ""))
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The [ini] entries are handled after the Program Manager question, so this refusal comes
    // after it.
    user.ExpectMessageBox(refused("file1=" + upperCased), caption, MB_OK | MB_ICONEXCLAMATION, IDOK);
    user.ExpectMessageBox("Installation Complete!", caption, MB_OK | MB_ICONINFORMATION, IDOK);
    RunSetup();
    EXPECT_EQ(Read("dest/GOOD"), "g");
    // Neither X, by way of the link, nor evil.ini reached the folder.
    EXPECT_TRUE(std::filesystem::is_empty(Path("outside")));
}

TEST_F(SetupRun, HostFoldersLongerThanADosPathAreTakenWhole)
{
    // Each folder name alone has 95 characters, before the temporary folder's path is put in
    // front.
    const std::string source = "disk-" + std::string(90, 's'), destination = "dest-" + std::string(90, 'd');
    Write(source + "/setup.inf", "[unpacked]\nfile1=A\n");
    Write(source + "/A", "a");
    Start(Path(source), Path(destination));
    ExpectEnd();
    RunSetup();
    EXPECT_EQ(Read(destination + "/A"), "a");
}
