// The print preview: the page as a printer would print it, drawn small in a dialog with Print
// and Close.
#pragma once

#include "platform/types.h"

class FigureTable;

inline constexpr const char* kPrintPreviewDialogName = "PrintPreview";
inline constexpr int kPreviewAreaId = 101;
inline constexpr int kPreviewTextId = 102;

// Draws into the control, on grey, the printer's paper as large as it fits, the edge of its
// printable area, and "MAIN" on that area as the printer would print it (at the plot scale, or
// fitted), with the selection in its colour and without erased elements.
void DrawPagePreview(HWND control, FigureTable& table, HDC printer, bool fit);

// The preview dialog with the description under the page: IDOK for Print, IDCANCEL for Close.
int PrintPreviewDialog(HWND owner, FigureTable& table, HDC printer, bool fit, const char* description);
