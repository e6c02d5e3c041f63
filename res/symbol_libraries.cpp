// The library tables and the dialogs made from them. Each library dialog lists its symbols in a
// group box, one row each: the icon, then the radio button; OK and Cancel stand on the right.
#include "res/symbol_libraries.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <string>

#include "platform/dialog.h"
#include "platform/window.h"
#include "res/dialog_styles.h"
#include "res/symbol_icons.h"

namespace {

// Button ids must differ within one library only; 101 occurs in several. After the button and its
// text come two names, the icon's resource name and the symbol's stem, which need not match:
// Capacitor has CAPACITOR and CAPACITR.
constexpr LibrarySymbol kPolygons[] = {
    {101, "Triangle", "TRIANGLE", "TRIANGLE"}, {102, "Square", "SQUARE", "SQUARE"},
    {103, "Pentagon", "PENTAGON", "PENTAGON"}, {104, "Hexagon", "HEXAGON", "HEXAGON"},
    {105, "Heptagon", "HEPTAGON", "HEPTAGON"}, {106, "Octagon", "OCTAGON", "OCTAGON"},
};
constexpr LibrarySymbol kFloorPlans[] = {
    {117, "Tub (60\"x32\")", "TUB60X32", "TUB60X32"},
    {118, "Door (24\")", "DOOR24", "DOOR24"},
    {119, "Window (48\")", "WINDOW48", "WINDOW48"},
    {120, "Toilet", "TOILET", "TOILET"},
    {121, "Lavatory (36\"x22\")", "LAV36X22", "LAV36X22"},
};
// The ids have gaps here, so a button id cannot be turned into a row index by subtraction; look
// the symbol up by its button.
constexpr LibrarySymbol kFurniture[] = {
    {101, "Chair", "CHAIR1", "CHAIR1"},          {102, "Chair (office)", "CHAIR2", "CHAIR2"},
    {104, "Couch", "COUCH", "COUCH1"},           {105, "Desk (60\"x30\")", "DSK60X30", "DSK60X30"},
    {107, "Bed (Queen)", "BEDQ", "BEDQ"},
};
constexpr LibrarySymbol kLandscaping[] = {
    {101, "Car", "CAR", "CAR"},           {107, "Tree (plan)", "TREE1", "TREE1"},
    {108, "Tree (profile)", "TREE2", "TREE2"}, {113, "Light", "LIGHT1", "LIGHT1"},
    {114, "Bush", "BUSH1", "BUSH1"},
};
constexpr LibrarySymbol kElectronics[] = {
    {101, "Resistor", "RESISTOR", "RESISTOR"},     {105, "Capacitor", "CAPACITOR", "CAPACITR"},
    {108, "Inductor", "INDUCTOR", "INDUCTOR"},     {116, "Transistor", "TRANSISTOR", "TRANSIST"},
    {117, "Diode", "DIODE", "DIODE"},              {119, "Ground", "GROUND", "GROUND"},
};
constexpr LibrarySymbol kNetworks[] = {
    {101, "PC (desktop)", "PC_DESK", "PC_DESK"},   {102, "PC (tower)", "PC_TOWER", "PC_TOWER"},
    {103, "Mouse", "MOUSE", "MOUSE"},              {104, "Digitizer", "DIGITIZER", "DIGITIZR"},
    {105, "Printer", "PRINTER", "PRINTER"},
};
constexpr LibrarySymbol kCivil[] = {
    {101, "North Arrow", "N_ARROW", "N_ARROW"},   {102, "Scale", "SCALE", "SCALE"},
    {103, "Man Hole", "MAN_HOLE", "MAN_HOLE"},    {104, "Light Pole", "LT_POLE", "LT_POLE"},
    {105, "Storm Drain", "ST_DRAIN", "ST_DRAIN"},
};

// The number before the symbols is the id of the library's group box and must not equal one of its
// buttons: Polygons uses 101 to 106 for symbols and 107 for the box.
constexpr SymbolLibrary kLibraries[] = {
    {101, "Polygons", "POLYGON", "Polygons", 107, kPolygons},
    {102, "Floor Plans", "FLOORPL", "Floor Plan Symbols", 131, kFloorPlans},
    {103, "Furniture", "FURNITURE", "Furniture Symbols", 122, kFurniture},
    {104, "Landscaping", "LSCAPE", "Landscape Symbols", 121, kLandscaping},
    {105, "Electronics", "ELECT", "Electronics Symbols", 144, kElectronics},
    {106, "Networks", "NETWORKS", "Network Symbols", 106, kNetworks},
    {107, "Civil Engineering", "CIVIL", "Civil Engineering Symbols", 117, kCivil},
};

using namespace dialog_styles;

// OK ends the group of radio buttons before it.
constexpr DWORD kClosingButton = kDefaultButton | WS_GROUP;

// The chooser: the seven libraries and the user's in a group box.
constexpr int kChooserRow = 13;
// The seven libraries and the user's make 8 rows.
constexpr std::size_t kChooserRows = std::size(kLibraries) + 1;
// Built at compile time: a group box, 8 radio buttons, OK and Cancel, 11 items in all.
constexpr auto kChooserItems = [] {
    std::array<DialogItem, kChooserRows + 3> items{};
    // With 8 rows the height is 12 + 13 * 8 = 116, so the box ends at 120, just below the last
    // button, which ends at 15 + 13 * 7 + 12 = 118.
    items[0] = {"BUTTON", kLibraryChooserGroupBox, "Libraries", kGroupBox, 6, 4, 96,
                static_cast<int>(12 + kChooserRow * kChooserRows)};
    for (std::size_t i = 0; i < std::size(kLibraries); ++i)
        items[i + 1] = {"BUTTON", kLibraries[i].button, kLibraries[i].text,
                        kRadio | (i == 0 ? WS_GROUP | WS_TABSTOP : 0), 14,
                        static_cast<int>(15 + kChooserRow * i), 84, 12};
    // The libraries fill slots 1 to 7, so the user's button takes slot 8, which equals
    // kChooserRows, and stays the last of the radio group.
    items[kChooserRows] = {"BUTTON", kUserLibraryButton, "User", kRadio, 14,
                           static_cast<int>(15 + kChooserRow * std::size(kLibraries)), 84, 12};
    items[kChooserRows + 1] = {"BUTTON", 1, "OK", kClosingButton, 110, 10, 40, 14};
    items[kChooserRows + 2] = {"BUTTON", 2, "Cancel", kButton, 110, 30, 40, 14};
    return items;
}();

// A library's rows: 24 dialog units each, room for a 32-pixel icon.
constexpr int kSymbolRow = 24;
constexpr std::size_t kMostSymbols = 6;
// An icon and a button for each symbol, plus the group box, OK and Cancel: 15 at most.
constexpr std::size_t kLibraryItemCount = 2 * kMostSymbols + 3;

// A smaller library leaves slots at the end unused, so readers must go by count and not by the
// array's size.
struct LibraryItems {
    std::array<DialogItem, kLibraryItemCount> items{};
    std::size_t count = 0;
};

// Lays out one library from its table, so a new symbol needs no coordinates. Five symbols give 1 +
// 2 * 5 + 2 = 13 items. It runs at compile time, where writing past the array would not compile.
constexpr LibraryItems MakeLibraryItems(const SymbolLibrary& library)
{
    LibraryItems made;
    const auto rows = static_cast<int>(library.symbols.size());
    made.items[made.count++] = {"BUTTON", library.groupBox, "Symbols", kGroupBox, 6, 4, 130,
                                12 + kSymbolRow * rows};
    for (int i = 0; i < rows; ++i) {
        const LibrarySymbol& symbol = library.symbols[static_cast<std::size_t>(i)];
        // The static's text is the icon's resource name, the one RegisterSymbolLibraryResources
        // registers. Its id is derived from the button's, so the two stay distinct yet can be
        // found from each other.
        made.items[made.count++] = {"STATIC", kIconIdBase + symbol.button, symbol.icon, kChild | SS_ICON, 12,
                                    14 + kSymbolRow * i, 20, 20};
        // Centred on the icon: in the first row the icon spans 14 to 34 and the button 18 to 30,
        // both about 24.
        made.items[made.count++] = {"BUTTON", symbol.button, symbol.text,
                                    kRadio | (i == 0 ? WS_GROUP | WS_TABSTOP : 0), 38,
                                    18 + kSymbolRow * i, 94, 12};
    }
    made.items[made.count++] = {"BUTTON", 1, "OK", kClosingButton, 144, 10, 40, 14};
    made.items[made.count++] = {"BUTTON", 2, "Cancel", kButton, 144, 30, 40, 14};
    return made;
}

// Has the same order as kLibraries; kLibraryDialogs relies on that when it pairs them by index.
// The items are static, so the dialogs can refer to them.
constexpr auto kLibraryItems = [] {
    std::array<LibraryItems, std::size(kLibraries)> all{};
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = MakeLibraryItems(kLibraries[i]);
    return all;
}();

// Checked at compile time below. Raising kMostSymbols makes room for a larger library, and
// kLibraryItemCount follows.
constexpr bool LibrariesFit()
{
    for (const SymbolLibrary& library : kLibraries)
        if (library.symbols.size() > kMostSymbols)
            return false;
    return true;
}
static_assert(LibrariesFit(), "every library's symbols fit its dialog");

const DialogResource kChooser = {kLibraryChooserName, "Symbol Libraries", kModalBox, 40, 30, 158,
                                 static_cast<int>(20 + kChooserRow * kChooserRows), kChooserItems};

// The height follows the rows: five symbols give 20 + 24 * 5 = 140. The span covers only the
// filled items, so unused slots do not become controls.
const auto kLibraryDialogs = [] {
    std::array<DialogResource, std::size(kLibraries)> dialogs{};
    for (std::size_t i = 0; i < dialogs.size(); ++i) {
        const SymbolLibrary& library = kLibraries[i];
        const int height = 20 + kSymbolRow * static_cast<int>(library.symbols.size());
        dialogs[i] = {library.templateName, library.caption, kModalBox, 40, 20, 192, height,
                      std::span<const DialogItem>(kLibraryItems[i].items.data(), kLibraryItems[i].count)};
    }
    return dialogs;
}();

// The icon of a stem, drawn from the symbol, in black on a transparent ground.
constexpr IconColour kIconPalette[] = {{'#', RGB(0, 0, 0)}};

// The tables hold 37 symbols, which leaves room to spare. The fixed array keeps each registered
// resource at one address.
std::array<IconResource, 64> iconResources{};

// Compares the stem exactly, capitals included, and returns null when no icon has it.
const SymbolIcon* IconOf(const char* stem)
{
    for (const SymbolIcon& icon : SymbolIcons())
        if (std::strcmp(icon.stem, stem) == 0)
            return &icon;
    return nullptr;
}

// The user's library: two columns of six rows. The resource is registered once and refers to
// these items, which each opening fills anew.
constexpr std::size_t kUserRows = 6;
// Two columns of six make 12 entries; later ones are not shown.
constexpr std::size_t kMostUserEntries = 2 * kUserRows;
constexpr int kUserColumn = 138;
std::array<DialogItem, 2 * kMostUserEntries + 3> userItems{};
// The dialog items point into these strings, so the texts do not depend on the caller's entries
// staying alive.
std::array<std::string, kMostUserEntries> userTexts;
// Only a starting state: PrepareUserLibraryDialog sets the size and items. The height of 44 is
// that of one row, 20 + 24.
DialogResource userDialog = {kUserLibraryName, "User Symbols", kModalBox, 40, 20, 192, 44, {}};

// Every icon a user symbol has shown, registered once under a name of its own: a loaded icon is
// kept by the system, so a changed picture needs a new name. The deque keeps them in place.
struct KeptIcon {
    // The resource refers to pointers, and pointers to the text in rows, so a filled KeptIcon must
    // not be copied, moved or have its rows changed.
    std::vector<std::string> rows;
    std::array<const char*, kSymbolIconSide> pointers{};
    IconResource resource{};
    std::string name;
};
std::deque<KeptIcon> keptIcons;

// Returns the name of a kept icon with equal rows, or keeps and registers a new one. The returned
// text belongs to keptIcons, which drops nothing, so it stays valid.
const char* UserIconName(const std::vector<std::string>& rows)
{
    for (const KeptIcon& kept : keptIcons)
        if (kept.rows == rows)
            return kept.name.c_str();
    KeptIcon& kept = keptIcons.emplace_back();
    kept.rows = rows;
    // The loop below reads exactly 32 rows: a shorter picture gets blank rows at the bottom and a
    // longer one is cut. This must come before the pointers are taken, since resizing can move the
    // strings.
    kept.rows.resize(kSymbolIconSide, std::string(kSymbolIconSide, ' '));
    for (std::size_t row = 0; row < kept.pointers.size(); ++row)
        kept.pointers[row] = kept.rows[row].c_str();
    kept.resource = {kSymbolIconSide, kSymbolIconSide, kIconPalette,
                     std::span<const char* const>(kept.pointers.data(), kSymbolIconSide)};
    // The new entry is already counted, so the first name is USERSYM1. Names stay unique because
    // entries are never removed.
    kept.name = "USERSYM" + std::to_string(keptIcons.size());
    RegisterIconResource(kept.name.c_str(), kept.resource);
    return kept.name.c_str();
}

}  // namespace

std::span<const SymbolLibrary> SymbolLibraries() { return kLibraries; }

// Call it before each opening of the user's library: it rebuilds the shared items, texts and size
// from the entries. Each entry's icon is dereferenced and must not be null.
void PrepareUserLibraryDialog(std::span<const UserLibraryEntry> entries)
{
    const std::size_t count = std::min(entries.size(), kMostUserEntries);
    // Eight entries give 6 rows and 2 columns. With no entries rows is 0, and the heights below
    // count one row so that the box keeps its shape.
    const int rows = static_cast<int>(std::min(count, kUserRows));
    const int columns = count > kUserRows ? 2 : 1;
    std::size_t next = 0;
    userItems[next++] = {"BUTTON", kUserLibraryGroupBox, "Symbols", kGroupBox, 6, 4,
                         130 + (columns - 1) * kUserColumn, 12 + kSymbolRow * std::max(rows, 1)};
    for (std::size_t i = 0; i < count; ++i) {
        // Fills the first column from the top, then the second: entry 7 gets x 138 and y 24, the
        // second row of the second column.
        const int x = static_cast<int>(i / kUserRows) * kUserColumn;
        const int y = kSymbolRow * static_cast<int>(i % kUserRows);
        // Ids run on without gaps, so a button's id less kFirstUserSymbolButton is the index of
        // its entry.
        const int button = kFirstUserSymbolButton + static_cast<int>(i);
        userTexts[i] = entries[i].name;
        userItems[next++] = {"STATIC", kIconIdBase + button, UserIconName(*entries[i].icon),
                             kChild | SS_ICON, 12 + x, 14 + y, 20, 20};
        userItems[next++] = {"BUTTON", button, userTexts[i].c_str(),
                             kRadio | (i == 0 ? WS_GROUP | WS_TABSTOP : 0), 38 + x, 18 + y, 94, 12};
    }
    // OK and Cancel move right with the second column, from 144 to 282, and the dialog widens from
    // 192 to 330.
    const int right = 144 + (columns - 1) * kUserColumn;
    userItems[next++] = {"BUTTON", 1, "OK", kClosingButton, right, 10, 40, 14};
    userItems[next++] = {"BUTTON", 2, "Cancel", kButton, right, 30, 40, 14};
    userDialog.cx = right + 48;
    userDialog.cy = 20 + kSymbolRow * std::max(rows, 1);
    // Only the items written this time count; those left from an earlier, fuller opening lie
    // beyond next.
    userDialog.items = std::span<const DialogItem>(userItems.data(), next);
    RegisterDialogResource(userDialog);   // the first time; later it finds the same record
}

// Registers the chooser and the library dialogs, then the icons they name. The user's dialog is
// left to PrepareUserLibraryDialog.
void RegisterSymbolLibraryResources()
{
    RegisterDialogResource(kChooser);
    for (const DialogResource& dialog : kLibraryDialogs)
        RegisterDialogResource(dialog);
    std::size_t next = 0;
    for (const SymbolLibrary& library : kLibraries) {
        for (const LibrarySymbol& symbol : library.symbols) {
            // A symbol without a drawing, or one that finds the table full, is passed over and its
            // icon name stays unregistered here. next moves only on a registration, so the used
            // slots have no holes.
            const SymbolIcon* icon = IconOf(symbol.stem);
            if (!icon || next == iconResources.size())
                continue;
            iconResources[next] = {kSymbolIconSide, kSymbolIconSide, kIconPalette,
                                   std::span<const char* const>(icon->rows, kSymbolIconSide)};
            RegisterIconResource(symbol.icon, iconResources[next++]);
        }
    }
}
