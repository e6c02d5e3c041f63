// The seven symbol libraries: the chooser "SYMBOL", each library's dialog with an icon beside a
// radio button per symbol, and the symbol file stem behind each button.
#pragma once

#include <span>
#include <string>
#include <vector>

struct LibrarySymbol {
    int button;
    const char* text;
    const char* icon;   // the icon resource beside the button
    const char* stem;   // the symbol file stem and the figure name
};

struct SymbolLibrary {
    int button;                 // its button in "SYMBOL"
    const char* text;
    const char* templateName;   // its dialog
    const char* caption;
    int groupBox;               // the id of its dialog's group box
    std::span<const LibrarySymbol> symbols;
};

inline constexpr char kLibraryChooserName[] = "SYMBOL";
// The user's own library, after the seven: its button in the chooser and its dialog, made anew
// from the user's symbol folder each time it opens.
inline constexpr int kUserLibraryButton = 109;
inline constexpr char kUserLibraryName[] = "USERSYM";
inline constexpr int kUserLibraryGroupBox = 131;
inline constexpr int kFirstUserSymbolButton = 101;
// The icon beside a symbol's button has the id of the button plus this.
inline constexpr int kIconIdBase = 1000;
inline constexpr int kLibraryChooserGroupBox = 108;

std::span<const SymbolLibrary> SymbolLibraries();

// Registers the chooser, the library dialogs and the symbols' icons (drawn from the symbols).
void RegisterSymbolLibraryResources();

// Lays out "USERSYM" for these symbols (at most 12: names and icon rows of 32 x 32), with the
// icons registered beside their buttons; the dialog shows them until the next call.
struct UserLibraryEntry {
    const char* name;
    const std::vector<std::string>* icon;
};
void PrepareUserLibraryDialog(std::span<const UserLibraryEntry> entries);
