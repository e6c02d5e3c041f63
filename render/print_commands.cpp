// Print/Plot, Print Setup and Print Preview: the plot scale, the printer, the job.
#include "render/print_commands.h"

#include <cstdio>
#include <string>

#include "app/shell_services.h"
#include "file/current_drawing.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "render/page_preview.h"
#include "render/plot_scale.h"
#include "render/plot_scale_commands.h"
#include "render/print_drawing.h"
#include "render/printer_device.h"

namespace {

void ReportFailure(HWND window)
{
    MessageBox(window, kPrintFailedText, "Quillmap", MB_OK | MB_ICONEXCLAMATION);
}

// The plot scale dialog in print mode: false when cancelled, else whether to fit. An accepted
// scale becomes the plot scale; an invalid one leaves it and prints at it.
bool AskPlotScale(HWND window, bool& fit)
{
    double scale = PlotScale();
    const int result = PlotScaleDialog(window, PlotScaleMode::Print, scale);
    if (result == kPlotScaleCancelled)
        return false;
    if (result == kPlotScaleAccepted)
        SetPlotScale(scale);
    fit = result == kPlotScaleFit;
    return true;
}

// From the Print dialog on: the printer, the job, the warning when either fails.
void PrintOnChosenPrinter(HWND window, bool fit)
{
    FigureTable* drawing = CurrentDrawing();
    HDC printer = GetPrinterDevice(PrinterSource::PrintDialog);
    if (printer == nullptr || drawing == nullptr) {
        if (printer)
            DeleteDC(printer);
        ReportFailure(window);
        return;
    }
    if (PrintDrawing(window, *drawing, fit, printer) != 0)
        ReportFailure(window);
    DeleteDC(printer);
}

// What the preview shows under the page: the paper, and the scale or the fitting.
std::string Describe(HDC printer, bool fit)
{
    const auto millimetres = [printer](int caps, int dots) {
        const int resolution = GetDeviceCaps(printer, dots);
        return resolution > 0 ? GetDeviceCaps(printer, caps) * 25.4 / resolution : 0.0;
    };
    char text[160];
    std::snprintf(text, sizeof text, "Paper %.0f x %.0f mm, printable area %.0f x %.0f mm.  ",
                  millimetres(PHYSICALWIDTH, LOGPIXELSX), millimetres(PHYSICALHEIGHT, LOGPIXELSY),
                  millimetres(HORZRES, LOGPIXELSX), millimetres(VERTRES, LOGPIXELSY));
    std::string description = text;
    char scale[64] = {};
    if (fit)
        description += "The screen's view fitted to the page.";
    else if (FormatReal(PlotScale(), scale, sizeof scale))
        description += std::string("1 inch = ") + scale + " drawing units.";
    return description;
}

}  // namespace

LRESULT PrintPlotCommand(HWND window, UINT, WPARAM, LPARAM)
{
    bool fit = false;
    if (AskPlotScale(window, fit))
        PrintOnChosenPrinter(window, fit);
    return 0;
}

LRESULT PrintSetupCommand(HWND, UINT, WPARAM, LPARAM)
{
    PRINTDLG& record = PrintDialogRecord();
    const DWORD flags = record.Flags;
    record.Flags |= PD_PRINTSETUP;
    PrintDlg(&record);
    record.Flags = flags;
    return 0;
}

LRESULT PrintPreviewCommand(HWND window, UINT, WPARAM, LPARAM)
{
    bool fit = false;
    if (!AskPlotScale(window, fit))
        return 0;
    FigureTable* drawing = CurrentDrawing();
    HDC printer = ChosenPrinterDevice();
    if (printer == nullptr || drawing == nullptr) {
        if (printer)
            DeleteDC(printer);
        ReportFailure(window);
        return 0;
    }
    const std::string description = Describe(printer, fit);
    const int choice = PrintPreviewDialog(window, *drawing, printer, fit, description.c_str());
    DeleteDC(printer);
    if (choice == IDOK)
        PrintOnChosenPrinter(window, fit);
    return 0;
}
