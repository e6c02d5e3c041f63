// What the program keeps between runs in a profile of its own, $XDG_CONFIG_HOME/quillmap/qmap.ini
// (else ~/.config/quillmap/qmap.ini): the folder of the last file chosen in Open or Save As, and
// the main window's size and place. The drawing settings are not kept: each run starts afresh.
// A missing, unreadable or damaged profile, or a value out of range, counts as nothing kept.
#pragma once

#include <string>

std::string ProgramProfilePath();

// The folder of the file last chosen; empty when none is kept or it is no folder any more.
std::string KeptFileFolder();
// Keeps the folder of a chosen file (a host path, as the file dialogs give them).
void KeepFileFolder(const char* chosenPath);

struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
bool KeptWindowPlace(WindowPlace& place);
void KeepWindowPlace(const WindowPlace& place);
