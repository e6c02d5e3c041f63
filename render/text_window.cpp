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
#include "geom/text_box.h"
#include "geom/view.h"
#include "render/device_primitives.h"
#include "render/plot_scale.h"
#include "render/screen_render.h"
#include "platform/gdi.h"
#include "render/text_font.h"

int TextElement::InWindow(FigureTable& table, const WorldPoint& corner1,
                          const WorldPoint& corner2, const Placement& placement)
{
    if (IsErased())
        return 0;
    TextMeasure measure;
    if (!MeasureTextOnScreen(table, *this, placement, measure))
        return 0;
    return TextInWindowMeasured(*this, measure, corner1, corner2, placement);
}

bool MeasureTextOnScreen(FigureTable& table, const TextElement& text, const Placement& placement,
                         TextMeasure& measure)
{
    char characters[TextString::kBufferSize];
    if (text.text == nullptr || !text.text->Get(characters, sizeof characters))
        return false;
    const ScreenMeasuringDevice screen;
    const HDC device = screen.Get();
    if (device == nullptr)
        return false;
    const TextFontInDevice font(device, table, text, placement);
    return MeasureTextBox(device, characters, static_cast<int>(std::strlen(characters)), measure);
}

int TextInWindowMeasured(const TextElement& text, const TextMeasure& measure,
                         const WorldPoint& corner1, const WorldPoint& corner2,
                         const Placement& placement)
{
    const WorldPoint position = Placed(placement, text.origin);
    const double direction = placement.angle + text.angle;
    WorldPoint box[4];   // top-left, top-right, bottom-right, bottom-left
    PlaceTextBox(measure, position.GetX(), position.GetY(), direction, text.justification, box);
    return TextBoxMeetsWindow(box, measure.turns ? -direction : 0.0, corner1, corner2) ? 1 : 0;
}

ScreenMeasureState CurrentScreenMeasureState(FigureTable& table)
{
    const RecordTable* fonts = table.FindTable(kFontTable);
    return ScreenMeasureState{GetUnitsPerLogical(), PlotScale(),    GetAreaWidth(),
                              GetAreaHeight(),      ScreenWindow(), fonts,
                              fonts ? fonts->elements.Count() : 0u};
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
