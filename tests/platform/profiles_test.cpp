// Profile strings: defaults, empty values, letter case, lists, truncation, private files,
// deletions and rewrites that keep what they do not change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/kernel.h"
#include "platform/testing_kernel.h"
#include "tests/platform/kernel_test_folder.h"

// Drives the profile string and integer calls against a WIN.INI written fresh for the test, then
// compares what comes back, or the whole file text, with exact expectations. SetUp points
// QMAP_WINDOWS_DIR at the test's own folder before any call under test, so bare file names resolve
// there. Reads mostly go through Get, which also checks the returned length, while the write tests
// read the raw file to show which lines survived. The fault switch is the one piece of state
// outside the folder, and TearDown clears it.
class Profiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The variable has to be set before the first profile call, or that call would look in
        // some other directory.
        setenv("QMAP_WINDOWS_DIR", windows.Path().c_str(), 1);
        // The odd lines are deliberate: blanks around sDecimal, a number with letters after it, an
        // empty value, and a closing comment that shows where added keys land.
        WriteHostFile(windows / "WIN.INI",
                      "; Windows settings\n"
                      "[windows]\n"
                      "device=PDF Printer,pdf,FILE:\n"
                      "\n"
                      "[Intl]\n"
                      "  sDecimal =  ,  \n"
                      "iDigits=2abc\n"
                      "sEmpty=\n"
                      "iNegative=-7\n"
                      "iWord=word\n"
                      "; the end\n");
    }
    // Runs even when an ASSERT ends a test early, so the fault armed by FailedWriteKeepsTheOldFile
    // cannot reach a later test.
    void TearDown() override { kernel_testing::ResetKernelFaults(); }

    // The size must lie between 1 and 256: the buffer has 256 bytes, and a size of 0 leaves it
    // unterminated, so strlen would run past its end.
    std::string Get(const char* section, const char* key, const char* fallback, int size = 256)
    {
        char buffer[256];
        // With the buffer full of 'Z', a missing terminator makes strlen disagree with the
        // returned length instead of passing by luck.
        std::memset(buffer, 'Z', sizeof buffer);
        const int length = GetProfileString(section, key, fallback, buffer, size);
        EXPECT_EQ(std::strlen(buffer), static_cast<std::size_t>(length));
        return std::string(buffer, static_cast<std::size_t>(length));
    }

    // The test framework builds a new fixture object per test, so changes made to WIN.INI by one
    // test are not seen by the next.
    TestFolder windows;
};

TEST_F(Profiles, StringsFromWinIni)
{
    struct Case {
        const char* section;
        const char* key;
        const char* fallback;
        const char* expected;
    };
    // Where the key exists the fallback differs from the stored value, so the answer shows which
    // of the two was used. A fallback loses its trailing blanks, and a null one reads as empty.
    constexpr Case cases[] = {
        {"intl", "sDecimal", ".", ","},             // blanks around keys and values trimmed
        {"INTL", "SDECIMAL", ".", ","},             // sections and keys ignore case
        {"intl", "sEmpty", "default", ""},          // an empty value is a value
        {"intl", "sMissing", "default  ", "default"},
        {"intl", "sMissing", nullptr, ""},
        {"nosection", "sDecimal", ".", "."},
        {"windows", "device", ",,,", "PDF Printer,pdf,FILE:"},
        {"Intl", "; the end", "x", "x"},            // comments are no keys
    };
    for (const Case& c : cases)
        EXPECT_EQ(Get(c.section, c.key, c.fallback), c.expected) << c.section << "/" << (c.key ? c.key : "");
}

TEST_F(Profiles, IntegersTakeTheLeadingDigits)
{
    EXPECT_EQ(GetProfileInt("intl", "iDigits", 3), 2);
    EXPECT_EQ(GetProfileInt("intl", "iMissing", 3), 3);
    // An empty value counts as missing here and gives the default, whereas the string call returns
    // it as empty. A value without digits, such as iWord, gives 0 and not the default.
    EXPECT_EQ(GetProfileInt("intl", "sEmpty", 3), 3);
    EXPECT_EQ(GetProfileInt("intl", "iNegative", 3), -7);
    EXPECT_EQ(GetProfileInt("intl", "iWord", 3), 0);
    EXPECT_EQ(GetProfileInt("Title", "Disk", -1), -1);
}

TEST_F(Profiles, ValuesAreCutToTheBufferAndTerminated)
{
    // A size of 4 leaves room for three characters and the zero, so "PDF Printer" becomes "PDF". A
    // size of 1 holds just the zero, and a size of 0 writes nothing.
    EXPECT_EQ(Get("windows", "device", "", 4), "PDF");
    EXPECT_EQ(Get("windows", "device", "", 1), "");
    char untouched = 'Z';
    EXPECT_EQ(GetProfileString("windows", "device", "", &untouched, 0), 0);
    EXPECT_EQ(untouched, 'Z');
}

TEST_F(Profiles, NullKeyListsKeysAndNullSectionListsSections)
{
    char buffer[256];
    int length = GetProfileString("intl", nullptr, "", buffer, sizeof buffer);
    // Five names with a zero after each make 9 + 8 + 7 + 10 + 6 = 40 characters. The literal's own
    // zero is the 41st byte, which the returned length leaves out.
    const char keys[] = "sDecimal\0iDigits\0sEmpty\0iNegative\0iWord\0";
    ASSERT_EQ(length, static_cast<int>(sizeof keys - 1));
    EXPECT_EQ(std::memcmp(buffer, keys, sizeof keys), 0);   // with the closing second zero

    length = GetProfileString(nullptr, nullptr, "", buffer, sizeof buffer);
    // Names come back in file order and in the file's spelling, "Intl" and not the "intl" used for
    // lookups.
    const char sections[] = "windows\0Intl\0";
    ASSERT_EQ(length, static_cast<int>(sizeof sections - 1));
    EXPECT_EQ(std::memcmp(buffer, sections, sizeof sections), 0);

    // Two of the 12 bytes are kept for the closing zeros, so 10 remain: "sDecimal" with its zero
    // takes 9 and the "i" of iDigits takes the last.
    length = GetProfileString("intl", nullptr, "", buffer, 12);   // cut short: still two zeros
    EXPECT_EQ(length, 10);
    EXPECT_EQ(std::memcmp(buffer, "sDecimal\0i\0\0", 12), 0);

    length = GetProfileString("none", nullptr, "", buffer, sizeof buffer);
    EXPECT_EQ(length, 0);
    // The buffer still began with "sD" from the previous call, so both zeros must have been
    // written by this one.
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(buffer[1], '\0');
}

TEST_F(Profiles, WritesKeepCommentsOrderAndOtherLines)
{
    // The replaced line takes the caller's spelling of the key and loses its blanks, while the
    // [Intl] header stays as it was. New keys go after the last key of their section, before a
    // trailing blank line or comment, and a new section follows a blank line at the end.
    ASSERT_TRUE(WriteProfileString("INTL", "SDECIMAL", "."));
    ASSERT_TRUE(WriteProfileString("intl", "iMeasure", "1"));
    ASSERT_TRUE(WriteProfileString("windows", "load", ""));
    ASSERT_TRUE(WriteProfileString("Quillmap", "Dir", "C:\\QMAP"));
    EXPECT_EQ(ReadHostFile(windows / "WIN.INI"),
              "; Windows settings\n"
              "[windows]\n"
              "device=PDF Printer,pdf,FILE:\n"
              "load=\n"
              "\n"
              "[Intl]\n"
              "SDECIMAL=.\n"
              "iDigits=2abc\n"
              "sEmpty=\n"
              "iNegative=-7\n"
              "iWord=word\n"
              "iMeasure=1\n"
              "; the end\n"
              "\n"
              "[Quillmap]\n"
              "Dir=C:\\QMAP\n");
    EXPECT_EQ(Get("windows", "load", "x"), "");
}

TEST_F(Profiles, DeletingKeysAndSections)
{
    // A null value deletes one key, and a null key deletes the whole section including its header.
    // Deleting what is absent counts as success.
    ASSERT_TRUE(WriteProfileString("intl", "iWord", nullptr));
    EXPECT_EQ(Get("intl", "iWord", "gone"), "gone");
    EXPECT_EQ(Get("intl", "iDigits", ""), "2abc");
    ASSERT_TRUE(WriteProfileString("Windows", nullptr, nullptr));
    EXPECT_EQ(Get("windows", "device", "gone"), "gone");
    EXPECT_EQ(ReadHostFile(windows / "WIN.INI").find("[windows]"), std::string::npos);
    EXPECT_TRUE(WriteProfileString("absent", nullptr, nullptr));   // nothing to delete
    EXPECT_TRUE(WriteProfileString("intl", "absent", nullptr));
}

TEST_F(Profiles, PrivateFilesByBareNameLiveInTheWindowsDirectory)
{
    ASSERT_TRUE(WritePrivateProfileString("Paths", "Symbols", "C:\\QMAP", "QMAP.INI"));
    EXPECT_EQ(ReadHostFile(windows / "QMAP.INI"), "[Paths]\nSymbols=C:\\QMAP\n");
    char buffer[64];
    // The file was written as QMAP.INI and is found as qmap.ini, so the file name ignores case
    // too. The answer 7 is the length of C:\QMAP.
    EXPECT_EQ(GetPrivateProfileString("paths", "symbols", "", buffer, sizeof buffer, "qmap.ini"), 7);
    EXPECT_STREQ(buffer, "C:\\QMAP");

    const std::string script = windows / "disk1/setup.inf";
    std::filesystem::create_directories(windows / "disk1");
    WriteHostFile(script, "[Title]\r\nname = Quillmap Setup\r\nnDisks=2\r\n");
    EXPECT_EQ(GetPrivateProfileInt("Title", "nDisks", 1, script.c_str()), 2);
    GetPrivateProfileString("Title", "name", "Setup", buffer, 80, script.c_str());
    EXPECT_STREQ(buffer, "Quillmap Setup");
    // The added line ends in CR LF like the rest of the file, and the blanks around the '=' of the
    // untouched name line stay.
    ASSERT_TRUE(WritePrivateProfileString("Title", "Disk", "1", script.c_str()));
    EXPECT_EQ(ReadHostFile(script), "[Title]\r\nname = Quillmap Setup\r\nnDisks=2\r\nDisk=1\r\n");
}

TEST_F(Profiles, MissingFilesGiveDefaultsAndAreCreatedOnWrite)
{
    char buffer[16];
    EXPECT_EQ(GetPrivateProfileString("a", "b", "dflt", buffer, sizeof buffer, "NONE.INI"), 4);
    EXPECT_EQ(GetPrivateProfileInt("a", "b", 9, "NONE.INI"), 9);
    // A deletion has nothing to remove from a missing file, so it succeeds without creating one;
    // the write of a real value does create it.
    EXPECT_TRUE(WritePrivateProfileString("a", "b", nullptr, "NONE.INI"));
    EXPECT_FALSE(std::filesystem::exists(windows / "NONE.INI"));
    EXPECT_TRUE(WritePrivateProfileString("a", "b", "c", "NEW.INI"));
    EXPECT_EQ(ReadHostFile(windows / "NEW.INI"), "[a]\nb=c\n");
}

TEST_F(Profiles, WritingCreatesAMissingWindowsDirectory)
{
    setenv("QMAP_WINDOWS_DIR", (windows / "later/windows").c_str(), 1);
    // The WIN.INI from SetUp holds 2 for this key, so the answer 3 shows that the old directory is
    // no longer read.
    EXPECT_EQ(GetProfileInt("intl", "iDigits", 3), 3);
    EXPECT_FALSE(std::filesystem::exists(windows / "later"));   // reading creates nothing
    EXPECT_TRUE(WriteProfileString("intl", "iDigits", "2"));
    EXPECT_EQ(ReadHostFile(windows / "later/windows/WIN.INI"), "[intl]\niDigits=2\n");
}

TEST_F(Profiles, WritesThatWouldBreakTheFormatAreRefused)
{
    const std::string before = ReadHostFile(windows / "WIN.INI");
    // A line break would split the entry, a ']' would end the section name early and an '=' would
    // end the key early. An empty key and a null section are refused as well, and the file must
    // stay byte for byte the same.
    EXPECT_FALSE(WriteProfileString("intl", "key", "two\nlines"));
    EXPECT_FALSE(WriteProfileString("in]tl", "key", "v"));
    EXPECT_FALSE(WriteProfileString("intl", "a=b", "v"));
    EXPECT_FALSE(WriteProfileString("intl", "", "v"));
    EXPECT_FALSE(WriteProfileString(nullptr, "key", "v"));
    EXPECT_EQ(ReadHostFile(windows / "WIN.INI"), before);
}

TEST_F(Profiles, FailedWriteKeepsTheOldFile)
{
    const std::string before = ReadHostFile(windows / "WIN.INI");
    kernel_testing::DiskFullFromWrite(1);
    EXPECT_FALSE(WriteProfileString("intl", "sDecimal", "."));
    EXPECT_EQ(ReadHostFile(windows / "WIN.INI"), before);
    // The folder must hold a single entry, WIN.INI itself, so a failed write may not leave a
    // partial file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(windows.Path()), {}), 1);
}
