// The status pane at the right edge: pointer position, the memory left for the drawing, snap
// mode, font count.
#include "app/status_pane.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/number_format.h"
#include "app/pane_window.h"
#include "app/panes.h"
#include "db/storage_arena.h"
#include "platform/kernel.h"
#include "settings/current_settings.h"

namespace {

PaneWindow statusPane;

// The pane is 14 widest characters wide: a margin of one, the 12-character fields, one spare.
constexpr int kStatusWidthInChars = 14;

enum StatusRow { RowXLabel, RowX, RowYLabel, RowY, RowMemoryLabel, RowMemory, RowSnapLabel,
                 RowSnap, RowFontsLabel, RowFonts };

struct StatusLabel {
    StatusRow row;
    const char* text;
};
constexpr StatusLabel kLabels[] = {
    {RowXLabel,      "X:"},
    {RowYLabel,      "Y:"},
    {RowMemoryLabel, "Memory:"},
    {RowSnapLabel,   "Element Snap:"},
    {RowFontsLabel,  "# of Fonts:"},
};

const char* SnapModeName(std::int16_t mode)
{
    const CodeName* row = FindCode(kSnapModes, mode);
    return row != nullptr ? row->name : "NONE";
}

void WriteValue(PaneCanvas& canvas, StatusRow row, const char* text)
{
    canvas.Value(canvas.charWidth(), row * canvas.charHeight(), text);
}

void WriteStatusValues(PaneCanvas& canvas)
{
    char text[32];
    // What limits the drawing: the arena's room, or the system's memory where that is less.
    const std::uint32_t room = std::min<std::uint32_t>(StorageArena::Instance().FreeBytes(), GetFreeSpace(0));
    std::snprintf(text, sizeof text, "%12lu", static_cast<unsigned long>(room));
    WriteValue(canvas, RowMemory, text);
    std::snprintf(text, sizeof text, "%12.12s", SnapModeName(Settings().SnapMode));
    WriteValue(canvas, RowSnap, text);
    std::snprintf(text, sizeof text, "%5d", Settings().FontCount);
    WriteValue(canvas, RowFonts, text);
}

}  // namespace

BOOL CreateStatusPane(HWND frame, HINSTANCE instance) { return statusPane.Create(frame, instance); }

HWND StatusPane() { return statusPane.window; }

int LayoutStatusPane(int width, int height)
{
    const int paneWidth = kStatusWidthInChars * PaneCanvas(statusPane.window).charWidth();
    statusPane.Place(width - paneWidth, 0, paneWidth, height);
    DrawStatusPane();
    return paneWidth;
}

void DrawStatusPane()
{
    PaneCanvas canvas(statusPane.window);
    canvas.Fill(statusPane.width, statusPane.height);
    for (const StatusLabel& label : kLabels)
        canvas.Label(canvas.charWidth(), label.row * canvas.charHeight(), label.text);
    WriteStatusValues(canvas);
}

void FormatCoordinateField(double value, char (&field)[kStatusFieldWidth + 1])
{
    constexpr const char* kOutOfRange = "OUT OF RANGE";
    char text[64];
    bool fits = false;
    // With more than 9 decimals from WIN.INI the limit stays that of 9 (below 10): the field
    // then shows as many decimals as fit rather than calling every value out of range.
    const int limitDigits = std::min(DigitCount(), 9);
    if (std::fabs(value) < std::pow(10.0, 10 - limitDigits)) {
        // Rounding can carry into one more digit just below the limit, and many decimals
        // lengthen every value: then fewer decimals are shown, so the field never overflows.
        for (int digits = std::max(DigitCount(), 0); digits >= 0 && !fits; --digits)
            fits = FormatRealWithDigits(value, digits, text, sizeof text) != 0 &&
                   std::strlen(text) <= kStatusFieldWidth;
    }
    // The precision states what the loop ensured, and the compiler can see it.
    std::snprintf(field, sizeof field, "%12.12s", fits ? text : kOutOfRange);
}

void ShowPointerPosition(double x, double y)
{
    PaneCanvas canvas(statusPane.window);
    char field[kStatusFieldWidth + 1];
    FormatCoordinateField(x, field);
    WriteValue(canvas, RowX, field);
    FormatCoordinateField(y, field);
    WriteValue(canvas, RowY, field);
    WriteStatusValues(canvas);
}

void DrawStatusValues()
{
    PaneCanvas canvas(statusPane.window);
    WriteStatusValues(canvas);
}
