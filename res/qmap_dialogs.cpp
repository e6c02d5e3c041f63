// The drafting program's dialog templates: coordinate input, About, the Options dialogs, the
// property list of Change, the plot scale, the printing cancel box and the print preview.
#include "res/qmap_dialogs.h"

#include "platform/window.h"
#include "res/dialog_styles.h"

namespace {

using namespace dialog_styles;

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

// SS_ICON makes the first item's text the name of an icon resource, so it must stay equal to
// kProgramIconName, under which the icon is registered. The statics share the id -1 and so cannot
// be told apart by id. OK is centred: (160 - 36) / 2 gives its x of 62 in a dialog 160 units wide.
constexpr DialogItem kAboutItems[] = {
    {"STATIC", -1, "AAAQMAP",                               kChild | SS_ICON, 12, 10, 20, 20},
    {"STATIC", -1, "Quillmap",                              kCentredText,     40, 10, 110, 10},
    {"STATIC", -1, "Two-dimensional drafting",              kCentredText,     40, 22, 110, 10},
    {"STATIC", -1, "Written by the Quillmap developers.",   kCentredText,     10, 42, 140, 10},
    {"STATIC", -1, "Free to use, share and change.",        kCentredText,     10, 53, 140, 10},
    {"BUTTON",  1, "OK",                                    kDefaultButton,   62, 70, 36, 14},
};

// The choices have consecutive ids, 101 to 104, so one id range covers them. WS_GROUP on None
// opens the group that the arrow keys move in and WS_GROUP on OK ends it; without the second, the
// arrows would run on into the push buttons.
constexpr DialogItem kSnapItems[] = {
    {"BUTTON", 105, "Snap To",  kChild | BS_GROUPBOX,           8,  6, 70, 66},
    {"BUTTON", 101, "None",     kRadio | WS_GROUP | WS_TABSTOP, 16, 18, 50, 12},
    {"BUTTON", 102, "End",      kRadio,                         16, 31, 50, 12},
    {"BUTTON", 103, "Center",   kRadio,                         16, 44, 50, 12},
    {"BUTTON", 104, "Point",    kRadio,                         16, 57, 50, 12},
    {"BUTTON",   1, "Ok",       kDefaultButton | WS_GROUP,      88, 10, 40, 14},
    {"BUTTON",   2, "Cancel",   kButton,                        88, 30, 40, 14},
};

// The property list of Change: the buttons are the change ids.
constexpr DialogItem kChangePropertyItems[] = {
    {"BUTTON", 111, "Property",           kChild | BS_GROUPBOX,            8,   6, 88, 138},
    {"BUTTON", 101, "Line Color",         kRadio | WS_GROUP | WS_TABSTOP, 16,  18, 76, 12},
    {"BUTTON", 102, "Line Type",          kRadio,                         16,  30, 76, 12},
    {"BUTTON", 103, "Line Width",         kRadio,                         16,  42, 76, 12},
    {"BUTTON", 104, "Text Font",          kRadio,                         16,  54, 76, 12},
    {"BUTTON", 105, "Text Angle",         kRadio,                         16,  66, 76, 12},
    {"BUTTON", 106, "Text Orientation",   kRadio,                         16,  78, 76, 12},
    {"BUTTON", 107, "Text Justification", kRadio,                         16,  90, 76, 12},
    {"BUTTON", 108, "Point Color",        kRadio,                         16, 102, 76, 12},
    {"BUTTON", 109, "Point Type",         kRadio,                         16, 114, 76, 12},
    {"BUTTON", 110, "Point Size",         kRadio,                         16, 126, 76, 12},
    {"BUTTON",   1, "OK",                 kDefaultButton | WS_GROUP,     106,  10, 40, 14},
    {"BUTTON",   2, "Cancel",             kButton,                       106,  30, 40, 14},
};

// The rectangle and the group box take ids 106 and 107, which leaves 101 to 105 as one unbroken
// range for the line types. Across, the group box ends at 88, the white rectangle fills 96 to 120
// and the buttons end at 170, 8 units short of the dialog's 178.
constexpr DialogItem kLineTypeItems[] = {
    {"BUTTON", 107, "Line Type",    kChild | BS_GROUPBOX,           8,  6, 80, 82},
    {"BUTTON", 101, "Solid",        kRadio | WS_GROUP | WS_TABSTOP, 16, 18, 66, 12},
    {"BUTTON", 102, "Dash",         kRadio,                         16, 31, 66, 12},
    {"BUTTON", 103, "Dot",          kRadio,                         16, 44, 66, 12},
    {"BUTTON", 104, "Dash-Dot",     kRadio,                         16, 57, 66, 12},
    {"BUTTON", 105, "Dash-Dot-Dot", kRadio,                         16, 70, 66, 12},
    {"STATIC", 106, "",             kChild | SS_WHITERECT,          96, 10, 24, 76},
    {"BUTTON",   1, "OK",           kDefaultButton | WS_GROUP,     130, 10, 40, 14},
    {"BUTTON",   2, "Cancel",       kButton,                       130, 30, 40, 14},
};

// The white rectangle is 40 by 40 dialog units, which need not be square in pixels: a horizontal
// unit is a quarter of the font's average character width, a vertical one an eighth of its height.
// Code that draws in it has to measure it in pixels first.
constexpr DialogItem kPointTypeItems[] = {
    {"BUTTON", 105, "Point Type",   kChild | BS_GROUPBOX,           8,  6, 70, 66},
    {"BUTTON", 101, "Plus",         kRadio | WS_GROUP | WS_TABSTOP, 16, 18, 50, 12},
    {"BUTTON", 102, "X",            kRadio,                         16, 31, 50, 12},
    {"BUTTON", 103, "Circle",       kRadio,                         16, 44, 50, 12},
    {"BUTTON", 104, "Box",          kRadio,                         16, 57, 50, 12},
    {"STATIC", 108, "",             kChild | SS_WHITERECT,          88, 14, 40, 40},
    {"BUTTON",   1, "OK",           kDefaultButton | WS_GROUP,     138, 10, 40, 14},
    {"BUTTON",   2, "Cancel",       kButton,                       138, 30, 40, 14},
};

// Two independent choices: 101 to 103 across and 104 to 106 down. WS_GROUP on Top ends the first
// group and opens the second, so the arrow keys stay within one of them; each range needs its own
// check mark.
constexpr DialogItem kJustificationItems[] = {
    {"BUTTON", 107, "Horizontal Alignment", kChild | BS_GROUPBOX,           8,  6, 86, 54},
    {"BUTTON", 101, "Left",                 kRadio | WS_GROUP | WS_TABSTOP, 16, 18, 70, 12},
    {"BUTTON", 102, "Center",               kRadio,                         16, 31, 70, 12},
    {"BUTTON", 103, "Right",                kRadio,                         16, 44, 70, 12},
    {"BUTTON", 108, "Vertical Alignment",   kChild | BS_GROUPBOX,         102,  6, 86, 54},
    {"BUTTON", 104, "Top",                  kRadio | WS_GROUP | WS_TABSTOP, 110, 18, 70, 12},
    {"BUTTON", 105, "Baseline",             kRadio,                         110, 31, 70, 12},
    {"BUTTON", 106, "Bottom",               kRadio,                         110, 44, 70, 12},
    {"BUTTON",   1, "OK",                   kDefaultButton | WS_GROUP,      46, 68, 40, 14},
    {"BUTTON",   2, "Cancel",               kButton,                       104, 68, 40, 14},
};

// The label, the edit field and "Drawing Units" read as one sentence across the row. BS_3STATE has
// a third, greyed state besides on and off and does not change by itself on a click, so the dialog
// procedure sets it.
constexpr DialogItem kPlotScaleItems[] = {
    {"STATIC", 103, "Plot Scale:  1inch =", kText,                                    8, 10, 72, 10},
    {"EDIT",   101, "",                     kEdit | WS_GROUP,                        82,  8, 60, 12},
    {"STATIC",  -1, "Drawing Units",        kText,                                  146, 10, 52, 10},
    {"BUTTON", 102, "Fit plot to page",     kChild | WS_GROUP | WS_TABSTOP | BS_3STATE, 8, 28, 90, 12},
    {"BUTTON",   1, "OK",                   kDefaultButton | WS_GROUP,              106, 28, 40, 14},
    {"BUTTON",   2, "Cancel",               kButton,                                152, 28, 40, 14},
};

// The button's id 2 is IDCANCEL, which the dialog manager also sends for Esc. As the default
// button it answers Enter too, so both keys and a click arrive as the same command.
constexpr DialogItem kCancelBoxItems[] = {
    {"STATIC", -1, "Cancel Printing", kCentredText,                   8,  8, 104, 10},
    {"BUTTON",  2, "Cancel",          kDefaultButton,                 40, 24, 40, 14},
};

// Print carries id 1 (IDOK) and Close id 2 (IDCANCEL), so Enter and Esc work as in the other
// dialogs. The text under the grey rectangle is 20 units high, room for two lines of 8 units each.
constexpr DialogItem kPreviewItems[] = {
    {"STATIC", 101, "",         kChild | SS_GRAYRECT,       6,  6, 250, 250},
    {"STATIC", 102, "",         kText,                      6, 260, 250, 20},
    {"BUTTON",   1, "&Print",   kDefaultButton | WS_GROUP, 264,   6, 44, 14},
    {"BUTTON",   2, "Close",    kButton,                   264,  24, 44, 14},
};

// Each row gives name, caption, style, position, size and items. Names must be unique, because
// registering a name already taken keeps the first dialog, while control ids need to differ only
// within one dialog: 101 is an edit field in LOC_DLG and a radio button in ElemSnapDlg. The size
// must hold the items: in LOC_DLG the last button ends at 143 of 164 across and 58 of 67 down.
// PrintDlgBox alone has WS_VISIBLE, so it shows even when created modeless.
constexpr DialogResource kDialogs[] = {
    {"LOC_DLG",     "Coordinate Input",  kModalBox, 69, 51, 164, 67, kLocationItems},
    {"AboutBox",    "About Quillmap",    kModalBox, 20, 20, 160, 90, kAboutItems},
    {"ElemSnapDlg", "Element Snap Mode", kModalBox, 40, 40, 138, 80, kSnapItems},
    {"EditTypeDlg", "Select Property To Change", kModalBox, 40, 30, 156, 152,
     kChangePropertyItems},
    {"LineTypeDlg", "Select Line Type", kModalBox, 40, 40, 178, 94, kLineTypeItems},
    {"PointTypeDlg", "Select Point Type", kModalBox, 40, 40, 186, 80, kPointTypeItems},
    {"TextJustDlg", "Select Text Alignment", kModalBox, 40, 40, 196, 90, kJustificationItems},
    {"PlotScale", "Enter Plot Scale", kModalBox, 40, 40, 200, 50, kPlotScaleItems},
    {"PrintDlgBox", "", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 60, 40, 120, 46, kCancelBoxItems},
    {"PrintPreview", "Print Preview", kModalBox, 10, 10, 316, 286, kPreviewItems},
};

}  // namespace

// The span refers to static data and stays valid for the whole run. RegisterQmapResources walks
// it, so a new dialog needs only its items and a row in kDialogs.
std::span<const DialogResource> QmapDialogs() { return kDialogs; }
