// The user's own symbols: every .SYM drawing in quillmap/symbols under the desktop's data folder,
// offered as an eighth library, "User", with icons drawn from the drawings themselves.
#pragma once

#include <string>
#include <vector>

// How many of the folder's symbols the library shows (the first, by name).
inline constexpr std::size_t kMostUserSymbols = 12;

struct UserSymbol {
    std::string stem;                 // the figure name: the file name without ".SYM"
    std::string path;                 // the file, as the program opens it
    std::vector<std::string> icon;    // 32 rows of '#' and ' '
};

// The host folder: $XDG_DATA_HOME/quillmap/symbols, else ~/.local/share/quillmap/symbols.
std::string UserSymbolFolder();

// The readable symbol drawings of the folder whose names can be figure names (1 to 8
// characters), sorted by name, at most kMostUserSymbols. A drawing is read for its icon once per
// run (again when the file changes), privately: the open drawing's plot scale, font count and
// view stay as they were; its records take room in the storage arena until New or Open.
std::vector<UserSymbol> FindUserSymbols();
