// Inside the Program Manager stand-in: its groups and items as entries of the desktop's
// application menu, in the user's folders:
//   $XDG_CONFIG_HOME/menus/applications-merged/progman-<group>.menu     the group's menu
//   $XDG_DATA_HOME/desktop-directories/progman-<group>.directory        its name
//   $XDG_DATA_HOME/applications/progman-<group>_<title>_<program>.desktop   each item
//   $XDG_DATA_HOME/quillmap/progman.log                                 every command received
// <group>, <title> and <program> are the names in lower-case letters, digits and '-'. Texts come
// in the programs' Latin-1 and are written in UTF-8. Each file is replaced whole or not at all.
#pragma once

#include <string>

bool MenuGroupExists(const std::string& group);
bool CreateMenuGroup(const std::string& group);
bool DeleteMenuGroup(const std::string& group);   // with its items

// `commandLine` is a DOS command line: its program becomes a host path in the entry's Exec,
// and the program's folder its working folder. `iconPath` (DOS, may be empty) becomes its icon.
bool AddMenuItem(const std::string& group, const std::string& commandLine, const std::string& title,
                 const std::string& iconPath);
bool DeleteMenuItem(const std::string& group, const std::string& title);

void LogProgmanCommand(const std::string& text, bool carriedOut);
