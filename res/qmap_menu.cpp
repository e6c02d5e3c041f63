// The drafting program's menu bar "QMAP" and its accelerator table "QMAP", as data.
#include "res/qmap_menu.h"

#include "res/qmap_commands.h"

namespace {

using namespace Command;

// Has no text and the id 0, which is no command number. The menus below each take a copy of it.
constexpr MenuItemTemplate kSeparator{nullptr, 0, MF_SEPARATOR, {}};

// '&' marks the letter that picks an item from the open menu, so it must be unique within that
// menu: Print/Plot has P, hence Print Setup uses R and Print Preview V. The text after '\t' is
// display only; the key itself works through kAccelerators.
constexpr MenuItemTemplate kFileMenu[] = {
    {"&New",                   New,          MF_STRING, {}},
    {"&Open...",               Open,         MF_STRING, {}},
    {"&Save\tCtrl+S",          Save,         MF_STRING, {}},
    {"Save &As...",            SaveAs,       MF_STRING, {}},
    {"&Import DXF...",         ImportDxf,    MF_STRING, {}},
    {"Export &DXF...",         ExportDxf,    MF_STRING, {}},
    kSeparator,
    {"&Print/Plot...",         PrintPlot,    MF_STRING, {}},
    {"P&rint Setup...",        PrintSetup,   MF_STRING, {}},
    {"Print Pre&view...",      PrintPreview, MF_STRING, {}},
    kSeparator,
    {"E&xit",                  Exit,         MF_STRING, {}},
};

// Redo, Paste and Delete start greyed and cannot be chosen until something enables them. Windows
// also sends no command for an accelerator whose menu item is disabled, so Ctrl+Y and Ctrl+V stay
// silent until then.
constexpr MenuItemTemplate kEditMenu[] = {
    {"&Undo\tCtrl+Z",          Undo,           MF_STRING, {}},
    {"Red&o\tCtrl+Y",          Redo,           MF_GRAYED, {}},
    kSeparator,
    {"&Select\tCtrl+E",        Select,         MF_STRING, {}},
    {"Cu&t\tCtrl+X",           Cut,            MF_STRING, {}},
    {"&Copy\tCtrl+C",          Copy,           MF_STRING, {}},
    {"&Paste\tCtrl+V",         Paste,          MF_GRAYED, {}},
    {"&Delete",                Delete,         MF_GRAYED, {}},
    {"&Rotate...",             Rotate,         MF_STRING, {}},
    {"Sc&ale...",              Scale,          MF_STRING, {}},
    {"C&hange...\tCtrl+H",     Change,         MF_STRING, {}},
    {"&List...",               List,           MF_STRING, {}},
    {"Cl&ear Selection",       ClearSelection, MF_STRING, {}},
    kSeparator,
    {"Copy &Bitmap",           CopyBitmap,     MF_STRING, {}},
};

// Ctrl+C is already Copy, so Circle answers to Ctrl+I, although its letter in the open menu is C.
constexpr MenuItemTemplate kDrawMenu[] = {
    {"&Line\tCtrl+L",          Line,            MF_STRING, {}},
    {"&Arc\tCtrl+A",           Arc,             MF_STRING, {}},
    {"&Circle\tCtrl+I",        Circle,          MF_STRING, {}},
    {"&Point\tCtrl+P",         Point,           MF_STRING, {}},
    {"&Text\tCtrl+T",          Text,            MF_STRING, {}},
    {"&Symbol Libraries...",   SymbolLibraries, MF_STRING, {}},
};

// The menu letter and the Ctrl key can differ: R in the open menu is Redraw, while Ctrl+R is Zoom
// Previous, since Ctrl+P belongs to Point.
constexpr MenuItemTemplate kViewMenu[] = {
    {"Zoom &Window\tCtrl+W",   ZoomWindow,   MF_STRING, {}},
    {"Zoom &Extents",          ZoomExtents,  MF_STRING, {}},
    {"Zoom &Previous\tCtrl+R", ZoomPrevious, MF_STRING, {}},
    {"Zoom &Factor...",        ZoomFactor,   MF_STRING, {}},
    {"P&an",                   Pan,          MF_STRING, {}},
    kSeparator,
    {"&Redraw",                Redraw,       MF_STRING, {}},
};

// The ids of these items all lie between FirstSetting and LastSetting, which marks them as
// commands that leave a running interaction in place. A new setting needs a number in that range,
// or the range has to grow.
constexpr MenuItemTemplate kOptionsMenu[] = {
    {"Line &Color...",            LineColor,         MF_STRING, {}},
    {"Line &Type...",             LineType,          MF_STRING, {}},
    {"Line &Width...",            LineWidth,         MF_STRING, {}},
    kSeparator,
    {"T&rue Type Fonts Only",     TrueTypeOnly,      MF_STRING, {}},
    {"Text &Font...",             TextFont,          MF_STRING, {}},
    {"Text &Angle...",            TextAngle,         MF_STRING, {}},
    {"Text &Orientation...",      TextOrientation,   MF_STRING, {}},
    {"Text &Justification...",    TextJustification, MF_STRING, {}},
    kSeparator,
    {"&Point Color...",           PointColor,        MF_STRING, {}},
    {"Point T&ype...",            PointType,         MF_STRING, {}},
    {"Point &Size...",            PointSize,         MF_STRING, {}},
    kSeparator,
    {"Select&ion Set Color...",   SelectionColor,    MF_STRING, {}},
    {"P&lot Scale...",            PlotScale,         MF_STRING, {}},
    {"C&ursor Increment...",      CursorIncrement,   MF_STRING, {}},
    {"&Element Snap...",          ElementSnap,       MF_STRING, {}},
    {"Enter Coordinates...\tF2",  EnterCoordinates,  MF_STRING, {}},
};

constexpr MenuItemTemplate kHelpMenu[] = {
    {"&Help...\tF1",           Help,  MF_STRING, {}},
    {"&About Quillmap...",     About, MF_STRING, {}},
};

// A popup has the id 0 and passes its items through MenuItems, where a plain item passes an empty
// list. The submenus must be defined before this table.
constexpr MenuItemTemplate kMenuBar[] = {
    {"&File",    0, MF_POPUP, MenuItems(kFileMenu)},
    {"&Edit",    0, MF_POPUP, MenuItems(kEditMenu)},
    {"&Draw",    0, MF_POPUP, MenuItems(kDrawMenu)},
    {"&View",    0, MF_POPUP, MenuItems(kViewMenu)},
    {"&Options", 0, MF_POPUP, MenuItems(kOptionsMenu)},
    {"&Help",    0, MF_POPUP, MenuItems(kHelpMenu)},
};

// FVIRTKEY compares key codes, not characters, so the letters in the table must be capitals, whose
// codes equal the letter keys'. A small 's' is 0x73, the code of F4.
constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;

// Keep each row in step with the text after '\t' in the menus: neither is derived from the other.
// No key combination may appear twice.
constexpr AcceleratorEntry kAccelerators[] = {
    {kCtrl,    'S',    Save},
    {kCtrl,    'Z',    Undo},
    {kCtrl,    'X',    Cut},
    {kCtrl,    'C',    Copy},
    {kCtrl,    'V',    Paste},
    {kCtrl,    'E',    Select},
    {kCtrl,    'L',    Line},
    {kCtrl,    'A',    Arc},
    {kCtrl,    'I',    Circle},
    {kCtrl,    'P',    Point},
    {kCtrl,    'T',    Text},
    {kCtrl,    'H',    Change},
    {kCtrl,    'W',    ZoomWindow},
    {kCtrl,    'R',    ZoomPrevious},
    {FVIRTKEY, VK_F1,  Help},
    {FVIRTKEY, VK_F2,  EnterCoordinates},
    {kCtrl,    'Y',    Redo},
};

}  // namespace

// Menu and accelerators are separate kinds of resource, so both can be registered under
// kQmapMenuName.
MenuTemplate QmapMenu() { return MenuItems(kMenuBar); }
std::span<const AcceleratorEntry> QmapAccelerators() { return kAccelerators; }
