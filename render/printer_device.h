// Where printer contexts come from: the Print dialog with the program's one print dialog record,
// or the default printer that WIN.INI's [windows] device names.
#pragma once

#include "platform/types.h"

struct PRINTDLG;

enum class PrinterSource { PrintDialog = 0, WinIni = 1 };

// The record every Print and Print Setup dialog uses; its device blocks carry the printer chosen
// in Print Setup to the next Print/Plot.
PRINTDLG& PrintDialogRecord();
// Fills the record once the main window exists: owner, no printer chosen, PD_RETURNDC,
// PD_NOPAGENUMS, PD_NOSELECTION, PD_USEDEVMODECOPIES, one copy.
void InitPrintDialogRecord(HWND owner);

// A printer context, or null: from WIN.INI, null when a name is missing or there is no such
// printer; from the Print dialog, null when it is cancelled or gives nothing to print on. A
// printer taken from the dialog's record is released from it, so the next Print/Plot starts on
// the default printer again unless Print Setup chooses another.
HDC GetPrinterDevice(PrinterSource source);

// The printer Print/Plot would start on, for a preview: the one Print Setup chose, else the
// default printer; the record keeps its choice. Null when there is none.
HDC ChosenPrinterDevice();
