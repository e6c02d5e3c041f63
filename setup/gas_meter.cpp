// The gauge: filled in proportion to the bytes copied, with the percentage centred over it.
#include "setup/gas_meter.h"

#include <cstdint>
#include <cstdio>

#include "platform/gdi.h"
#include "platform/window.h"
#include "setup/install_state.h"

namespace {

// GASWNDPROC paints a bar and a text that ReadGauge works out from BytesDone and BytesTotal in
// Install(). It keeps no progress of its own, so a change shows only after the window is
// invalidated, as CopyChunk does for each block. The brush held here is made at WM_CREATE and
// deleted at WM_DESTROY.
HBRUSH& BlueBrush()
{
    static HBRUSH brush = nullptr;
    return brush;
}

}  // namespace

// With 1,500,000 of 6,000,000 bytes and a width of 200, the bar is 50 pixels and the text "25%".
// Division rounds down, so 100% appears only once done reaches total.
GaugeReading ReadGauge(DWORD done, DWORD total, int width)
{
    // 64-bit products: a disk of a few megabytes times the width would overflow 32 bits.
    const std::uint64_t denominator = total < 2 ? 1 : total;
    GaugeReading reading;
    reading.fillWidth = static_cast<int>(std::uint64_t{done} * static_cast<std::uint64_t>(width > 0 ? width : 0) /
                                         denominator);
    char text[32];
    std::snprintf(text, sizeof text, "%llu%%",
                  static_cast<unsigned long long>(std::uint64_t{done} * 100 / denominator));
    reading.text = text;
    return reading;
}

LRESULT GASWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        BlueBrush() = CreateSolidBrush(RGB(0, 0, 255));
        return 0;
    case WM_DESTROY:
        DeleteObject(BlueBrush());
        BlueBrush() = nullptr;
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        const GaugeReading reading = ReadGauge(Install().BytesDone, Install().BytesTotal, client.right);
        HGDIOBJ previous = SelectObject(dc, BlueBrush());
        Rectangle(dc, 0, 0, reading.fillWidth, client.bottom);
        // The blue brush must leave the context before it can be deleted at WM_DESTROY.
        SelectObject(dc, previous);
        SetBkMode(dc, TRANSPARENT);
        DrawText(dc, reading.text.c_str(), -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        EndPaint(window, &paint);
        return 0;
    }
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}
