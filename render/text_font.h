// A text's font selected into a device as drawing sets it up: the FONT table's font at the
// text's plotted height, turned by its direction; the system font for a number the table lacks.
#pragma once

#include <cstdint>

#include "platform/types.h"

class FigureTable;
class TextElement;
struct Placement;

class TextFontInDevice {
public:
    TextFontInDevice(HDC device, FigureTable& table, const TextElement& text,
                     const Placement& placement);
    // Puts the previous font back and deletes the one made here.
    ~TextFontInDevice();
    TextFontInDevice(const TextFontInDevice&) = delete;
    TextFontInDevice& operator=(const TextFontInDevice&) = delete;

private:
    HDC device_;
    HFONT created_ = nullptr;
    HFONT previous_ = nullptr;
};

// The font height in logical units of a text this many inches high on paper, at the plot
// scale and the view: at least 1, at most what the 16-bit field holds.
std::int16_t TextFontHeight(double inches, double scaleOffset);

// Whether the font selected in the device is TrueType: only those turn with the text.
bool DeviceFontIsTrueType(HDC device);
