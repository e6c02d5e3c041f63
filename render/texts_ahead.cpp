// Measuring texts ahead: each is noted in the font its drawing selects.
#include "render/texts_ahead.h"

#include <cstring>

#include "db/figure_table.h"
#include "db/text_element.h"
#include "db/text_string.h"
#include "geom/placement.h"
#include "platform/gdi.h"
#include "render/draw_rules.h"
#include "render/plot_scale.h"
#include "render/text_font.h"

namespace {

// Whether a text of this many characters at its anchor may reach into the view: its box lies
// within its length of wide characters and a line's height of the anchor, whatever its turn.
bool MayReach(const TextElement& text, std::size_t length, const Box& view)
{
    const double reach = text.height * PlotScale() * (1.5 * static_cast<double>(length) + 2.0);
    const double x = text.origin.GetX();
    const double y = text.origin.GetY();
    return x + reach >= view.minX && x - reach <= view.maxX && y + reach >= view.minY && y - reach <= view.maxY;
}

}   // namespace

void MeasureTextsAhead(HDC device, FigureTable& table, const Box& view, const std::vector<Element*>* elements)
{
    char characters[TextString::kBufferSize];
    const auto note = [&](const StoredRecord& record) {
        if (record.TypeCode() != TypeCode::kText)
            return;
        const auto& text = static_cast<const TextElement&>(record);
        if (!IsDrawnInMode(text, DrawMode::Normal) || text.text == nullptr ||
            !text.text->Get(characters, sizeof characters))
            return;
        const std::size_t length = std::strlen(characters);
        if (length == 0 || !MayReach(text, length, view))
            return;
        const TextFontInDevice font(device, table, text, Placement{});
        NoteTextToMeasure(device, characters, static_cast<int>(length));
    };
    if (elements != nullptr) {
        for (const Element* element : *elements)
            note(*element);
    } else if (const Figure* main = table.FindFigure(kMainFigure)) {
        for (const ListNode* node = main->elements.FirstNode(); node != nullptr; node = node->next)
            note(*node->record);
    }
    MeasureNotedTexts(device);
}
