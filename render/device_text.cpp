// Text output and the text box of the device primitives.
#include "render/device_primitives.h"

#include "geom/text_box.h"
#include "geom/view.h"
#include "platform/gdi.h"
#include "render/logical_range.h"

void DeviceText(HDC device, double x, double y, const char* text, int length)
{
    WorldToLogical(x, y);
    SetTextJustification(device, 0, 0);
    // The device places text from its anchor alone: an anchor beyond the 16-bit range cannot be
    // handed over, and such a text is left out.
    if (InLogicalRange(x) && InLogicalRange(y))
        TextOut(device, ToLogical(x), ToLogical(y), text, length);
}

bool MeasureTextBox(HDC device, const char* text, int length, TextMeasure& measure)
{
    if (text == nullptr || length <= 0)
        return false;
    const DWORD extent = GetTextExtent(device, text, length);
    TEXTMETRIC metrics;
    GetTextMetrics(device, &metrics);
    measure.width = LOWORD(extent);
    measure.height = HIWORD(extent);
    measure.ascent = metrics.tmAscent;
    measure.descent = metrics.tmDescent;
    measure.turns = (metrics.tmPitchAndFamily & TMPF_TRUETYPE) != 0;
    measure.atAnchor = !measure.turns && (metrics.tmPitchAndFamily & TMPF_VECTOR) != 0;
    return true;
}

bool TextBox(HDC device, double x, double y, double angle, int justification, const char* text,
             int length, WorldPoint corners[4])
{
    TextMeasure measure;
    if (!MeasureTextBox(device, text, length, measure))
        return false;
    PlaceTextBox(measure, x, y, angle, justification, corners);
    return true;
}
