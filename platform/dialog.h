// Dialog family: message boxes, the dialog manager, controls, common dialogs (file, colour,
// font, print).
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

// List boxes: a column of texts, each with a 32-bit word of the program's; one is selected.
constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_SORT = 0x0002;
constexpr DWORD LBS_STANDARD = 0x00A00003;   // notify, sort, vertical scroll bar, border
constexpr UINT LB_ADDSTRING = WM_USER + 1;
constexpr UINT LB_INSERTSTRING = WM_USER + 2;
constexpr UINT LB_DELETESTRING = WM_USER + 3;
constexpr UINT LB_RESETCONTENT = WM_USER + 5;
constexpr UINT LB_SETCURSEL = WM_USER + 7;
constexpr UINT LB_GETCURSEL = WM_USER + 9;
constexpr UINT LB_GETTEXT = WM_USER + 10;
constexpr UINT LB_GETTEXTLEN = WM_USER + 11;
constexpr UINT LB_GETCOUNT = WM_USER + 12;
constexpr UINT LB_SELECTSTRING = WM_USER + 13;
constexpr UINT LB_FINDSTRING = WM_USER + 16;
constexpr UINT LB_GETITEMDATA = WM_USER + 26;
constexpr UINT LB_SETITEMDATA = WM_USER + 27;
constexpr UINT LB_FINDSTRINGEXACT = WM_USER + 35;
constexpr LRESULT LB_ERR = -1;

// Combo boxes: a list that drops down under a field (CBS_DROPDOWNLIST: the field only shows the
// selection; CBS_DROPDOWN: it can be typed into; CBS_SIMPLE: the list is always shown).
constexpr DWORD CBS_SIMPLE = 0x0001;
constexpr DWORD CBS_DROPDOWN = 0x0002;
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_SORT = 0x0100;
constexpr UINT CB_LIMITTEXT = WM_USER + 1;
constexpr UINT CB_ADDSTRING = WM_USER + 3;
constexpr UINT CB_DELETESTRING = WM_USER + 4;
constexpr UINT CB_GETCOUNT = WM_USER + 6;
constexpr UINT CB_GETCURSEL = WM_USER + 7;
constexpr UINT CB_GETLBTEXT = WM_USER + 8;
constexpr UINT CB_GETLBTEXTLEN = WM_USER + 9;
constexpr UINT CB_INSERTSTRING = WM_USER + 10;
constexpr UINT CB_RESETCONTENT = WM_USER + 11;
constexpr UINT CB_FINDSTRING = WM_USER + 12;
constexpr UINT CB_SELECTSTRING = WM_USER + 13;
constexpr UINT CB_SETCURSEL = WM_USER + 14;
constexpr UINT CB_SHOWDROPDOWN = WM_USER + 15;
constexpr UINT CB_GETITEMDATA = WM_USER + 16;
constexpr UINT CB_SETITEMDATA = WM_USER + 17;
constexpr UINT CB_FINDSTRINGEXACT = WM_USER + 24;
constexpr LRESULT CB_ERR = -1;

// Notifications, in the high word of WM_COMMAND's long parameter.
constexpr UINT BN_CLICKED = 0;
constexpr UINT EN_SETFOCUS = 0x0100;
constexpr UINT EN_KILLFOCUS = 0x0200;
constexpr UINT EN_CHANGE = 0x0300;
constexpr UINT EN_UPDATE = 0x0400;
constexpr UINT EN_MAXTEXT = 0x0501;
constexpr UINT LBN_SELCHANGE = 1;
constexpr UINT LBN_DBLCLK = 2;
constexpr UINT CBN_SELCHANGE = 1;
constexpr UINT CBN_DBLCLK = 2;
constexpr UINT CBN_SETFOCUS = 3;
constexpr UINT CBN_KILLFOCUS = 4;
constexpr UINT CBN_EDITCHANGE = 5;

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
// Why the last common dialog answered FALSE; 0 when the user cancelled. The dialogs set it.
DWORD CommDlgExtendedError();
void SetCommonDialogError(DWORD error);

// ---- Colour dialog -----------------------------------------------------------------------
constexpr DWORD CC_RGBINIT = 0x00000001;
constexpr DWORD CC_FULLOPEN = 0x00000002;
constexpr DWORD CC_PREVENTFULLOPEN = 0x00000004;
constexpr DWORD CC_SHOWHELP = 0x00000008;

struct CHOOSECOLOR {
    DWORD lStructSize = sizeof(CHOOSECOLOR);
    HWND hwndOwner = nullptr;
    HWND hInstance = nullptr;
    COLORREF rgbResult = 0;             // in with CC_RGBINIT: the colour selected at first
    COLORREF* lpCustColors = nullptr;   // 16 custom colours, in and out
    DWORD Flags = 0;
    LPARAM lCustData = 0;
};

// The dialog "ChooseColor": the 48 basic colours (control 720 + i shows kBasicColors[i]), the
// 16 custom colours (control 768 + i), and, unless CC_PREVENTFULLOPEN forbids it, the part that
// defines a custom colour by its red, green and blue (fields 706, 707, 708; "Add to Custom
// Colors" 712), opened by button 719 or at once with CC_FULLOPEN. TRUE with the colour in
// rgbResult; FALSE on Cancel or failure (CommDlgExtendedError).
BOOL ChooseColor(CHOOSECOLOR* record);

constexpr int kBasicColorFirstId = 720;
constexpr int kCustomColorFirstId = 768;
constexpr int kColorRedId = 706;
constexpr int kColorGreenId = 707;
constexpr int kColorBlueId = 708;
constexpr int kColorAddCustomId = 712;
constexpr int kColorFullOpenId = 719;
inline constexpr COLORREF kBasicColors[48] = {
    RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),
    RGB(128, 255, 255), RGB(0, 128, 255),   RGB(255, 128, 192), RGB(255, 128, 255),
    RGB(255, 0, 0),     RGB(255, 255, 0),   RGB(128, 255, 0),   RGB(0, 255, 64),
    RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192), RGB(255, 0, 255),
    RGB(128, 64, 64),   RGB(255, 128, 64),  RGB(0, 255, 0),     RGB(0, 128, 128),
    RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(255, 0, 128),
    RGB(128, 0, 0),     RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),
    RGB(0, 0, 255),     RGB(0, 0, 160),     RGB(128, 0, 128),   RGB(128, 0, 255),
    RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),      RGB(0, 64, 64),
    RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 0, 128),
    RGB(0, 0, 0),       RGB(128, 128, 0),   RGB(128, 128, 64),  RGB(128, 128, 128),
    RGB(64, 128, 128),  RGB(192, 192, 192), RGB(64, 64, 64),    RGB(255, 255, 255),
};

// ---- Font dialog -------------------------------------------------------------------------
constexpr DWORD CF_SCREENFONTS = 0x00000001;
constexpr DWORD CF_PRINTERFONTS = 0x00000002;
constexpr DWORD CF_BOTH = CF_SCREENFONTS | CF_PRINTERFONTS;
constexpr DWORD CF_SHOWHELP = 0x00000004;
constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
constexpr DWORD CF_EFFECTS = 0x00000100;
constexpr DWORD CF_FORCEFONTEXIST = 0x00010000;
constexpr DWORD CF_TTONLY = 0x00040000;
constexpr DWORD CF_NOSIZESEL = 0x00200000;

constexpr WORD SCREEN_FONTTYPE = 0x2000;
constexpr WORD PRINTER_FONTTYPE = 0x4000;
constexpr WORD BOLD_FONTTYPE = 0x0100;
constexpr WORD ITALIC_FONTTYPE = 0x0200;
constexpr WORD REGULAR_FONTTYPE = 0x0400;

struct CHOOSEFONT {
    DWORD lStructSize = sizeof(CHOOSEFONT);
    HWND hwndOwner = nullptr;
    HDC hDC = nullptr;              // the printer whose fonts CF_PRINTERFONTS lists; may be null
    LOGFONT* lpLogFont = nullptr;   // in with CF_INITTOLOGFONTSTRUCT, out always
    int iPointSize = 0;             // out: tenths of a point
    DWORD Flags = 0;
    COLORREF rgbColors = 0;         // in and out with CF_EFFECTS
    LPARAM lCustData = 0;
    WORD nFontType = 0;             // out
    int nSizeMin = 0;
    int nSizeMax = 0;
};

// The dialog "ChooseFont": faces (list 1136; TrueType outline faces only with CF_TTONLY), style
// (list 1137: Regular, Italic, Bold, Bold Italic), size in points (field 1138, with a list of
// common sizes unless CF_NOSIZESEL), and with CF_EFFECTS strike-out (1040), underline (1041)
// and colour (drop-down 1139 of 16 named colours: Black, Maroon, Green, Olive, Navy, Purple,
// Teal, Gray, Silver, Red, Lime, Yellow, Blue, Fuchsia, Aqua, White), and a sample (1092). TRUE
// with the font in lpLogFont (its height for the screen's resolution), the size and the colour;
// FALSE on Cancel or failure.
BOOL ChooseFont(CHOOSEFONT* record);

constexpr int kFontFaceListId = 1136;
constexpr int kFontStyleListId = 1137;
constexpr int kFontSizeId = 1138;
constexpr int kFontColorId = 1139;
constexpr int kFontStrikeOutId = 1040;
constexpr int kFontUnderlineId = 1041;
constexpr int kFontSampleId = 1092;

// ---- Print dialogs -----------------------------------------------------------------------
constexpr DWORD PD_ALLPAGES = 0x00000000;
constexpr DWORD PD_SELECTION = 0x00000001;
constexpr DWORD PD_PAGENUMS = 0x00000002;
constexpr DWORD PD_NOSELECTION = 0x00000004;
constexpr DWORD PD_NOPAGENUMS = 0x00000008;
constexpr DWORD PD_COLLATE = 0x00000010;
constexpr DWORD PD_PRINTTOFILE = 0x00000020;
constexpr DWORD PD_PRINTSETUP = 0x00000040;
constexpr DWORD PD_NOWARNING = 0x00000080;
constexpr DWORD PD_RETURNDC = 0x00000100;
constexpr DWORD PD_RETURNIC = 0x00000200;
constexpr DWORD PD_RETURNDEFAULT = 0x00000400;
constexpr DWORD PD_SHOWHELP = 0x00000800;
constexpr DWORD PD_USEDEVMODECOPIES = 0x00040000;

// A printer's settings (the part the program and the dialogs use), in the block hDevMode names.
constexpr short DMORIENT_PORTRAIT = 1;
constexpr short DMORIENT_LANDSCAPE = 2;
constexpr short DMPAPER_LETTER = 1;
constexpr short DMPAPER_LEGAL = 5;
constexpr short DMPAPER_A3 = 8;
constexpr short DMPAPER_A4 = 9;
constexpr short DMPAPER_A5 = 11;
constexpr short DMPAPER_USER = 0;   // dmPaperWidth by dmPaperLength, tenths of a millimetre
constexpr DWORD DM_ORIENTATION = 0x0001;
constexpr DWORD DM_PAPERSIZE = 0x0002;
constexpr DWORD DM_PAPERLENGTH = 0x0004;
constexpr DWORD DM_PAPERWIDTH = 0x0008;
constexpr DWORD DM_COPIES = 0x0100;

struct DEVMODE {
    char dmDeviceName[32] = {};
    WORD dmSpecVersion = 0x30A;
    WORD dmDriverVersion = 0;
    WORD dmSize = sizeof(DEVMODE);
    WORD dmDriverExtra = 0;
    DWORD dmFields = 0;
    short dmOrientation = DMORIENT_PORTRAIT;
    short dmPaperSize = DMPAPER_A4;
    short dmPaperLength = 0;
    short dmPaperWidth = 0;
    short dmScale = 100;
    short dmCopies = 1;
};

// The three names of a printer, in the block hDevNames names: offsets (in bytes from the start
// of the block) of zero-terminated strings that follow the record.
constexpr WORD DN_DEFAULTPRN = 0x0001;
struct DEVNAMES {
    WORD wDriverOffset = 0;
    WORD wDeviceOffset = 0;
    WORD wOutputOffset = 0;
    WORD wDefault = 0;
};

struct PRINTDLG {
    DWORD lStructSize = 52;
    HWND hwndOwner = nullptr;
    HGLOBAL hDevMode = nullptr;    // in and out: a DEVMODE block, or none
    HGLOBAL hDevNames = nullptr;   // in and out: a DEVNAMES block, or none (the default printer)
    HDC hDC = nullptr;             // out with PD_RETURNDC
    DWORD Flags = 0;
    WORD nFromPage = 0;
    WORD nToPage = 0;
    WORD nMinPage = 0;
    WORD nMaxPage = 0;
    WORD nCopies = 1;
    HINSTANCE hInstance = nullptr;
    LPARAM lCustData = 0;
};

// The dialog "PrintDlg" (printer shown in 1088, copies field 1154, Setup button 1024 opening the
// setup dialog), or with PD_PRINTSETUP the dialog "PrintSetupDlg" (radio buttons 1056 "Default
// Printer" and 1057 "Specific Printer" with the drop-down 1136 of printers, paper size drop-down
// 1137, orientation radio buttons 1072 portrait and 1073 landscape). Both start on the printer
// that hDevNames names, else on the default printer (WIN.INI [windows] device when it names a
// printer, else the system's default, else the PDF printer), with the settings of hDevMode.
// TRUE with new hDevMode and hDevNames blocks (the old ones freed) and, for the Print dialog
// with PD_RETURNDC, a printer context; FALSE on Cancel or failure, the record unchanged.
// PD_RETURNDEFAULT answers the starting printer without showing a dialog.
BOOL PrintDlg(PRINTDLG* record);

constexpr int kPrintPrinterNameId = 1088;
constexpr int kPrintCopiesId = 1154;
constexpr int kPrintSetupButtonId = 1024;
constexpr int kSetupDefaultPrinterId = 1056;
constexpr int kSetupSpecificPrinterId = 1057;
constexpr int kSetupPrinterListId = 1136;
constexpr int kSetupPaperListId = 1137;
constexpr int kSetupPortraitId = 1072;
constexpr int kSetupLandscapeId = 1073;

constexpr DWORD CDERR_GENERICERROR = 0xFFFF;
constexpr DWORD PDERR_PRINTERNOTFOUND = 0x100B;
constexpr DWORD PDERR_CREATEICFAILURE = 0x100A;
