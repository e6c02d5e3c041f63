// Where the help file lies: "qmap.hlp" in the program's own folder.
#include "app/help_path.h"

#include <cstring>

#include "platform/kernel.h"
#include "platform/program.h"

namespace {

char helpFilePath[kHelpPathSize] = {};

// The length of the name with its terminator and some room, as the check has always been made.
constexpr std::size_t kNameRoom = 13;

}  // namespace

void HelpPathFromProgramPath(const char* programPath, char (&helpPath)[kHelpPathSize])
{
    // The folder keeps room for "?" and the terminator. Host paths separate with '/', DOS paths with '\\' or after the drive's ':'.
    std::size_t folderLength = 0;
    for (std::size_t i = 0; programPath[i] != '\0' && i < kHelpPathSize - 2; ++i)
        if (programPath[i] == '\\' || programPath[i] == ':' || programPath[i] == '/')
            folderLength = i + 1;
    std::memcpy(helpPath, programPath, folderLength);
    helpPath[folderLength] = '\0';
    std::strcat(helpPath, folderLength + kNameRoom < kHelpPathSize ? "qmap.hlp" : "?");
}

void MakeHelpFilePath()
{
    char programPath[kHelpPathSize] = {};
    GetModuleFileName(ProgramInstance(), programPath, sizeof programPath);
    HelpPathFromProgramPath(programPath, helpFilePath);
}

const char* HelpFilePath() { return helpFilePath; }
