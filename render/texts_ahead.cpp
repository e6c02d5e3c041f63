// Measuring texts ahead: each is noted in the font its drawing selects.
#include "render/texts_ahead.h"

#include <cstdint>
#include <cstring>

#include "db/figure_table.h"
#include "db/text_element.h"
#include "db/text_string.h"
#include "geom/placement.h"
#include "geom/view.h"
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
    // A pass that found every text known already need not run again for the same view, scale
    // and drawing: a text added since is measured when it is drawn.
    struct Pass {
        std::uint64_t view = 0;
        double plotScale = 0.0;
        const FigureTable* table = nullptr;
        const void* fonts = nullptr;
        std::uint32_t fontCount = 0;
        bool operator==(const Pass&) const = default;
    };
    static Pass lastQuiet;
    const RecordTable* fonts = table.FindTable(kFontTable);
    const Pass pass{ViewGeneration(), PlotScale(), &table, fonts, fonts ? fonts->elements.Count() : 0u};
    if (pass == lastQuiet)
        return;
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
    lastQuiet = MeasureNotedTexts(device) == 0 ? pass : Pass{};
}
