// The window styles the program's dialog templates are made of.
#pragma once

#include "platform/dialog.h"
#include "platform/window.h"

namespace dialog_styles {

inline constexpr DWORD kModalBox = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
// WS_VISIBLE is needed here, since a child without it stays hidden when its dialog appears.
inline constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
inline constexpr DWORD kText = kChild | SS_LEFT;
inline constexpr DWORD kCentredText = kChild | SS_CENTER;
inline constexpr DWORD kEdit = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
inline constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
inline constexpr DWORD kDefaultButton = kChild | WS_TABSTOP | BS_DEFPUSHBUTTON;
// Not the automatic kind: the dialog procedure has to move the check mark itself. The first radio
// button of a group adds WS_GROUP and WS_TABSTOP.
inline constexpr DWORD kRadio = kChild | BS_RADIOBUTTON;
inline constexpr DWORD kGroupBox = kChild | BS_GROUPBOX;

}  // namespace dialog_styles
