// PrintDlg: the Print dialog ("PrintDlg") and the Print Setup dialog ("PrintSetupDlg"), dialogs
// of our own dialog manager. The chosen printer and its settings travel in the record's
// DEVNAMES and DEVMODE blocks; with PD_RETURNDC the dialog makes the printer context too.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/printers.h"
#include "platform/program.h"
#include "platform/window.h"

namespace {

// Runs the Print and Print Setup dialogs on one shared session. PrintDlg fills the session from
// the caller's record, the dialog procedures change it in place, and the outcome goes back as two
// newly allocated global blocks. Print can open Setup as a nested dialog on the same session, so
// Setup keeps a snapshot to restore when it is not accepted. The caller's old blocks are freed
// only after both new ones exist. A printer context is made last, from the final session, and only
// when the flags ask for one.
constexpr const char* kPrintTemplate = "PrintDlg";
constexpr const char* kSetupTemplate = "PrintSetupDlg";
// The value lStructSize must hold. It is a fixed number and not sizeof, which would vary with the
// host's pointer width.
constexpr DWORD kRecordSize = 52;
// The message in PRINTOPTIONSDLGPROC spells this limit out as text, so the two must change
// together.
constexpr int kMaxCopies = 999;

constexpr DWORD kBox = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kTab = kChild | WS_TABSTOP;

// Items with id -1 are fixed labels that the dialog procedure never addresses.
constexpr DialogItem kPrintItems[] = {
    {"STATIC", -1, "Printer:", kChild, 6, 6, 34, 9},
    {"STATIC", kPrintPrinterNameId, "", kChild | SS_NOPREFIX, 42, 6, 140, 18},
    {"STATIC", -1, "Print Range:  All", kChild, 6, 28, 120, 9},
    {"STATIC", -1, "&Copies:", kChild, 6, 46, 34, 9},
    {"EDIT", kPrintCopiesId, "1", kTab | WS_BORDER | WS_GROUP, 42, 44, 28, 12},
    {"BUTTON", IDOK, "OK", kTab | WS_GROUP | BS_DEFPUSHBUTTON, 190, 6, 50, 14},
    {"BUTTON", IDCANCEL, "Cancel", kTab, 190, 24, 50, 14},
    {"BUTTON", kPrintSetupButtonId, "&Setup...", kTab, 190, 42, 50, 14},
};

// WS_GROUP starts a group that runs to the next item with that style. Each pair of radio buttons
// therefore has it on the first button only, and the list that follows closes the pair's group.
constexpr DialogItem kSetupItems[] = {
    {"BUTTON", -1, "Printer", kChild | BS_GROUPBOX, 6, 4, 200, 62},
    {"BUTTON", kSetupDefaultPrinterId, "&Default Printer", kTab | WS_GROUP | BS_AUTORADIOBUTTON, 12, 14, 120, 10},
    {"STATIC", kPrintPrinterNameId, "", kChild | SS_NOPREFIX, 24, 25, 176, 9},
    {"BUTTON", kSetupSpecificPrinterId, "Specific &Printer:", kChild | BS_AUTORADIOBUTTON, 12, 36, 120, 10},
    {"COMBOBOX", kSetupPrinterListId, "", kTab | WS_GROUP | CBS_DROPDOWNLIST, 24, 47, 176, 80},
    {"BUTTON", -1, "Orientation", kChild | BS_GROUPBOX, 6, 70, 90, 40},
    {"BUTTON", kSetupPortraitId, "P&ortrait", kTab | WS_GROUP | BS_AUTORADIOBUTTON, 12, 82, 76, 10},
    {"BUTTON", kSetupLandscapeId, "&Landscape", kChild | BS_AUTORADIOBUTTON, 12, 95, 76, 10},
    {"BUTTON", -1, "Paper", kChild | BS_GROUPBOX, 102, 70, 104, 40},
    {"STATIC", -1, "Si&ze:", kChild, 108, 82, 30, 9},
    {"COMBOBOX", kSetupPaperListId, "", kTab | WS_GROUP | CBS_DROPDOWNLIST, 108, 92, 92, 80},
    {"BUTTON", IDOK, "OK", kTab | WS_GROUP | BS_DEFPUSHBUTTON, 214, 6, 50, 14},
    {"BUTTON", IDCANCEL, "Cancel", kTab, 214, 24, 50, 14},
};

constexpr DialogResource kPrintDialog{kPrintTemplate, "Print", kBox, 30, 30, 248, 66, kPrintItems};
constexpr DialogResource kSetupDialog{kSetupTemplate, "Print Setup", kBox, 30, 30, 272, 118, kSetupItems};

// The dialogs' working copy of the choice (one print dialog at a time).
struct Session {
    PrinterName printer;
    DEVMODE settings;
    int copies = 1;
};
// The dialog procedures are handed no pointer to the choice, so they reach it here. PrintDlg
// resets it before filling it from the record, so nothing carries over from an earlier call.
Session session;

std::string Describe(const PrinterName& printer)
{
    return printer.device + " on " + printer.output;
}

// The output is left out of the comparison: the same device and driver on another port count as
// the same printer.
bool SamePrinter(const PrinterName& a, const PrinterName& b)
{
    return a.device == b.device && a.driver == b.driver;
}

LRESULT SendText(HWND dialog, int id, UINT message, const char* text)
{
    return SendMessage(GetDlgItem(dialog, id), message, 0, static_cast<const void*>(text));
}

// The printer the record's DEVNAMES block names, if it holds one.
bool ReadNames(HGLOBAL block, PrinterName& printer)
{
    const DWORD size = GlobalSize(block);
    const auto* bytes = static_cast<const char*>(block ? GlobalLock(block) : nullptr);
    if (bytes == nullptr)
        return false;
    DEVNAMES names;
    // Strictly greater, because a block that is all header has no room for even one character of
    // text.
    bool read = size > sizeof names;
    if (read) {
        std::memcpy(&names, bytes, sizeof names);
        // Offsets count from the start of the block. One that points into the header or past the
        // end rejects the block, and strnlen keeps a text without a terminator from being read
        // beyond the block.
        auto text = [&](WORD offset, std::string& out) {
            if (offset < sizeof names || offset >= size)
                return false;
            out.assign(bytes + offset, strnlen(bytes + offset, size - offset));
            return true;
        };
        // Reading stops at the first bad offset and may leave the printer partly filled. PrintDlg
        // then replaces it whole with the default printer.
        read = text(names.wDriverOffset, printer.driver) && text(names.wDeviceOffset, printer.device)
            && text(names.wOutputOffset, printer.output);
    }
    GlobalUnlock(block);
    return read;
}

bool ReadSettings(HGLOBAL block, DEVMODE& settings)
{
    const auto* bytes = static_cast<const DEVMODE*>(block ? GlobalLock(block) : nullptr);
    if (bytes == nullptr)
        return false;
    // A larger block is accepted, but only the DEVMODE at its start is copied. A smaller one is
    // refused, and the settings stay untouched.
    const bool read = GlobalSize(block) >= sizeof(DEVMODE);
    if (read)
        std::memcpy(&settings, bytes, sizeof settings);
    GlobalUnlock(block);
    return read;
}

// Lays the header and three terminated texts end to end. With an 8-byte header, driver "SPOOL" and
// device and output "Laser", the offsets are 8, 14 and 20 and the size is 26. The caller owns the
// block, or gets null when memory can't be had.
HGLOBAL NamesBlock(const PrinterName& printer)
{
    const std::size_t driver = sizeof(DEVNAMES);
    const std::size_t device = driver + printer.driver.size() + 1;
    const std::size_t output = device + printer.device.size() + 1;
    const std::size_t size = output + printer.output.size() + 1;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(size));
    auto* bytes = static_cast<char*>(block ? GlobalLock(block) : nullptr);
    if (bytes == nullptr) {
        // The allocation can succeed and the lock still fail, so the block is given back here.
        if (block)
            GlobalFree(block);
        return nullptr;
    }
    // The offsets must fit a WORD. The last field tells whether this is the default printer at the
    // time of the call.
    DEVNAMES names{static_cast<WORD>(driver), static_cast<WORD>(device), static_cast<WORD>(output),
                   static_cast<WORD>(SamePrinter(printer, DefaultPrinter()) ? DN_DEFAULTPRN : 0)};
    std::memcpy(bytes, &names, sizeof names);
    std::memcpy(bytes + driver, printer.driver.c_str(), printer.driver.size() + 1);
    std::memcpy(bytes + device, printer.device.c_str(), printer.device.size() + 1);
    std::memcpy(bytes + output, printer.output.c_str(), printer.output.size() + 1);
    GlobalUnlock(block);
    return block;
}

HGLOBAL SettingsBlock(const DEVMODE& settings)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof settings);
    void* bytes = block ? GlobalLock(block) : nullptr;
    if (bytes == nullptr) {
        if (block)
            GlobalFree(block);
        return nullptr;
    }
    std::memcpy(bytes, &settings, sizeof settings);
    GlobalUnlock(block);
    return block;
}

// Only the device name in the settings is replaced, so orientation, paper and copies survive a
// change of printer. The name has to follow the printer, because the next PrintDlg drops settings
// whose device name doesn't match.
void ChoosePrinter(const PrinterName& printer)
{
    if (SamePrinter(printer, session.printer))
        return;
    const DEVMODE defaults = DefaultSettings(printer);
    session.printer = printer;
    std::memcpy(session.settings.dmDeviceName, defaults.dmDeviceName, sizeof defaults.dmDeviceName);
}

// Sets the controls from the session, so handlers change the session first and then call this. It
// needs the lists already filled.
void ShowSetup(HWND dialog)
{
    const bool isDefault = SamePrinter(session.printer, DefaultPrinter());
    // Ticks one button and clears the others whose ids lie between the two given, so no unrelated
    // control may have an id in that range.
    CheckRadioButton(dialog, kSetupDefaultPrinterId, kSetupSpecificPrinterId,
                     isDefault ? kSetupDefaultPrinterId : kSetupSpecificPrinterId);
    // A row's number is the printer's index in AvailablePrinters, which holds because the rows
    // were added in that order. With no match the list's selection stays as it was.
    const std::vector<PrinterName> printers = AvailablePrinters();
    for (std::size_t i = 0; i < printers.size(); ++i)
        if (SamePrinter(printers[i], session.printer))
            SendDlgItemMessage(dialog, kSetupPrinterListId, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    const bool landscape = session.settings.dmOrientation == DMORIENT_LANDSCAPE;
    CheckRadioButton(dialog, kSetupPortraitId, kSetupLandscapeId, landscape ? kSetupLandscapeId : kSetupPortraitId);
    // A paper code that isn't in kPaperSizes, such as a custom size, selects no row and stays in
    // the settings until the user picks another.
    for (std::size_t i = 0; i < std::size(kPaperSizes); ++i)
        if (kPaperSizes[i].code == session.settings.dmPaperSize)
            SendDlgItemMessage(dialog, kSetupPaperListId, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
}

BOOL SETUPDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetDlgItemText(dialog, kPrintPrinterNameId, ("(currently " + Describe(DefaultPrinter()) + ")").c_str());
        for (const PrinterName& printer : AvailablePrinters())
            SendText(dialog, kSetupPrinterListId, CB_ADDSTRING, Describe(printer).c_str());
        for (const PaperName& paper : kPaperSizes)
            SendText(dialog, kSetupPaperListId, CB_ADDSTRING, paper.name);
        // Comes after the lists are filled, since a row can be selected only once it exists.
        ShowSetup(dialog);
        return TRUE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    // In this message layout wParam is the control's id alone, and the notification code is the
    // high word of lParam.
    const UINT code = HIWORD(static_cast<DWORD>(lParam));
    switch (wParam) {
    case kSetupDefaultPrinterId:
        ChoosePrinter(DefaultPrinter());
        ShowSetup(dialog);
        return TRUE;
    // The button alone changes no printer; that happens when a row of the list is picked.
    case kSetupSpecificPrinterId:
        return TRUE;
    case kSetupPrinterListId:
        if (code == CBN_SELCHANGE) {
            const int chosen = static_cast<int>(SendDlgItemMessage(dialog, kSetupPrinterListId, CB_GETCURSEL, 0, 0));
            const std::vector<PrinterName> printers = AvailablePrinters();
            // With nothing selected the index is negative. The upper bound is needed because the
            // printers are asked for afresh and may be fewer than when the list was filled.
            if (chosen >= 0 && chosen < static_cast<int>(printers.size()))
                ChoosePrinter(printers[chosen]);
            ShowSetup(dialog);
            // ShowSetup ticks the default button when the row picked happens to be the default
            // printer. This puts the tick back on the specific one, where the user made the
            // choice.
            CheckRadioButton(dialog, kSetupDefaultPrinterId, kSetupSpecificPrinterId, kSetupSpecificPrinterId);
        }
        return TRUE;
    case kSetupPortraitId:
    case kSetupLandscapeId:
        session.settings.dmOrientation = wParam == kSetupLandscapeId ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
        return TRUE;
    case kSetupPaperListId:
        if (code == CBN_SELCHANGE) {
            const int chosen = static_cast<int>(SendDlgItemMessage(dialog, kSetupPaperListId, CB_GETCURSEL, 0, 0));
            if (chosen >= 0 && chosen < static_cast<int>(std::size(kPaperSizes)))
                session.settings.dmPaperSize = kPaperSizes[chosen].code;
        }
        return TRUE;
    case IDOK:
    case IDCANCEL:
        // The id of the button becomes the dialog's result. The changes are already in the
        // session, and RunSetup undoes them for anything but IDOK.
        EndDialog(dialog, wParam);
        return TRUE;
    default:
        return FALSE;
    }
}

// The setup dialog on the session; Cancel puts the session back as it was.
bool RunSetup(HWND owner)
{
    // A full copy, because the dialog procedure writes each change at once. A dialog that fails to
    // open restores it too.
    const Session before = session;
    if (DialogBox(ProgramInstance(), kSetupTemplate, owner, SETUPDLGPROC) == IDOK)
        return true;
    session = before;
    return false;
}

BOOL PRINTOPTIONSDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        SetDlgItemText(dialog, kPrintPrinterNameId, Describe(session.printer).c_str());
        SetDlgItemInt(dialog, kPrintCopiesId, static_cast<UINT>(session.copies), FALSE);
        return TRUE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    switch (wParam) {
    case kPrintSetupButtonId:
        // Only an accepted setup can have changed the printer, so otherwise the name shown is
        // still right.
        if (RunSetup(dialog))
            SetDlgItemText(dialog, kPrintPrinterNameId, Describe(session.printer).c_str());
        return TRUE;
    case IDOK: {
        BOOL read = FALSE;
        const int copies = static_cast<int>(GetDlgItemInt(dialog, kPrintCopiesId, &read, FALSE));
        // Text that is no number leaves read FALSE. Along with 0 or 1000 it brings the message,
        // and the dialog stays open with the focus on the field.
        if (!read || copies < 1 || copies > kMaxCopies) {
            MessageBox(dialog, "The number of copies must be from 1 to 999.", "Print", MB_OK | MB_ICONEXCLAMATION);
            SetFocus(GetDlgItem(dialog, kPrintCopiesId));
            return TRUE;
        }
        // The count is stored only on OK, so opening Setup from here doesn't take over what is
        // being typed.
        session.copies = copies;
        EndDialog(dialog, IDOK);
        return TRUE;
    }
    case IDCANCEL:
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

BOOL PrintDlg(PRINTDLG* record)
{
    // The static makes registration happen once, on the first call, before DialogBox looks a
    // template up by name.
    static const bool registered = RegisterDialogResource(kPrintDialog) && RegisterDialogResource(kSetupDialog);
    (void)registered;
    if (record == nullptr || record->lStructSize != kRecordSize) {
        SetCommonDialogError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    // Cleared up front, so that a cancelled dialog returns FALSE with error 0 and can be told from
    // a failure.
    SetCommonDialogError(0);
    session = Session{};
    if (!ReadNames(record->hDevNames, session.printer))
        session.printer = DefaultPrinter();
    // The printer's defaults are loaded first, both to serve when the record has no usable
    // settings and to supply the device name for the test below.
    session.settings = DefaultSettings(session.printer);
    DEVMODE given;
    // Settings made for another device are ignored: a block for "Laser" has no effect when
    // DEVNAMES names "Plotter".
    if (ReadSettings(record->hDevMode, given)
        && std::strncmp(given.dmDeviceName, session.settings.dmDeviceName, sizeof given.dmDeviceName) == 0)
        session.settings = given;
    const bool devModeCopies = (record->Flags & PD_USEDEVMODECOPIES) != 0;
    // A count of 0 or, in the settings, a negative one is raised to 1.
    session.copies = devModeCopies ? std::max<short>(1, session.settings.dmCopies) : std::max<WORD>(1, record->nCopies);

    // PD_RETURNDEFAULT shows no dialog and goes straight on to build the blocks.
    if (!(record->Flags & PD_RETURNDEFAULT)) {
        const bool accepted = (record->Flags & PD_PRINTSETUP)
            ? RunSetup(record->hwndOwner)
            : DialogBox(ProgramInstance(), kPrintTemplate, record->hwndOwner, PRINTOPTIONSDLGPROC) == IDOK;
        if (!accepted)
            return FALSE;
    }
    // The count is reported in one place, so the program doesn't multiply it: 3 copies give
    // dmCopies 3 and nCopies 1 with the flag, and nCopies 3 without it.
    if (devModeCopies) {
        session.settings.dmCopies = static_cast<short>(session.copies);
        record->nCopies = 1;
    } else {
        record->nCopies = static_cast<WORD>(session.copies);
    }
    // Both blocks are made before the record's handles are touched. If either fails, the other is
    // freed and the caller's handles remain valid.
    HGLOBAL names = NamesBlock(session.printer);
    HGLOBAL settings = SettingsBlock(session.settings);
    if (names == nullptr || settings == nullptr) {
        if (names)
            GlobalFree(names);
        if (settings)
            GlobalFree(settings);
        SetCommonDialogError(CDERR_GENERICERROR);
        return FALSE;
    }
    // The old handles die here, so a caller that kept copies of them must take the new ones from
    // the record, which it then owns.
    if (record->hDevNames)
        GlobalFree(record->hDevNames);
    if (record->hDevMode)
        GlobalFree(record->hDevMode);
    record->hDevNames = names;
    record->hDevMode = settings;
    // Print Setup only chooses; the context comes with the Print dialog.
    if ((record->Flags & (PD_RETURNDC | PD_RETURNIC)) && !(record->Flags & PD_PRINTSETUP)) {
        record->hDC = CreateDC(session.printer.driver.c_str(), session.printer.device.c_str(),
                               session.printer.output.c_str(), &session.settings);
        if (record->hDC == nullptr)
            SetCommonDialogError(PDERR_CREATEICFAILURE);
    }
    return TRUE;
}
