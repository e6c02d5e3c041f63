// The print job with its cancel box and abort procedure.
#include "render/print_drawing.h"

#include "db/draw_mode.h"
#include "db/figure_table.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/program.h"
#include "platform/window.h"
#include "render/page_view.h"
#include "render/screen_render.h"

namespace {

// Set by the cancel box's procedure, which runs from inside the printing calls when ABORTPROC
// dispatches messages. It is volatile so that each test reads it afresh.
volatile bool printAborted = false;
HWND cancelBox = nullptr;

// Any message but WM_PAINT: a repaint now would draw the screen through the page's view and
// take the current device from the page being drawn. The windows repaint after the job.
bool NextMessage(MSG& msg)
{
    // One filter range cannot leave out a message in its middle, hence two calls. Neither waits:
    // with both ranges empty the answer is false.
    return PeekMessage(&msg, nullptr, 0, WM_PAINT - 1, PM_REMOVE)
        || PeekMessage(&msg, nullptr, WM_PAINT + 1, 0xFFFF, PM_REMOVE);
}

}  // namespace

BOOL PRINTDLGPROC(HWND box, UINT message, WPARAM, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        SetWindowText(box, "Quillmap");
        // With Close greyed, the box is left through a command, and any command counts as
        // cancelling.
        EnableMenuItem(GetSystemMenu(box, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        return TRUE;
    case WM_COMMAND:
        printAborted = true;
        // The window is enabled before the box goes; otherwise Windows could activate another
        // program's window.
        EnableWindow(GetParent(box), TRUE);
        DestroyWindow(box);
        // Cleared so that ABORTPROC does not hand a destroyed box to IsDialogMessage.
        cancelBox = nullptr;
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL ABORTPROC(HDC, int)
{
    MSG msg;
    while (!printAborted && NextMessage(msg)) {
        // The box is looked up again for each message, since the one before may have destroyed it.
        if (cancelBox == nullptr || !IsDialogMessage(cancelBox, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return !printAborted;
}

// Answers 0 for success and 1 for failure. `cancelled` is a reference so that a cancel during the
// job is seen here.
int PrintMainPage(HDC printer, FigureTable& table, const volatile bool& cancelled)
{
    DOCINFO info;
    info.lpszDocName = kPrintDocumentName;
    if (StartDoc(printer, &info) <= 0)
        return 1;
    bool failed = StartPage(printer) <= 0;
    if (!failed)
        DrawFigureOnDevice(printer, table, "MAIN", DrawMode::Normal);
    // The order matters: EndPage is skipped after a failure or a cancel, and `cancelled` is read
    // again because the user may cancel while EndPage runs.
    if (failed || cancelled || EndPage(printer) <= 0 || cancelled) {
        AbortDoc(printer);
        return 1;
    }
    return EndDoc(printer) > 0 ? 0 : 1;
}

int PrintDrawing(HWND window, FigureTable& table, bool fit, HDC printer)
{
    SetBkMode(printer, TRANSPARENT);
    // Built before the mapping changes the view; its destructor restores the screen's view on
    // every return below.
    const PageViewScope screenView(ViewKeeping::ZoomHistory);
    MapViewToPage(printer, fit);

    // The cancel box is modeless, so the window is disabled by hand. Otherwise ABORTPROC would
    // dispatch the user's input to it in the middle of the job.
    EnableWindow(window, FALSE);
    printAborted = false;
    cancelBox = CreateDialog(ProgramInstance(), kCancelBoxName, window, PRINTDLGPROC);
    if (cancelBox == nullptr || SetAbortProc(printer, ABORTPROC) <= 0) {
        EnableWindow(window, TRUE);
        if (cancelBox)
            DestroyWindow(cancelBox);
        cancelBox = nullptr;
        return 1;
    }
    const int failed = PrintMainPage(printer, table, printAborted);
    // After a cancel, PRINTDLGPROC has already enabled the window and destroyed the box.
    if (!printAborted) {
        EnableWindow(window, TRUE);
        DestroyWindow(cancelBox);
        cancelBox = nullptr;
    }
    SetAbortProc(printer, nullptr);
    return failed != 0 || printAborted ? 1 : 0;
}
