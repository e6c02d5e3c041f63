// The progress gauge (class GasMeter): a blue bar and the percentage of the disk's bytes copied.
#pragma once

#include <string>

#include "platform/types.h"

LRESULT GASWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// What the gauge shows for `done` of `total` bytes in a client `width` pixels wide: the filled
// width and the text. A total below 2 divides by 1.
struct GaugeReading {
    int fillWidth = 0;
    std::string text;
};
GaugeReading ReadGauge(DWORD done, DWORD total, int width);
