// The library tables and the dialogs made from them. Each library dialog lists its symbols in a
// group box, one row each: the icon, then the radio button; OK and Cancel stand on the right.
#include "res/symbol_libraries.h"

#include <array>
#include <cstring>

#include "platform/dialog.h"
#include "platform/window.h"
#include "res/dialog_styles.h"
#include "res/symbol_icons.h"

namespace {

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

// The chooser: the seven libraries in a group box.
constexpr int kChooserRow = 13;
constexpr auto kChooserItems = [] {
    std::array<DialogItem, std::size(kLibraries) + 3> items{};
    items[0] = {"BUTTON", kLibraryChooserGroupBox, "Libraries", kGroupBox, 6, 4, 96,
                static_cast<int>(12 + kChooserRow * std::size(kLibraries))};
    for (std::size_t i = 0; i < std::size(kLibraries); ++i)
        items[i + 1] = {"BUTTON", kLibraries[i].button, kLibraries[i].text,
                        kRadio | (i == 0 ? WS_GROUP | WS_TABSTOP : 0), 14,
                        static_cast<int>(15 + kChooserRow * i), 84, 12};
    items[std::size(kLibraries) + 1] = {"BUTTON", 1, "OK", kClosingButton, 110, 10, 40, 14};
    items[std::size(kLibraries) + 2] = {"BUTTON", 2, "Cancel", kButton, 110, 30, 40, 14};
    return items;
}();

// A library's rows: 24 dialog units each, room for a 32-pixel icon.
constexpr int kSymbolRow = 24;
constexpr std::size_t kMostSymbols = 6;
constexpr std::size_t kLibraryItemCount = 2 * kMostSymbols + 3;

struct LibraryItems {
    std::array<DialogItem, kLibraryItemCount> items{};
    std::size_t count = 0;
};

constexpr LibraryItems MakeLibraryItems(const SymbolLibrary& library)
{
    LibraryItems made;
    const auto rows = static_cast<int>(library.symbols.size());
    made.items[made.count++] = {"BUTTON", library.groupBox, "Symbols", kGroupBox, 6, 4, 130,
                                12 + kSymbolRow * rows};
    for (int i = 0; i < rows; ++i) {
        const LibrarySymbol& symbol = library.symbols[static_cast<std::size_t>(i)];
        made.items[made.count++] = {"STATIC", kIconIdBase + symbol.button, symbol.icon, kChild | SS_ICON, 12,
                                    14 + kSymbolRow * i, 20, 20};
        made.items[made.count++] = {"BUTTON", symbol.button, symbol.text,
                                    kRadio | (i == 0 ? WS_GROUP | WS_TABSTOP : 0), 38,
                                    18 + kSymbolRow * i, 94, 12};
    }
    made.items[made.count++] = {"BUTTON", 1, "OK", kClosingButton, 144, 10, 40, 14};
    made.items[made.count++] = {"BUTTON", 2, "Cancel", kButton, 144, 30, 40, 14};
    return made;
}

constexpr auto kLibraryItems = [] {
    std::array<LibraryItems, std::size(kLibraries)> all{};
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = MakeLibraryItems(kLibraries[i]);
    return all;
}();

constexpr bool LibrariesFit()
{
    for (const SymbolLibrary& library : kLibraries)
        if (library.symbols.size() > kMostSymbols)
            return false;
    return true;
}
static_assert(LibrariesFit(), "every library's symbols fit its dialog");

const DialogResource kChooser = {kLibraryChooserName, "Symbol Libraries", kModalBox, 40, 30, 158,
                                 static_cast<int>(20 + kChooserRow * std::size(kLibraries)),
                                 kChooserItems};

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

std::array<IconResource, 64> iconResources{};

const SymbolIcon* IconOf(const char* stem)
{
    for (const SymbolIcon& icon : SymbolIcons())
        if (std::strcmp(icon.stem, stem) == 0)
            return &icon;
    return nullptr;
}

}  // namespace

std::span<const SymbolLibrary> SymbolLibraries() { return kLibraries; }

void RegisterSymbolLibraryResources()
{
    RegisterDialogResource(kChooser);
    for (const DialogResource& dialog : kLibraryDialogs)
        RegisterDialogResource(dialog);
    std::size_t next = 0;
    for (const SymbolLibrary& library : kLibraries) {
        for (const LibrarySymbol& symbol : library.symbols) {
            const SymbolIcon* icon = IconOf(symbol.stem);
            if (!icon || next == iconResources.size())
                continue;
            iconResources[next] = {kSymbolIconSide, kSymbolIconSide, kIconPalette,
                                   std::span<const char* const>(icon->rows, kSymbolIconSide)};
            RegisterIconResource(symbol.icon, iconResources[next++]);
        }
    }
}
