// Draw of texts: the font from the FONT table at the text's plotted height, the box for the
// extents, and the program's own placing of TrueType text.
#include <cmath>
#include <cstring>

#include "db/figure_table.h"
#include "db/text_element.h"
#include "db/text_string.h"
#include "geom/plane_geometry.h"
#include "geom/view.h"
#include "platform/gdi.h"
#include "render/current_device.h"
#include "render/device_primitives.h"
#include "render/draw_rules.h"
#include "render/logical_range.h"
#include "render/plot_scale.h"
#include "render/text_font.h"

namespace {

// Tenths of a degree, truncated; an angle beyond the 16-bit field is folded into one turn
// (the same direction), where truncation alone would wrap around.
std::int16_t TenthsOfDegree(double radians)
{
    double tenths = std::trunc(RadiansToDegrees(radians) * 10.0);
    if (!InLogicalRange(tenths))
        tenths = std::isfinite(tenths) ? std::fmod(tenths, 3600.0) : 0.0;
    return static_cast<std::int16_t>(tenths);
}

} // namespace

std::int16_t TextFontHeight(double inches, double scaleOffset)
{
    const double h = WorldLengthToLogical(inches * PlotScale() * (1.0 + scaleOffset));
    if (!(h >= 1.0))
        return 1;
    return static_cast<std::int16_t>(h >= kLogicalLimit ? kLogicalLimit : h);
}

TextFontInDevice::TextFontInDevice(HDC device, FigureTable& table, const TextElement& text,
                                   const Placement& placement)
    : device_(device)
{
    // A font number that is not in the FONT table draws with the system font, as a negative
    // one does.
    LOGFONT font;
    if (text.fontNumber >= 0 && table.FindFontByNumber(text.fontNumber, font)) {
        font.lfHeight = TextFontHeight(text.height, placement.scaleOffset);
        font.lfEscapement = TenthsOfDegree(placement.angle + text.angle);
        font.lfOrientation = TenthsOfDegree(text.orientation);
        created_ = CreateFontIndirect(&font);
    }
    if (created_ != nullptr)
        previous_ = SelectObject(device, created_);
    else
        SelectObject(device, static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
}

TextFontInDevice::~TextFontInDevice()
{
    if (created_ != nullptr) {
        SelectObject(device_, previous_);
        DeleteObject(created_);
    }
}

bool DeviceFontIsTrueType(HDC device)
{
    TEXTMETRIC metrics;
    GetTextMetrics(device, &metrics);
    return (metrics.tmPitchAndFamily & TMPF_TRUETYPE) != 0;
}

void TextElement::Draw(FigureTable& table, const Placement& placement, DrawMode mode)
{
    if (!IsDrawnInMode(*this, mode))
        return;
    char characters[TextString::kBufferSize];
    if (text == nullptr || !text->Get(characters, sizeof characters))
        return;
    const int length = static_cast<int>(std::strlen(characters));
    if (length == 0)
        return;
    const HDC device = CurrentDevice();

    const TextFontInDevice font(device, table, *this, placement);

    WorldPoint position = origin;
    ApplyPlacement(placement, position);
    const double direction = placement.angle + angle;
    WorldPoint corners[4];
    TextBox(device, position.GetX(), position.GetY(), direction, justification, characters,
            length, corners);
    for (const WorldPoint& corner : corners)
        ExtendExtents(corner.GetX(), corner.GetY());

    if (CurrentDeviceDraws()) {
        ::SetTextColor(device, DrawingColor(*this, mode));
        SetTextAlign(device, static_cast<UINT>(justification));
        if (DeviceFontIsTrueType(device)) {
            // The program places rotated TrueType text itself: left and top at the box's corner.
            SetTextAlign(device, TA_LEFT | TA_TOP);
            position = corners[0];
        }
        DeviceText(device, position.GetX(), position.GetY(), characters, length);
    }
}
