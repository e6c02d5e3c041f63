// Where the program's files lie: its folder and the help file in it.
#include "app/help_path.h"

#include <cstring>

namespace {

char helpFilePath[kHelpPathSize] = {};
char programFolder[kHelpPathSize] = {};

// The length of the name with its terminator and some room, as the check has always been made.
constexpr std::size_t kNameRoom = 13;

}  // namespace

void MakeHelpFilePath(const char* programPath)
{
    // Host paths separate with '/', DOS paths with '\\' or after the drive's ':'. The folder
    // keeps room for "?" and the terminator.
    std::size_t folderLength = 0;
    for (std::size_t i = 0; programPath[i] != '\0' && i < kHelpPathSize - 2; ++i)
        if (programPath[i] == '\\' || programPath[i] == ':' || programPath[i] == '/')
            folderLength = i + 1;
    std::memcpy(helpFilePath, programPath, folderLength);
    helpFilePath[folderLength] = '\0';
    std::memcpy(programFolder, helpFilePath, folderLength + 1);
    std::strcat(helpFilePath, folderLength + kNameRoom < kHelpPathSize ? "qmap.hlp" : "?");
}

const char* HelpFilePath() { return helpFilePath; }

const char* ProgramFolder() { return programFolder; }
