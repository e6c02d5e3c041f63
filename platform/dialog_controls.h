// Inside the platform layer: the system's control classes (STATIC, EDIT, BUTTON, LISTBOX,
// COMBOBOX) and the
// dialog class, all windows made through RegisterWidgetClass.
#pragma once

#include <QString>

#include "platform/types.h"

class QWidget;

constexpr const char* kDialogClassName = "#32770";
// Where a static control keeps its Windows text (its label shows it without the '&' marks).
constexpr const char* kWindowTextProperty = "qmapWindowText";
// Set on a static control whose '&' is shown as it is (SS_NOPREFIX): it has no mnemonic.
constexpr const char* kNoPrefixProperty = "qmapNoPrefix";

// Registers the dialog class and the control classes once; true when they are available. The
// window family calls it before it looks up or registers a class, so every program has them.
bool EnsureSystemClasses();

// The control tells its parent what happened (WM_COMMAND with its id and the code). Posted,
// because Qt's input handlers only queue messages.
void PostNotification(HWND control, UINT code);
void SendNotification(HWND control, UINT code);

// The Windows text of a control ("&" marks stay in it): what the control shows.
QString ControlText(HWND control);
void SetControlText(HWND control, const QString& text);   // notifies as the class does
void ShowControlText(QWidget* widget, const QString& text);   // the widget's part of it
// WM_SETTEXT, WM_GETTEXT and WM_GETTEXTLENGTH of every control class; true when handled.
bool HandleTextMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// The style the control was made with, kept on its widget by the class's factory.
QWidget* KeepStyle(QWidget* widget, DWORD style);
DWORD ControlStyle(HWND control);

// The button classes' own check logic, for auto buttons when clicked.
void ApplyAutoCheck(HWND button);

LRESULT StaticControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
QWidget* CreateStaticWidget(HWND self, QWidget* parent, DWORD style, const char* text);
LRESULT EditControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
QWidget* CreateEditWidget(HWND self, QWidget* parent, DWORD style, const char* text);
LRESULT ButtonControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
QWidget* CreateButtonWidget(HWND self, QWidget* parent, DWORD style, const char* text);
LRESULT ListBoxControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
QWidget* CreateListBoxWidget(HWND self, QWidget* parent, DWORD style, const char* text);
LRESULT ComboBoxControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
QWidget* CreateComboBoxWidget(HWND self, QWidget* parent, DWORD style, const char* text);
// The colour dialog's swatches ("SWATCH"): BM_SETCHECK and BM_GETCHECK, and the colour shown.
LRESULT SwatchControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
QWidget* CreateSwatchWidget(HWND self, QWidget* parent, DWORD style, const char* text);
void SetSwatchColour(HWND swatch, COLORREF colour);
constexpr const char* kSwatchClassName = "SWATCH";
QWidget* CreateDialogWidget(HWND self, QWidget* parent, DWORD style, const char* text);
