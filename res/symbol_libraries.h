// The seven symbol libraries: the chooser "SYMBOL", each library's dialog with an icon beside a
// radio button per symbol, and the symbol file stem behind each button.
#pragma once

#include <span>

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
// The icon beside a symbol's button has the id of the button plus this.
inline constexpr int kIconIdBase = 1000;
inline constexpr int kLibraryChooserGroupBox = 108;

std::span<const SymbolLibrary> SymbolLibraries();

// Registers the chooser, the library dialogs and the symbols' icons (drawn from the symbols).
void RegisterSymbolLibraryResources();
