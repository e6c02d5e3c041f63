// Printer contexts from the Print dialog or from WIN.INI's default printer.
#include "render/printer_device.h"

#include <cstring>

#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/profiles.h"

namespace {

PRINTDLG record;

constexpr std::size_t kDeviceLineSize = 80;

// The next name of the line after leading delimiters, up to the next delimiter; empty when none.
const char* NextName(char*& at, const char* delimiters)
{
    at += std::strspn(at, delimiters);
    // Nothing left but delimiters gives null, which GetPrinterDevice takes as a missing name.
    if (*at == '\0')
        return nullptr;
    char* name = at;
    at += std::strcspn(at, delimiters);
    // The delimiter becomes the terminator, so the names are cut out of the caller's line in place
    // and live no longer than that line. At the end of the line `at` stays on the final zero, and
    // a further call gives null.
    if (*at != '\0')
        *at++ = '\0';
    return name;
}

// The DEVNAMES block's three names (driver, device, output) and a context made from them with
// the record's settings, if any.
HDC DeviceFromNames()
{
    const DWORD size = GlobalSize(record.hDevNames);
    const auto* bytes = static_cast<const char*>(GlobalLock(record.hDevNames));
    if (bytes == nullptr)
        return nullptr;
    HDC dc = nullptr;
    DEVNAMES names;
    if (size > sizeof names) {
        std::memcpy(&names, bytes, sizeof names);
        const auto valid = [size](WORD offset) { return offset >= sizeof(DEVNAMES) && offset < size; };
        // Each offset must lie behind the header and inside the block, and the block's last byte
        // must be zero; a name starting at such an offset then ends within the block.
        if (valid(names.wDriverOffset) && valid(names.wDeviceOffset) && valid(names.wOutputOffset)
            && std::memchr(bytes, '\0', size) != nullptr && bytes[size - 1] == '\0') {
            const auto* settings = static_cast<const DEVMODE*>(record.hDevMode ? GlobalLock(record.hDevMode) : nullptr);
            dc = CreateDC(bytes + names.wDriverOffset, bytes + names.wDeviceOffset, bytes + names.wOutputOffset,
                          settings);
            if (settings)
                GlobalUnlock(record.hDevMode);
        }
    }
    GlobalUnlock(record.hDevNames);
    return dc;
}

void ReleaseChosenPrinter()
{
    if (record.hDevNames)
        GlobalFree(record.hDevNames);
    if (record.hDevMode)
        GlobalFree(record.hDevMode);
    // The record outlives the blocks, so the handles are cleared; otherwise the next dialog or
    // ChosenPrinterDevice would use freed memory.
    record.hDevNames = nullptr;
    record.hDevMode = nullptr;
}

}  // namespace

PRINTDLG& PrintDialogRecord()
{
    return record;
}

void InitPrintDialogRecord(HWND owner)
{
    record = PRINTDLG{};
    record.lStructSize = 52;
    record.hwndOwner = owner;
    record.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_USEDEVMODECOPIES;
    record.nCopies = 1;
}

HDC GetPrinterDevice(PrinterSource source)
{
    if (source == PrinterSource::WinIni) {
        char line[kDeviceLineSize] = {};
        // With no entry the default holds commas alone, so the first name is already null and no
        // context is made.
        GetProfileString("windows", "device", ",,,", line, sizeof line);
        char* at = line;
        // The device name may contain spaces and is cut at commas only: "Wide
        // Plotter,winspool,LPT1:" gives "Wide Plotter", "winspool" and "LPT1:".
        const char* device = NextName(at, ",");
        const char* driver = NextName(at, ", ");
        const char* port = NextName(at, ", ");
        if (device == nullptr || driver == nullptr || port == nullptr)
            return nullptr;
        return CreateDC(driver, device, port, nullptr);
    }
    // The record is kept between dialogs, so an earlier context is cleared lest it be taken for
    // this dialog's answer.
    record.hDC = nullptr;
    if (!PrintDlg(&record))
        return nullptr;
    HDC dc = record.hDC;
    if (dc == nullptr) {
        if (record.hDevNames == nullptr)
            return nullptr;
        dc = DeviceFromNames();
    }
    // The blocks go only after DeviceFromNames has read the names and settings in them.
    ReleaseChosenPrinter();
    return dc;
}

HDC ChosenPrinterDevice()
{
    if (record.hDevNames)
        return DeviceFromNames();
    PRINTDLG defaults;
    // PD_RETURNDEFAULT answers for the default printer without showing a dialog, and the local
    // record leaves the program's own untouched.
    defaults.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
    if (!PrintDlg(&defaults))
        return nullptr;
    // The blocks PrintDlg allocated are the caller's to free; the context does not need them once
    // it exists.
    if (defaults.hDevNames)
        GlobalFree(defaults.hDevNames);
    if (defaults.hDevMode)
        GlobalFree(defaults.hDevMode);
    return defaults.hDC;
}
