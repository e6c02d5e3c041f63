// The program's own path (the help file is found beside it) and the millisecond clock.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/kernel.h"

TEST(Module, FileNameIsTheRunningProgramCutToTheBuffer)
{
    char path[512];
    const int length = GetModuleFileName(nullptr, path, sizeof path);
    ASSERT_GT(length, 0);
    EXPECT_EQ(std::string(path), std::filesystem::read_symlink("/proc/self/exe").string());
    EXPECT_EQ(path[0], '/');

    char small[6];
    EXPECT_EQ(GetModuleFileName(nullptr, small, sizeof small), 5);
    EXPECT_EQ(std::strncmp(small, path, 5), 0);
    EXPECT_EQ(small[5], '\0');
    EXPECT_EQ(GetModuleFileName(nullptr, small, 0), 0);
}

TEST(Module, TicksCountMilliseconds)
{
    const DWORD start = GetTickCount();
    usleep(50 * 1000);
    const DWORD elapsed = GetCurrentTime() - start;   // unsigned: right across the 32-bit wrap
    EXPECT_GE(elapsed, 50u);
    EXPECT_LT(elapsed, 60000u);
}
