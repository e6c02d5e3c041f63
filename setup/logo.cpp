// The logo: loads its bitmap when created (closing itself when there is none) and paints it
// centred through a memory context with the target's mapping.
#include "setup/logo.h"

#include "platform/gdi.h"
#include "platform/window.h"
#include "setup/install_state.h"
#include "setup/setup_resources.h"

// The window procedure keeps its bitmap in Handles().logo from WM_CREATE to WM_DESTROY, and
// WM_PAINT draws from it each time. Without a bitmap, painting is reduced to BeginPaint and
// EndPaint, which still have to run to clear the update region.
LRESULT LOGOWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    HBITMAP& logo = Handles().logo;
    switch (message) {
    case WM_CREATE:
        logo = LoadBitmap(Handles().instance, kLogoBitmap);
        // Posted, so the window closes after its creation is complete and not in the middle of it.
        if (!logo)
            PostMessage(window, WM_CLOSE, 0, 0);
        return 0;
    case WM_DESTROY:
        if (logo)
            DeleteObject(logo);
        logo = nullptr;
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        if (logo) {
            RECT client;
            GetClientRect(window, &client);
            BITMAP picture;
            GetObject(logo, sizeof picture, &picture);
            HDC memory = CreateCompatibleDC(dc);
            HGDIOBJ previous = SelectObject(memory, logo);
            // BitBlt takes logical units, so both contexts need the same mapping before pixel
            // sizes are converted with DPtoLP.
            SetMapMode(memory, GetMapMode(dc));
            POINT size{picture.bmWidth, picture.bmHeight};
            DPtoLP(dc, &size, 1);
            POINT origin{0, 0};
            DPtoLP(memory, &origin, 1);
            BitBlt(dc, (client.right - picture.bmWidth) / 2, (client.bottom - picture.bmHeight) / 2,
                   size.x, size.y, memory, origin.x, origin.y, SRCCOPY);
            // A bitmap still selected into a context cannot be deleted, so the old one goes back
            // first.
            SelectObject(memory, previous);
            DeleteDC(memory);
        }
        EndPaint(window, &paint);
        return 0;
    }
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}
