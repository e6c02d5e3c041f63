// The drafting program's dialog templates: "LOC_DLG", "AboutBox" and "ElemSnapDlg".
#include "res/qmap_dialogs.h"

#include "platform/window.h"

namespace {

constexpr DWORD kModalBox = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kText = kChild | SS_LEFT;
constexpr DWORD kCentredText = kChild | SS_CENTER;
constexpr DWORD kEdit = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kDefaultButton = kChild | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kRadio = kChild | BS_RADIOBUTTON;

// The coordinate box of point entry; positions and sizes in dialog units.
constexpr DialogItem kLocationItems[] = {
    {"STATIC", 201, "Enter X-coordinate:", kText,             9,  9, 66, 10},
    {"STATIC", 202, "Enter Y-coordinate:", kText,             9, 29, 66, 10},
    {"EDIT",   101, "0.00",                kEdit,            84,  7, 67, 12},
    {"EDIT",   102, "0.00",                kEdit,            84, 27, 67, 12},
    {"BUTTON",   1, "OK",                  kButton,          15, 46, 36, 12},
    {"BUTTON",   2, "Cancel",              kButton,          61, 46, 36, 12},
    {"BUTTON", 103, "End",                 kButton,         107, 46, 36, 12},
};

constexpr DialogItem kAboutItems[] = {
    {"STATIC", -1, "AAAQMAP",                               kChild | SS_ICON, 12, 10, 20, 20},
    {"STATIC", -1, "Quillmap",                              kCentredText,     40, 10, 110, 10},
    {"STATIC", -1, "Two-dimensional drafting",              kCentredText,     40, 22, 110, 10},
    {"STATIC", -1, "Written by the Quillmap developers.",   kCentredText,     10, 42, 140, 10},
    {"STATIC", -1, "Free to use, share and change.",        kCentredText,     10, 53, 140, 10},
    {"BUTTON",  1, "OK",                                    kDefaultButton,   62, 70, 36, 14},
};

constexpr DialogItem kSnapItems[] = {
    {"BUTTON", 105, "Snap To",  kChild | BS_GROUPBOX,           8,  6, 70, 66},
    {"BUTTON", 101, "None",     kRadio | WS_GROUP | WS_TABSTOP, 16, 18, 50, 12},
    {"BUTTON", 102, "End",      kRadio,                         16, 31, 50, 12},
    {"BUTTON", 103, "Center",   kRadio,                         16, 44, 50, 12},
    {"BUTTON", 104, "Point",    kRadio,                         16, 57, 50, 12},
    {"BUTTON",   1, "Ok",       kDefaultButton | WS_GROUP,      88, 10, 40, 14},
    {"BUTTON",   2, "Cancel",   kButton,                        88, 30, 40, 14},
};

constexpr DialogResource kDialogs[] = {
    {"LOC_DLG",     "Coordinate Input",  kModalBox, 69, 51, 164, 67, kLocationItems},
    {"AboutBox",    "About Quillmap",    kModalBox, 20, 20, 160, 90, kAboutItems},
    {"ElemSnapDlg", "Element Snap Mode", kModalBox, 40, 40, 138, 80, kSnapItems},
};

}  // namespace

std::span<const DialogResource> QmapDialogs() { return kDialogs; }
