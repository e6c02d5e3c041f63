// The print preview: the printer's page drawn small through the same mapping as the printed one.
#include "render/page_preview.h"

#include <algorithm>

#include "db/draw_mode.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/program.h"
#include "platform/window.h"
#include "render/page_view.h"
#include "render/screen_render.h"

namespace {

constexpr int kMarginPixels = 8;
constexpr int kShadowPixels = 4;
constexpr COLORREF kDesk = RGB(128, 128, 128);
constexpr COLORREF kShadow = RGB(64, 64, 64);
constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kAreaEdge = RGB(160, 160, 160);

// FillRect leaves out the right and bottom edges, so the filled width is right - left.
void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    const RECT box{left, top, right, bottom};
    FillRect(dc, &box, brush);
    DeleteObject(brush);
}

// One dialog at a time: what its paint draws.
struct PreviewSession {
    // Borrowed for the length of the dialog; nothing here is released by the preview.
    FigureTable* table = nullptr;
    HDC printer = nullptr;
    bool fit = false;
    const char* description = "";
};
// The dialog procedure is handed no data of its own, so PrintPreviewDialog fills this in before
// the dialog opens.
PreviewSession session;

BOOL PREVIEWDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        SetDlgItemText(dialog, kPreviewTextId, session.description);
        return TRUE;
    case WM_PAINT:
        // The whole page is drawn again at every paint; no picture of it is kept between paints.
        DrawPagePreview(GetDlgItem(dialog, kPreviewAreaId), *session.table, session.printer, session.fit);
        return FALSE;   // the dialog validates itself
    case WM_COMMAND:
        if (wParam == IDOK || wParam == IDCANCEL) {
            // The button's id becomes the result of DialogBox, which PrintPreviewDialog passes on
            // to its caller.
            EndDialog(dialog, wParam);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

}  // namespace

void DrawPagePreview(HWND control, FigureTable& table, HDC printer, bool fit)
{
    // The control paints itself first, so what is drawn here stays.
    InvalidateRect(control, nullptr, TRUE);
    // Makes the control paint at once. Left in the queue, its painting would come later and wipe
    // out the page.
    UpdateWindow(control);
    RECT client;
    GetClientRect(control, &client);
    // Paper and printable area are in printer dots, the resolutions in dots per inch.
    const int paperWidth = GetDeviceCaps(printer, PHYSICALWIDTH);
    const int paperHeight = GetDeviceCaps(printer, PHYSICALHEIGHT);
    const int areaWidth = GetDeviceCaps(printer, HORZRES);
    const int areaHeight = GetDeviceCaps(printer, VERTRES);
    const int dotsX = GetDeviceCaps(printer, LOGPIXELSX);
    const int dotsY = GetDeviceCaps(printer, LOGPIXELSY);
    HDC dc = GetDC(control);
    Fill(dc, client.left, client.top, client.right, client.bottom, kDesk);
    // Without usable measures the desk alone is shown; the divisions below need sizes and
    // resolutions above 0.
    if (paperWidth <= 0 || paperHeight <= 0 || areaWidth <= 0 || areaHeight <= 0 || dotsX <= 0 || dotsY <= 0) {
        ReleaseDC(control, dc);
        return;
    }
    // The smaller ratio lets the paper fit both ways. A client area of 216 by 316 and paper of
    // 5000 by 7000 dots give 200 / 5000 = 0.04 against about 0.043, so the paper is 200 by 280
    // pixels at (8, 18).
    const double scale = std::min(static_cast<double>(client.right - 2 * kMarginPixels) / paperWidth,
                                  static_cast<double>(client.bottom - 2 * kMarginPixels) / paperHeight);
    const int width = static_cast<int>(paperWidth * scale);
    const int height = static_cast<int>(paperHeight * scale);
    const int left = (client.right - width) / 2;
    const int top = (client.bottom - height) / 2;
    Fill(dc, left + kShadowPixels, top + kShadowPixels, left + width + kShadowPixels, top + height + kShadowPixels,
         kShadow);
    Fill(dc, left, top, left + width, top + height, kPaper);

    // The printable area drawn as the printer draws it, at the preview's size, then put on the paper.
    const int areaLeft = left + static_cast<int>(GetDeviceCaps(printer, PHYSICALOFFSETX) * scale);
    const int areaTop = top + static_cast<int>(GetDeviceCaps(printer, PHYSICALOFFSETY) * scale);
    // At least one pixel each way, so that neither the bitmap nor the mapping gets an empty area.
    const int shownWidth = std::max(1, static_cast<int>(areaWidth * scale));
    const int shownHeight = std::max(1, static_cast<int>(areaHeight * scale));
    HDC page = CreateCompatibleDC(dc);
    // Made to match the control's device, not `page`: a new memory device holds a monochrome
    // bitmap, and one made to match it would have no colours.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, shownWidth, shownHeight);
    if (page && bitmap) {
        HGDIOBJ oldBitmap = SelectObject(page, bitmap);
        // A new bitmap's contents are undefined, so it is painted first, while the device still
        // counts in pixels.
        Fill(page, 0, 0, shownWidth, shownHeight, kPaper);
        SetBkMode(page, TRANSPARENT);
        {
            // The inner block ends the scope, and so brings back the screen's view, as soon as the
            // figure is drawn.
            const PageViewScope screenView(ViewKeeping::Aside);
            // The inches come from the printer's dots, not from the preview's pixels: 2400 dots at
            // 300 per inch are 8 inches however small the picture, so the plot scale shows the
            // same part of the drawing as on paper.
            MapViewToArea(page, shownWidth, shownHeight, static_cast<double>(areaWidth) / dotsX,
                          static_cast<double>(areaHeight) / dotsY, fit);
            DrawFigureOnDevice(page, table, "MAIN", DrawMode::Normal);
        }
        // BitBlt reads its source in the source device's logical units, so the device must count
        // in pixels again before the copy.
        SetMapMode(page, MM_TEXT);
        BitBlt(dc, areaLeft, areaTop, shownWidth, shownHeight, page, 0, 0, SRCCOPY);
        // A bitmap cannot be deleted while it is selected in a device.
        SelectObject(page, oldBitmap);
    }
    // Tested one by one, since either may have been created without the other.
    if (bitmap)
        DeleteObject(bitmap);
    if (page)
        DeleteDC(page);

    // The edge of the printable area.
    HPEN pen = CreatePen(PS_DOT, 1, kAreaEdge);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    // One pixel outside the copied picture and without a filling, so the edge covers nothing of
    // the page.
    Rectangle(dc, areaLeft - 1, areaTop - 1, areaLeft + shownWidth + 1, areaTop + shownHeight + 1);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    ReleaseDC(control, dc);
}

int PrintPreviewDialog(HWND owner, FigureTable& table, HDC printer, bool fit, const char* description)
{
    // The pointers need to last only until DialogBox returns, as the dialog is modal.
    session = PreviewSession{&table, printer, fit, description ? description : ""};
    return DialogBox(ProgramInstance(), kPrintPreviewDialogName, owner, PREVIEWDLGPROC);
}
