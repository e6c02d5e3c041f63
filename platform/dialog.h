// Dialog family: message boxes, the dialog manager, common dialogs.
#pragma once

#include <span>

#include "platform/types.h"
#include "platform/window.h"

// ---- Message boxes -------------------------------------------------------------------------
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Modal; the owner is disabled meanwhile. Answers the button pressed, or 0 when it cannot be shown.
// Esc answers IDCANCEL where there is a Cancel button, IDOK on a box with OK alone, and is
// ignored otherwise.
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);

// ---- Dialog templates --------------------------------------------------------------------
constexpr DWORD DS_ABSALIGN = 0x0001;
constexpr DWORD DS_SYSMODAL = 0x0002;
constexpr DWORD DS_LOCALEDIT = 0x0020;
constexpr DWORD DS_SETFONT = 0x0040;
constexpr DWORD DS_MODALFRAME = 0x0080;
constexpr DWORD DS_NOIDLEMSG = 0x0100;

// One control of a dialog template, positions and sizes in dialog units.
struct DialogItem {
    const char* className;   // "STATIC", "EDIT", "BUTTON" or a class the program registered
    int id;
    const char* text;
    DWORD style;
    int x, y, cx, cy;
};

// A dialog template declared as data and found by name, as the program's resources hold them.
struct DialogResource {
    const char* name;
    const char* caption;
    DWORD style;
    int x, y, cx, cy;
    std::span<const DialogItem> items;
    const char* className = "";   // empty: the system's dialog class
    const char* fontFace = "";    // with DS_SETFONT: face and size of the dialog's font
    int pointSize = 0;
};

// Makes the template findable by DialogBox and CreateDialog; names compare case-insensitively.
// The table is kept by reference: declare it static.
// False when the name is taken or the table is not usable.
bool RegisterDialogResource(const DialogResource& resource);

// ---- Dialog manager ----------------------------------------------------------------------
// Modal: runs until EndDialog and answers its result; -1 when the dialog cannot be made.
int DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC dialogProc);
int DialogBoxParam(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC dialogProc,
                   LPARAM initParam);
// The template is a Windows 3.x binary dialog template in a global memory block.
int DialogBoxIndirect(HINSTANCE instance, HGLOBAL templateBlock, HWND owner, DLGPROC dialogProc);
int DialogBoxIndirectParam(HINSTANCE instance, HGLOBAL templateBlock, HWND owner,
                           DLGPROC dialogProc, LPARAM initParam);
// Modeless: the dialog stays until DestroyWindow; the program's loop passes its messages through
// IsDialogMessage. Null when it cannot be made.
HWND CreateDialog(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC dialogProc);
HWND CreateDialogParam(HINSTANCE instance, const char* templateName, HWND owner,
                       DLGPROC dialogProc, LPARAM initParam);

BOOL EndDialog(HWND dialog, int result);
// Handles the message when it is for the dialog: TRUE when it did. The keyboard interface: Tab
// and Shift+Tab move between WS_TABSTOP controls (into a radio group at its checked button), the
// arrow keys within a WS_GROUP (a radio button reached so is clicked), a mnemonic letter ("&O")
// with Alt, or alone where the focus takes no characters, chooses its control, Enter presses the
// focused push button or the default one (else IDOK), Esc IDCANCEL. Controls say through
// WM_GETDLGCODE which keys they keep for themselves.
BOOL IsDialogMessage(HWND dialog, MSG* message);
// The next (or previous) enabled, shown WS_TABSTOP control after `control`, round the end; null
// when the dialog has none.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// The next (or previous) enabled, shown control of `control`'s group, round its ends.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// The window procedure of dialogs: the dialog procedure first, then the default handling. A
// program's dialog class hands its messages to it; a dialog procedure never calls it.
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

HWND GetDlgItem(HWND dialog, int id);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemText(HWND dialog, int id, const char* text);
int GetDlgItemText(HWND dialog, int id, char* buffer, int bufferSize);   // characters copied
void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// Reads a whole number; *translated (when given) tells whether the text held one.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
void CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks `checkId` and clears every other button numbered firstId..lastId.
void CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
// Dialog units to pixels: x × average character width / 4, y × character height / 8.
void MapDialogRect(HWND dialog, RECT* rect);

// ---- Controls ----------------------------------------------------------------------------
constexpr DWORD SS_LEFT = 0x00;
constexpr DWORD SS_CENTER = 0x01;
constexpr DWORD SS_RIGHT = 0x02;
constexpr DWORD SS_ICON = 0x03;
constexpr DWORD SS_BLACKRECT = 0x04;
constexpr DWORD SS_GRAYRECT = 0x05;
constexpr DWORD SS_WHITERECT = 0x06;
constexpr DWORD SS_BLACKFRAME = 0x07;
constexpr DWORD SS_GRAYFRAME = 0x08;
constexpr DWORD SS_WHITEFRAME = 0x09;
constexpr DWORD SS_SIMPLE = 0x0B;
constexpr DWORD SS_LEFTNOWORDWRAP = 0x0C;
constexpr DWORD SS_TYPEMASK = 0x0F;
constexpr DWORD SS_NOPREFIX = 0x80;

constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_UPPERCASE = 0x0008;
constexpr DWORD ES_LOWERCASE = 0x0010;
constexpr DWORD ES_PASSWORD = 0x0020;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_READONLY = 0x0800;

constexpr DWORD BS_PUSHBUTTON = 0x00;
constexpr DWORD BS_DEFPUSHBUTTON = 0x01;
constexpr DWORD BS_CHECKBOX = 0x02;
constexpr DWORD BS_AUTOCHECKBOX = 0x03;
constexpr DWORD BS_RADIOBUTTON = 0x04;
constexpr DWORD BS_3STATE = 0x05;
constexpr DWORD BS_AUTO3STATE = 0x06;
constexpr DWORD BS_GROUPBOX = 0x07;
constexpr DWORD BS_USERBUTTON = 0x08;
constexpr DWORD BS_AUTORADIOBUTTON = 0x09;
constexpr DWORD BS_OWNERDRAW = 0x0B;
constexpr DWORD BS_TYPEMASK = 0x0F;
constexpr DWORD BS_LEFTTEXT = 0x20;

constexpr UINT BST_UNCHECKED = 0;
constexpr UINT BST_CHECKED = 1;
constexpr UINT BST_INDETERMINATE = 2;

// Control messages (the 16-bit numbers).
constexpr UINT EM_LIMITTEXT = WM_USER + 21;
constexpr UINT EM_SETSEL = WM_USER + 1;
constexpr UINT BM_GETCHECK = WM_USER + 0;
constexpr UINT BM_SETCHECK = WM_USER + 1;
constexpr UINT BM_GETSTATE = WM_USER + 2;
constexpr UINT BM_SETSTATE = WM_USER + 3;
constexpr UINT BM_SETSTYLE = WM_USER + 4;
constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
constexpr UINT DC_HASDEFID = 0x534B;   // high word of DM_GETDEFID's answer when there is one

// Answers to WM_GETDLGCODE: what a control is and which keys it keeps from the dialog manager.
constexpr UINT DLGC_WANTARROWS = 0x0001;
constexpr UINT DLGC_WANTTAB = 0x0002;
constexpr UINT DLGC_WANTALLKEYS = 0x0004;
constexpr UINT DLGC_HASSETSEL = 0x0008;
constexpr UINT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr UINT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr UINT DLGC_RADIOBUTTON = 0x0040;
constexpr UINT DLGC_WANTCHARS = 0x0080;
constexpr UINT DLGC_STATIC = 0x0100;
constexpr UINT DLGC_BUTTON = 0x2000;

// Notifications, in the high word of WM_COMMAND's long parameter.
constexpr UINT BN_CLICKED = 0;
constexpr UINT EN_SETFOCUS = 0x0100;
constexpr UINT EN_KILLFOCUS = 0x0200;
constexpr UINT EN_CHANGE = 0x0300;
constexpr UINT EN_UPDATE = 0x0400;
constexpr UINT EN_MAXTEXT = 0x0501;

// ---- Common file dialogs -----------------------------------------------------------------
constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_SHOWHELP = 0x00000010;
constexpr DWORD OFN_NOVALIDATE = 0x00000100;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_EXTENSIONDIFFERENT = 0x00000400;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
constexpr DWORD OFN_SHAREAWARE = 0x00004000;
constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;
constexpr DWORD OFN_NOTESTFILECREATE = 0x00010000;

// The file dialogs' record. The filter is pairs of description and pattern ("*.QM1", several
// separated by ';'), each zero-terminated, ended by an empty string; nFilterIndex counts from 1.
struct OPENFILENAME {
    DWORD lStructSize = sizeof(OPENFILENAME);
    HWND hwndOwner = nullptr;
    HINSTANCE hInstance = nullptr;
    const char* lpstrFilter = nullptr;
    char* lpstrCustomFilter = nullptr;
    DWORD nMaxCustFilter = 0;
    DWORD nFilterIndex = 0;
    char* lpstrFile = nullptr;        // in: the proposed name; out: the chosen full path
    DWORD nMaxFile = 0;               // size of lpstrFile in bytes, terminator included
    char* lpstrFileTitle = nullptr;   // out, when given: the name without its folder
    DWORD nMaxFileTitle = 0;
    const char* lpstrInitialDir = nullptr;
    const char* lpstrTitle = nullptr;
    DWORD Flags = 0;
    UINT nFileOffset = 0;      // out: where the name starts in lpstrFile
    UINT nFileExtension = 0;   // out: where the extension starts (0: none)
    const char* lpstrDefExt = nullptr;   // appended (after a '.') to a name without extension
    LPARAM lCustData = 0;
};

// TRUE with the chosen path in lpstrFile; FALSE on Cancel or failure (CommDlgExtendedError).
BOOL GetOpenFileName(OPENFILENAME* record);
BOOL GetSaveFileName(OPENFILENAME* record);

constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
constexpr DWORD CDERR_INITIALIZATION = 0x0002;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;
// Why the last common dialog answered FALSE; 0 when the user cancelled.
DWORD CommDlgExtendedError();

// Colour, font and print dialogs are declared below by their own work.
