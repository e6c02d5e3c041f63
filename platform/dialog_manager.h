// Inside the platform layer: the dialog manager's record of each dialog it made.
#pragma once

#include <string>
#include <vector>

#include "platform/modal_loop.h"
#include "platform/types.h"

struct DialogState {
    DLGPROC proc = nullptr;
    std::string templateName;
    std::vector<HWND> items;      // controls in template order
    std::vector<DWORD> styles;    // their styles
    int defaultId = 0;            // the default push button's id; 0: none
    int baseWidth = 8;            // dialog base units: average character width and height
    int baseHeight = 16;
    bool modal = false;
    ModalRun run;
    int result = 0;
};

// Dialog units to pixels, rounded: x × base width / 4, y × base height / 8.
int DialogUnitsX(const DialogState& state, int x);
int DialogUnitsY(const DialogState& state, int y);

// The record of a dialog the manager made, or null.
DialogState* DialogStateOf(HWND dialog);
// The dialog that owns the control, or null.
HWND DialogOfControl(HWND control);
// Starts taking the dialog manager's keys from Qt (once, for every dialog).
void WatchDialogKeys();
// The focus as the keyboard moves it: into a radio group at its checked button, into an edit
// field with its text selected.
void FocusByKeyboard(HWND control);
// The controls of the control's group: from the last WS_GROUP item up to the next one.
std::vector<HWND> DialogGroupOf(HWND control);
