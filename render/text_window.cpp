// The window test of texts: the text's box, measured on the screen with the font it is drawn
// with, against the window; and how far such boxes may reach, for the element index.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "db/element_index.h"
#include "db/figure_table.h"
#include "db/font_record.h"
#include "db/text_element.h"
#include "db/text_string.h"
#include "geom/element_placing.h"
#include "geom/intersections.h"
#include "geom/plane_geometry.h"
#include "geom/view.h"
#include "geom/window_edges.h"
#include "render/device_primitives.h"
#include "render/screen_render.h"
#include "platform/gdi.h"
#include "render/text_font.h"

namespace {

WorldPoint TurnedAbout(WorldPoint base, double angle, WorldPoint point)
{
    double x = point.GetX();
    double y = point.GetY();
    RotatePoint(base.GetX(), base.GetY(), angle, x, y);
    return WorldPoint(x, y);
}

} // namespace

int TextElement::InWindow(FigureTable& table, const WorldPoint& corner1,
                          const WorldPoint& corner2, const Placement& placement)
{
    if (IsErased())
        return 0;
    char characters[TextString::kBufferSize];
    if (text == nullptr || !text->Get(characters, sizeof characters))
        return 0;
    const ScreenMeasuringDevice screen;
    const HDC device = screen.Get();
    if (device == nullptr)
        return 0;
    const TextFontInDevice font(device, table, *this, placement);
    const WorldPoint position = Placed(placement, origin);
    const double direction = placement.angle + angle;
    WorldPoint box[4];   // top-left, top-right, bottom-right, bottom-left
    if (!TextBox(device, position.GetX(), position.GetY(), direction, justification, characters,
                 static_cast<int>(std::strlen(characters)), box))
        return 0;

    for (const WorldPoint& corner : box)
        if (PointInBox(corner, corner1, corner2))
            return 1;
    const WindowEdges window(corner1, corner2);
    for (int i = 0; i < 4; ++i)
        for (const auto& [a, b] : window.edges)
            if (IntersectSegments(Bounds::Bounded, a, b, box[i], box[(i + 1) % 4]))
                return 1;

    // No corner inside and no edges crossing: the window lies wholly inside the box or wholly
    // outside it. Turned back to the axes about the box's top-left corner, one window corner
    // tells which.
    const double back = DeviceFontIsTrueType(device) ? -direction : 0.0;
    const WorldPoint windowCorner =
        TurnedAbout(box[0], back, WorldPoint(corner1.GetX(), corner2.GetY()));
    const WorldPoint bottomRight = TurnedAbout(box[0], back, box[2]);
    return PointInBox(windowCorner, box[0], bottomRight) ? 1 : 0;
}

TextReach TextReachOnScreen(FigureTable& table, double height, const std::bitset<256>& characters,
                            const std::vector<std::int16_t>& fontNumbers)
{
    const ScreenMeasuringDevice screen;
    const HDC device = screen.Get();
    if (device == nullptr)
        return TextReach{HUGE_VAL, HUGE_VAL};
    // A text is no wider than its length times the widest of its characters (kerning only
    // narrows pairs; a quarter more covers what rounding and hinting add), nor taller than the
    // font; its box lies within that width and height of the anchor however it is aligned and
    // turned.
    int widest = 1;
    int tallest = 1;
    const auto measure = [&](HFONT font) {
        const HFONT previous = SelectObject(device, font);
        for (std::size_t c = 1; c < characters.size(); ++c) {
            if (!characters.test(c))
                continue;
            const char one = static_cast<char>(c);
            widest = std::max<int>(widest, LOWORD(GetTextExtent(device, &one, 1)));
        }
        TEXTMETRIC metrics;
        GetTextMetrics(device, &metrics);
        tallest = std::max(tallest, metrics.tmHeight);
        SelectObject(device, previous);
    };
    for (std::int16_t number : fontNumbers) {
        LOGFONT font;
        if (number < 0 || !table.FindFontByNumber(number, font)) {
            measure(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
            continue;
        }
        font.lfHeight = TextFontHeight(height, 0.0);
        font.lfEscapement = 0;
        font.lfOrientation = 0;
        const HFONT created = CreateFontIndirect(&font);
        if (created == nullptr)
            return TextReach{HUGE_VAL, HUGE_VAL};
        measure(created);
        DeleteObject(created);
    }
    return TextReach{LogicalLengthToWorld(1.25 * widest), LogicalLengthToWorld(tallest + 2.0)};
}
