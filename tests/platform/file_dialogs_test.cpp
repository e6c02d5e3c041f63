// Open and Save As: the filter list, the default extension, the OFN_ checks with their own
// questions, Cancel, a path that does not fit the caller's buffer, names beyond Latin-1.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/dialog.h"
#include "platform/kernel.h"
#include "platform/testing.h"

namespace {

// Each entry is a description and its patterns, both ended by a NUL. The last pair ends in an
// explicit NUL, and the literal's own terminator after it forms the empty string that closes the
// list, so these four pairs give four filters.
constexpr char kFilter[] = "Drawing File (*.QM1)\0*.QM1\0Symbol File (*.SYM)\0*.SYM\0"
                           "MURF Drawing File (*.DWG)\0*.DWG\0All Files (*.*)\0*.*\0";

// A fresh folder holding one drawing, "plan.qm1".
struct Folder {
    Folder()
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id keep test programs that run side by side out of each
        // other's folder. An id can come round again, so the next step clears what an earlier run
        // may have left under the same name.
        dir = std::filesystem::temp_directory_path() /
              ("qmap-file-dialogs-" + std::string(test->name()) + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before the test body starts.
        std::ofstream(dir / "plan.qm1") << "x";
    }
    ~Folder() { std::filesystem::remove_all(dir); }
    // An empty name gives the folder with a separator at its end, which the length arithmetic of
    // the buffer test relies on.
    std::string Path(const char* name) const { return (dir / name).string(); }
    std::filesystem::path dir;
};

// The buffer works both ways: its text on entry is the proposed name, and a successful call
// overwrites it with the chosen path. The record holds bare pointers, so the buffer must outlive
// every call made with it.
OPENFILENAME Record(char* buffer, DWORD size, DWORD flags)
{
    OPENFILENAME record;
    record.lpstrFilter = kFilter;
    record.nFilterIndex = 1;
    record.lpstrFile = buffer;
    record.nMaxFile = size;
    record.Flags = flags;
    return record;
}

}  // namespace

TEST(FileDialogs, OpenShowsTheFiltersAndAnswersTheChosenPath)
{
    Folder folder;
    char path[256] = "";
    OPENFILENAME record = Record(path, sizeof path, OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST);
    const std::string initial = folder.dir.string();
    // The record keeps only this pointer, so the string has a name of its own and lives past the
    // call.
    record.lpstrInitialDir = initial.c_str();
    ScriptedUser user;
    // The answer has to be scripted before the call, because the dialog is modal and
    // GetOpenFileName returns only once it is answered.
    user.ExpectOpenFile(folder.Path("plan.qm1"));
    ASSERT_TRUE(GetOpenFileName(&record));
    EXPECT_EQ(std::string(path), folder.Path("plan.qm1"));
    // Both offsets are indexes into the returned path, the extension's being past the dot. For
    // "/tmp/plan.qm1" they would be 5 and 10.
    EXPECT_EQ(std::string(path + record.nFileOffset), "plan.qm1");
    EXPECT_EQ(std::string(path + record.nFileExtension), "qm1");
    EXPECT_EQ(record.nFilterIndex, 1u);
    ASSERT_EQ(user.Seen().size(), 1u);
    const SeenModal& seen = user.Seen()[0];
    EXPECT_EQ(seen.kind, SeenKind::OpenFile);
    ASSERT_EQ(seen.filters.size(), 4u);
    EXPECT_EQ(seen.filters[0], "Drawing File (*.QM1)");
    EXPECT_EQ(seen.filters[3], "All Files (*.*)");
    // nFilterIndex counts from one, so the index 1 set by Record selects filters[0].
    EXPECT_EQ(seen.selectedFilter, seen.filters[0]);
    EXPECT_EQ(seen.directory, folder.dir.string());
}

TEST(FileDialogs, AChosenPathWithAccentsOpensTheHostFile)
{
    // The host names are UTF-8; the program gets the path in Latin-1 and opens it with it.
    Folder folder;
    const std::filesystem::path accented = folder.dir / "M\xC3\xBCller";
    std::filesystem::create_directories(accented);
    std::ofstream(accented / "caf\xC3\xA9.qm1") << "drawing";
    char path[256] = "";
    OPENFILENAME record = Record(path, sizeof path, OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST);
    ScriptedUser user;
    user.ExpectOpenFile((accented / "caf\xC3\xA9.qm1").string());
    ASSERT_TRUE(GetOpenFileName(&record));
    // Each accented letter shrinks from two UTF-8 bytes to one Latin-1 byte, C3 BC to FC and C3 A9
    // to E9, so the answer is two bytes shorter than the host path.
    EXPECT_EQ(std::string(path), folder.Path("M\xFCller/caf\xE9.qm1"));
    // No host file has these one-byte names, so the open succeeds only if the path is turned back
    // into UTF-8.
    const HFILE file = _lopen(path, OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    char bytes[8] = {};
    EXPECT_EQ(_lread(file, bytes, 7), 7u);
    EXPECT_STREQ(bytes, "drawing");
    _lclose(file);
    // Host paths the platform hands out (UTF-8) keep working as they are.
    const std::string host = (accented / "caf\xC3\xA9.qm1").string();
    const HFILE again = _lopen(host.c_str(), OF_READ);
    EXPECT_NE(again, HFILE_ERROR);
    _lclose(again);
    // And a Latin-1 name under a UTF-8 folder, as a program appends its own name to one.
    const std::string mixed = accented.string() + "\\Caf\xE9.QM1";
    const HFILE third = _lopen(mixed.c_str(), OF_READ);
    EXPECT_NE(third, HFILE_ERROR);
    _lclose(third);
}

TEST(FileDialogs, SaveAddsTheDefaultExtensionToTheProposedName)
{
    Folder folder;
    char path[256] = "UNTITLED";
    OPENFILENAME record = Record(path, sizeof path, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST
                                                        | OFN_NOTESTFILECREATE);
    record.lpstrDefExt = "QM1";
    ScriptedUser user;
    // The user's answer has no extension, so the dot and lpstrDefExt are appended in the case the
    // program gave them.
    user.ExpectSaveFile(folder.Path("UNTITLED"));
    ASSERT_TRUE(GetSaveFileName(&record));
    EXPECT_EQ(std::string(path), folder.Path("UNTITLED.QM1"));
    EXPECT_EQ(user.Seen()[0].proposedName, "UNTITLED");
}

TEST(FileDialogs, OverwriteAndMissingFileAskAndGoBackToTheDialog)
{
    Folder folder;
    char path[256] = "";
    OPENFILENAME save = Record(path, sizeof path, OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST);
    save.lpstrDefExt = "QM1";
    ScriptedUser user;
    const std::string existing = folder.Path("plan.qm1");
    user.ExpectSaveFile(existing);
    // Expectations are used up in the order they are scripted. Answering No must bring the dialog
    // back, which is why a second save answer follows, and only Yes lets the call finish.
    user.ExpectMessageBox(existing + " already exists.\nDo you want to replace it?", "Save As",
                          MB_YESNO | MB_ICONEXCLAMATION, IDNO);
    user.ExpectSaveFile(existing);
    user.ExpectMessageBox(existing + " already exists.\nDo you want to replace it?", "Save As",
                          MB_YESNO | MB_ICONEXCLAMATION, IDYES);
    ASSERT_TRUE(GetSaveFileName(&save));
    // The name already has an extension, so the default one is not added a second time.
    EXPECT_EQ(std::string(path), existing);

    OPENFILENAME open = Record(path, sizeof path, OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST);
    const std::string missing = folder.Path("gone.qm1");
    user.ExpectOpenFile(missing);
    user.ExpectMessageBox(missing + "\nThe file does not exist.\nCheck the name and try again.", "Open",
                          MB_OK | MB_ICONEXCLAMATION, IDOK);
    user.ExpectOpenFileCancel();
    // After the message the dialog returns and is cancelled. FALSE with an extended error of 0 is
    // how a caller tells a cancel from a failure.
    EXPECT_FALSE(GetOpenFileName(&open));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(user.Pending(), 0);
}

TEST(FileDialogs, CancelChangesNothing)
{
    Folder folder;
    char path[12] = "keep";
    OPENFILENAME record = Record(path, sizeof path, OFN_FILEMUSTEXIST);
    ScriptedUser user;
    user.ExpectOpenFileCancel();
    EXPECT_FALSE(GetOpenFileName(&record));
    EXPECT_STREQ(path, "keep");
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    // A size that cannot be the record's must be refused with an error code. No dialog answer is
    // scripted for this call, since none should be shown.
    record.lStructSize = 3;
    EXPECT_FALSE(GetOpenFileName(&record));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
}

TEST(FileDialogs, APathTooLongForTheBufferIsRefusedAndTheChoiceStaysOpen)
{
    Folder folder;
    // 255 bytes fit a 256-byte buffer; one more does not.
    const std::string fits = folder.Path("") + std::string(255 - folder.Path("").size() - 4, 'f') + ".QM1";
    const std::string tooLong = folder.Path("") + std::string(256 - folder.Path("").size() - 4, 'l') + ".QM1";
    char path[256] = "UNTITLED";
    OPENFILENAME record = Record(path, sizeof path, OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST);
    record.lpstrDefExt = "QM1";
    ScriptedUser user;
    user.ExpectSaveFile(tooLong);
    user.ExpectMessageBox("The path is too long.", "Save As", MB_OK | MB_ICONEXCLAMATION, IDOK);
    user.ExpectSaveFile(fits);
    ASSERT_TRUE(GetSaveFileName(&record));
    EXPECT_EQ(std::string(path), fits);
    ASSERT_EQ(user.Seen().size(), 3u);
    // Entry 0 is the first dialog, 1 the message and 2 the dialog shown again. It proposes the
    // refused name rather than "UNTITLED", so the user can shorten what was typed.
    EXPECT_EQ(user.Seen()[2].proposedName, std::filesystem::path(tooLong).filename().string());

    // This file does not exist either, yet the length message is the one expected, so the length
    // is checked before existence.
    user.ExpectOpenFile(tooLong);
    user.ExpectMessageBox("The path is too long.", "Open", MB_OK | MB_ICONEXCLAMATION, IDOK);
    user.ExpectOpenFileCancel();
    OPENFILENAME open = Record(path, sizeof path, OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST);
    EXPECT_FALSE(GetOpenFileName(&open));
    // Neither the refused choice nor the cancel may touch the buffer, which still holds the path
    // saved above.
    EXPECT_EQ(std::string(path), fits);
    EXPECT_EQ(user.Pending(), 0);
}

TEST(FileDialogs, NamesBeyondLatin1OpenAndSaveAndProposeThemselves)
{
    Folder folder;
    struct Case {
        const char* what;
        std::string folderName;
        std::string fileName;
    };
    // The last file name is a trap: its two accented characters would be C3 A9 in Latin-1, and
    // those bytes also read as UTF-8 for a single different character. A plain Latin-1 answer
    // would therefore be ambiguous.
    const Case cases[] = {
        {"Greek", "\xCE\xA3\xCF\x87\xCE\xAD\xCE\xB4\xCE\xB9\xCE\xB1", "\xCE\xBA\xCE\xAC\xCF\x84\xCE\xBF\xCF\x88\xCE\xB7.qm1"},
        {"CJK", "\xE5\x9B\xB3\xE9\x9D\xA2", "\xE5\xB9\xB3\xE9\x9D\xA2\xE5\x9B\xB3.qm1"},
        {"emoji", "\xF0\x9F\x93\x90 plans", "\xF0\x9F\x8F\xA0.qm1"},
        {"Latin-1 beside Greek", "Caf\xC3\xA9 \xCE\xB1", "\xC3\x83\xC2\xA9.qm1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path dir = folder.dir / c.folderName;
        std::filesystem::create_directories(dir);
        const std::string host = (dir / c.fileName).string();
        std::ofstream(host) << "drawing";

        char path[256] = "";
        OPENFILENAME open = Record(path, sizeof path, OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST);
        // A new user for each case restarts the list of seen dialogs, so the indexes used below
        // hold in every round.
        ScriptedUser user;
        user.ExpectOpenFile(host);
        ASSERT_TRUE(GetOpenFileName(&open));
        // A question mark is the usual substitute for a character that cannot be converted, and
        // with it the real name would be lost.
        EXPECT_EQ(std::string(path).find('?'), std::string::npos) << path;
        const HFILE file = _lopen(path, OF_READ);
        ASSERT_NE(file, HFILE_ERROR) << path;
        char bytes[8] = {};
        EXPECT_EQ(_lread(file, bytes, 7), 7u);
        EXPECT_STREQ(bytes, "drawing");
        _lclose(file);

        // The chosen path proposed again shows the host's name, and a new file saved beside it
        // lands in the same folder under the name the user gave.
        const std::string saved = (dir / ("\xCF\x89 " + c.fileName)).string();
        OPENFILENAME save = Record(path, sizeof path, OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST);
        user.ExpectSaveFile(saved);
        ASSERT_TRUE(GetSaveFileName(&save));
        // Entry 0 was the Open dialog. The Save dialog gets its folder and name from the path
        // still in the buffer, as the record names no initial folder here.
        EXPECT_EQ(user.Seen()[1].proposedName, c.fileName);
        EXPECT_EQ(user.Seen()[1].directory, dir.string());
        const HFILE created = BeginFileReplacement(path);
        ASSERT_NE(created, HFILE_ERROR) << path;
        EXPECT_EQ(_lwrite(created, "new", 3), 3u);
        ASSERT_TRUE(CommitFileReplacement(created));
        // Reading through the host's own name proves that the program's form of the path led to
        // exactly the file the user chose.
        std::ifstream in(saved);
        std::string text;
        in >> text;
        EXPECT_EQ(text, "new");
    }
}

TEST(FileDialogs, FilterPatternsAreAddedWhereTheDescriptionLacksThem)
{
    Folder folder;
    char path[256] = "";
    OPENFILENAME record = Record(path, sizeof path, 0);
    record.lpstrFilter = "Drawings\0*.QM1;*.SYM\0\0";
    ScriptedUser user;
    user.ExpectOpenFileCancel();
    EXPECT_FALSE(GetOpenFileName(&record));
    ASSERT_EQ(user.Seen().size(), 1u);
    ASSERT_EQ(user.Seen()[0].filters.size(), 1u);
    // The semicolons between patterns become spaces inside the brackets. Descriptions that already
    // show their pattern stay unchanged, as the first test checks.
    EXPECT_EQ(user.Seen()[0].filters[0], "Drawings (*.QM1 *.SYM)");
}
