// WinExec: programs found by DOS names, arguments passed literally, failures below 32.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <sys/stat.h>

#include "platform/kernel.h"
#include "tests/platform/kernel_test_folder.h"

namespace {

constexpr int kShowNormal = 1;

// The started program runs on its own; wait (boundedly) for its work to appear.
bool AppearsSoon(const std::string& path)
{
    for (int attempt = 0; attempt < 500; ++attempt) {
        if (std::filesystem::exists(path))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace

using StartProgram = KernelTest;

TEST_F(StartProgram, StartsByHostPathWithLiteralArguments)
{
    const std::string made = folder / "a;b$(x)";
    const std::string command = "/usr/bin/touch " + made;
    EXPECT_GE(WinExec(command.c_str(), kShowNormal), 32u);
    EXPECT_TRUE(AppearsSoon(made));   // no shell read the ';' or the '$('
}

TEST_F(StartProgram, FindsDosNamesOnThePathIgnoringCaseAndExtension)
{
    const std::string made = folder / "made";
    const std::string command = "TOUCH.EXE " + made;
    EXPECT_GE(WinExec(command.c_str(), kShowNormal), 32u);
    EXPECT_TRUE(AppearsSoon(made));
}

TEST_F(StartProgram, FailuresAnswerBelow32)
{
    WriteHostFile(folder / "notes.txt", "not a program");
    chmod((folder / "notes.txt").c_str(), 0644);
    EXPECT_EQ(WinExec((folder / "missing.exe").c_str(), kShowNormal), 2u);
    EXPECT_EQ(WinExec("NOSUCHPROGRAM-QMAP", kShowNormal), 2u);
    EXPECT_EQ(WinExec((folder / "notes.txt").c_str(), kShowNormal), 11u);
    EXPECT_EQ(WinExec("   ", kShowNormal), 2u);
    EXPECT_EQ(WinExec(nullptr, kShowNormal), 2u);
}
