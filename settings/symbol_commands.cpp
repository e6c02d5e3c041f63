// Symbol insertion: the chooser dialogs, the symbol's figure merged from its file (in the program
// folder, or the user's symbol folder), and the insert-position mode.
#include "settings/symbol_commands.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/shell_services.h"
#include "db/figure_name_list.h"
#include "db/figure_table.h"
#include "db/message_owner.h"
#include "file/current_drawing.h"
#include "file/drawing_file.h"
#include "geom/plane_geometry.h"
#include "platform/dialog.h"
#include "platform/kernel.h"
#include "platform/window.h"
#include "res/symbol_libraries.h"
#include "settings/current_settings.h"
#include "settings/radio_choice_dialog.h"
#include "settings/user_symbols.h"

namespace {

char symbolName[kFigureNameLength + 1] = "";
double insertRotation = 0.0;   // degrees: the last rotation entered
double insertScale = 1.0;      // the last scale factor entered

// The remembered buttons: the library, and each library's symbol (its first at start).
int chosenLibrary = 101;
int chosenSymbols[8] = {};

// Rotation then scale, each proposing the last value; false when either is not accepted.
bool AskPlacement(HWND window)
{
    return InputReal(window, "Enter Rotation Angle:", insertRotation) &&
           InputReal(window, "Enter Scale Factor:", insertScale);
}

void PlaceInsert(const WorldPoint& at)
{
    if (FigureTable* table = CurrentDrawing())
        table->AddInsert(0, 0, at.GetX(), at.GetY(), symbolName, DegreesToRadians(insertRotation),
                         insertScale - 1.0);
}

// Whether the figure places "MAIN" through its inserts: an insert of it in the drawing would make
// the drawing place itself, and a drawing that does cannot be saved.
bool PlacesTheDrawing(FigureTable& table, const char* name)
{
    FigureNameList names;
    int status = 0;
    table.CollectFigureNames(name, FigureTable::kNestingLimit + 1, names, status);
    const bool places = names.Contains(kMainFigure);
    FreeFigureNames(names);
    if (places) {
        const std::string text = std::string("The symbol ") + name +
                                 " places the drawing itself and cannot be inserted.";
        ShowProgramMessage(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
    }
    return places;
}

void DropSymbolFigure(FigureTable& table)
{
    table.SelectFigure(symbolName);
    table.DeleteCurrentFigure();
    table.SelectFigure(kMainFigure);
}

// The figure of the chosen symbol, loaded from its file unless the drawing has it already;
// false (with the figure list as before) when it cannot be had.
bool LoadSymbolFigure(HWND window, FigureTable& table, const std::string& path)
{
    if (table.HasFigure(symbolName))   // used as it is: the file is not read again
        return !PlacesTheDrawing(table, symbolName);
    if (!table.AddFigure(symbolName, 0, 0)) {
        table.SelectFigure(kMainFigure);
        return false;
    }
    if (!LoadFigureTable(window, path.c_str(), table, LoadMode::Merge) ||
        !table.CheckNesting(symbolName) || PlacesTheDrawing(table, symbolName)) {
        DropSymbolFigure(table);
        return false;
    }
    table.SelectFigure(kMainFigure);
    return true;
}

int chosenUserSymbol = kFirstUserSymbolButton;

// The user's library: its symbols as they are in the folder now.
bool ChooseUserSymbol(HWND owner, char* name, std::string& path)
{
    const std::vector<UserSymbol> symbols = FindUserSymbols();
    if (symbols.empty()) {
        const std::string text = "The user library is empty. Save a drawing as a symbol (.SYM) in " +
                                 ProgramPathForHostPath(UserSymbolFolder().c_str()) + " to add it.";
        ShowProgramMessage(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    std::vector<UserLibraryEntry> entries;
    for (const UserSymbol& symbol : symbols)
        entries.push_back({symbol.stem.c_str(), &symbol.icon});
    PrepareUserLibraryDialog(entries);
    const int last = kFirstUserSymbolButton + static_cast<int>(std::min(symbols.size(), kMostUserSymbols)) - 1;
    if (chosenUserSymbol > last)
        chosenUserSymbol = kFirstUserSymbolButton;
    if (!ChooseRadioButton(owner, kUserLibraryName, kFirstUserSymbolButton, last, chosenUserSymbol))
        return false;
    const UserSymbol& chosen = symbols[static_cast<std::size_t>(chosenUserSymbol - kFirstUserSymbolButton)];
    std::snprintf(name, kFigureNameLength + 1, "%s", chosen.stem.c_str());
    path = chosen.path;
    return true;
}

}  // namespace

bool ChooseSymbol(HWND owner, char* name, std::string& path)
{
    const std::span<const SymbolLibrary> libraries = SymbolLibraries();
    if (!ChooseRadioButton(owner, kLibraryChooserName, libraries.front().button,
                           kUserLibraryButton, chosenLibrary))
        return false;
    if (chosenLibrary == kUserLibraryButton)
        return ChooseUserSymbol(owner, name, path);
    for (std::size_t i = 0; i < libraries.size(); ++i) {
        const SymbolLibrary& library = libraries[i];
        if (library.button != chosenLibrary)
            continue;
        int& chosen = chosenSymbols[i];
        if (chosen == 0)
            chosen = library.symbols.front().button;
        if (!ChooseRadioButton(owner, library.templateName, library.symbols.front().button,
                               library.symbols.back().button, chosen))
            return false;
        for (const LibrarySymbol& symbol : library.symbols) {
            if (symbol.button == chosen) {
                std::strcpy(name, symbol.stem);
                path = std::string(ProgramFolder()) + symbol.stem + ".SYM";
                return true;
            }
        }
    }
    return false;
}

LRESULT InsertSymbol(HWND window, UINT, WPARAM, LPARAM)
{
    FigureTable* table = CurrentDrawing();
    std::string path;
    if (!table || !ChooseSymbol(window, symbolName, path))
        return 0;
    // The path is built in 256 characters: a program folder without room for eight name
    // characters, ".SYM" and the terminator ends the command, as does a longer user path.
    constexpr std::size_t kNameRoom = 13;
    constexpr std::size_t kPathSize = 256;
    if (std::strlen(ProgramFolder()) + kNameRoom >= kPathSize || path.size() >= kPathSize)
        return 0;
    if (std::strcmp(symbolName, kMainFigure) == 0) {
        ShowProgramMessage("Cannot insert a file with the name MAIN", MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    if (!LoadSymbolFigure(window, *table, path))
        return 0;
    ShowPointPrompt("Select Insert position");
    SetCurrentMode(InsertPositionMode);
    return 0;
}

LRESULT InsertPositionMode(HWND window, UINT event, WPARAM, LPARAM lParam)
{
    switch (event) {
    case UM_CANCEL:
        ClearPrompt();
        return 0;
    case WM_RBUTTONDOWN: {
        WorldPoint typed;
        switch (CoordinateBox(window, typed)) {
        case CoordinateAnswer::Cancel:
            return 1;
        case CoordinateAnswer::End:
            ClearPrompt();
            return 0;
        case CoordinateAnswer::Ok:
            if (AskPlacement(window))
                PlaceInsert(typed);   // a typed position is never snapped
            return 1;
        }
        return 1;
    }
    case WM_LBUTTONDOWN:
        if (AskPlacement(window))
            PlaceInsert(ClickedPoint(window, lParam).Drawing());
        return 1;
    default:
        return 1;
    }
}
