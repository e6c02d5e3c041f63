// Erasing and drawing into a dialog's preview control.
#include "settings/preview_area.h"

#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/window.h"

// Erases a preview control and lends out its device context: UpdateWindow repaints at once, since
// a paint left pending would wipe out what the caller draws next.
HDC BeginPreview(HWND dialog, int previewId, RECT& area)
{
    HWND preview = GetDlgItem(dialog, previewId);
    InvalidateRect(preview, nullptr, TRUE);
    UpdateWindow(preview);
    GetClientRect(preview, &area);
    return GetDC(preview);
}

void EndPreview(HWND dialog, int previewId, HDC dc)
{
    ReleaseDC(GetDlgItem(dialog, previewId), dc);
}
