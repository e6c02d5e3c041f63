// The print job: the drawing's "MAIN" on one page of a printer, with the cancel box and the
// abort procedure that keeps messages flowing while the page is drawn and spooled.
#pragma once

#include "platform/types.h"

class FigureTable;

inline constexpr const char* kCancelBoxName = "PrintDlgBox";
inline constexpr const char* kPrintDocumentName = "Quillmap: Printing";

// Prints "MAIN" at the plot scale, or fitted (the screen's view as large as the page allows),
// with the main window disabled and the cancel box up. Answers 0 when printed; non-zero when
// the job failed, was cancelled, or the cancel box could not be made. The screen's view and
// drawing area are as before afterwards.
int PrintDrawing(HWND window, FigureTable& table, bool fit, HDC printer);

// The document with one page of "MAIN" on a printer already mapped for it: 0 when printed,
// non-zero when it failed or `cancelled` became true while it ran (the document is aborted).
int PrintMainPage(HDC printer, FigureTable& table, const volatile bool& cancelled);

// Pumps waiting messages while the job is not cancelled (the cancel box's through the dialog
// manager), all but paints, which wait for the end of the job; answers whether to go on.
BOOL ABORTPROC(HDC printer, int error);
// The cancel box: any command cancels the job.
BOOL PRINTDLGPROC(HWND box, UINT message, WPARAM wParam, LPARAM lParam);
