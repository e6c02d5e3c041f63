// Choosing the text font: the font dialog on the current font record with the default printer's
// fonts, then the drawing's FONT table keeps one record per face and style.
#include "settings/text_font_dialog.h"

#include <cmath>

#include "db/figure_table.h"
#include "file/current_drawing.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "render/printer_device.h"
#include "settings/color_choice.h"
#include "settings/current_settings.h"

namespace {

constexpr double kTenthPointsPerInch = 720.0;

}  // namespace

bool ChooseTextFont(HWND window)
{
    CurrentSettings& settings = Settings();
    FigureTable* drawing = CurrentDrawing();
    HDC printer = GetPrinterDevice(PrinterSource::WinIni);
    LOGFONT font;
    const bool found = settings.TextFont != -1 && drawing != nullptr
        && drawing->FindFontByNumber(settings.TextFont, font);
    if (!found)
        font = LOGFONT{};

    CHOOSEFONT record;
    record.hwndOwner = window;
    record.hDC = printer;
    record.lpLogFont = &font;
    record.rgbColors = settings.TextColor;
    // The size field starts on the current height; the dialog reports the size the user sets.
    record.iPointSize = static_cast<int>(std::lround(settings.TextHeight * kTenthPointsPerInch));
    record.Flags = CF_SCREENFONTS | CF_PRINTERFONTS | CF_EFFECTS | CF_FORCEFONTEXIST | CF_NOSIZESEL;
    if (settings.TrueTypeOnly)
        record.Flags |= CF_TTONLY;
    if (found)
        record.Flags |= CF_INITTOLOGFONTSTRUCT;

    const bool accepted = ChooseFont(&record) && ConfirmVisibleColour(window, record.rgbColors);
    if (accepted) {
        settings.TextColor = record.rgbColors;
        settings.TextHeight = record.iPointSize / kTenthPointsPerInch;
        // A font record is independent of size and rotation.
        font.lfHeight = 0;
        font.lfWidth = 0;
        font.lfEscapement = 0;
        font.lfOrientation = 0;
        std::int16_t number = settings.FontCount;
        if (drawing == nullptr)
            number = -1;
        else if (drawing->AddFont(number, font) == 1)
            ++settings.FontCount;
        settings.TextFont = number;
    }
    if (printer)
        DeleteDC(printer);
    return accepted;
}
