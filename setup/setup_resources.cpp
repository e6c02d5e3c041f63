// The installer's dialog templates, positions and sizes in dialog units, and their registration.
#include "setup/setup_resources.h"

#include "platform/gdi.h"
#include "platform/window.h"

namespace {

// Holds the three dialogs as constant tables and hands them, with the icon and the logo, to the
// platform's resource registry. SetupMain calls RegisterSetupResources before it creates the main
// window from its template. The control numbers are shared with the window and dialog procedures,
// so a number changed here must change there too.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kText = kChild | SS_LEFT;
constexpr DWORD kEdit = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kDefaultButton = kChild | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kModalBox = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// Number 102 is the gauge that SetupMain looks up, and 2 equals CmdCancel, so the button and the
// window's close command take the same path. The GasMeter and logo classes must be registered
// before this dialog is created.
constexpr DialogItem kMainItems[] = {
    {"GasMeter", 102, "GasMeter",                          kChild | WS_BORDER,   6, 55, 154, 12},
    {"STATIC",   103, "Copying:",                          kText,               24, 76,  29, 11},
    {"STATIC",   104, "",                                  kText,               57, 76,  95, 12},
    {"BUTTON",     2, "&Cancel",                           kDefaultButton,      62, 90,  38, 13},
    {"STATIC",   105, "Professional Windows Installation", kChild | SS_CENTER,  29, 34, 123,  9},
    {"STATIC",    -1, "ORBSETUP",                          kChild | SS_ICON,     6, 24,  16, 16},
    {"logo",     107, "LOGO",                              kChild,              48,  7,  79, 23},
};

constexpr DialogItem kStartItems[] = {
    {"STATIC", 101, "&Install from drive:",    kText,           9,  7, 93,  9},
    {"EDIT",   108, "",                        kEdit,           9, 18, 96, 12},
    {"STATIC", 103, "Install to &directory:",  kText,           9, 35, 99,  9},
    {"EDIT",   110, "",                        kEdit,           9, 46, 98, 12},
    {"BUTTON", 102, "View Document File...",   kButton,         8, 64, 95, 13},
    {"BUTTON",   1, "&Ok",                     kDefaultButton,  8, 82, 43, 13},
    {"BUTTON",   2, "&Cancel",                 kButton,        60, 82, 43, 13},
};

// Field 108 has the same number as in StartDlg, because one InitDialog fills both; text 101 starts
// empty and receives the disk number at run time.
constexpr DialogItem kDiskItems[] = {
    {"STATIC", 101, "",        kText,           8,  9, 124,  8},
    {"EDIT",   108, "",        kEdit,           9, 21, 124, 12},
    {"BUTTON",   1, "&Ok",     kDefaultButton, 22, 42,  39, 14},
    {"BUTTON",   2, "&Cancel", kButton,        78, 42,  39, 14},
};

// Only the first entry names a window class, which brings its messages to MAINWNDPROC.
constexpr DialogResource kDialogs[] = {
    {"OrbSetup", "Setup",       WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 12, 15, 169, 105, kMainItems,
     "OrbSetup"},
    {"StartDlg", "Setup",       kModalBox,                               10, 35, 112,  97, kStartItems},
    {"DISK",     "Insert Disk", kModalBox,                               18, 40, 142,  60, kDiskItems},
};

}  // namespace

std::span<const DialogResource> SetupDialogs() { return kDialogs; }

void RegisterSetupResources()
{
    for (const DialogResource& dialog : SetupDialogs())
        RegisterDialogResource(dialog);
    RegisterIconResource(kIconName, SetupIcon());
    RegisterBitmapResource(kLogoBitmap, SetupLogo());
}
