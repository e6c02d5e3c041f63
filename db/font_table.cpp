// The FONT table: finding and adding fonts, and renumbering them after a drawing was read.
#include <utility>
#include <vector>

#include "db/figure_table.h"
#include "db/font_record.h"
#include "db/text_element.h"
#include "settings/current_settings.h"

namespace {

FontRecord* AsFont(StoredRecord* record)
{
    return static_cast<FontRecord*>(record);
}

FontRecord* FindMatch(const RecordTable& table, const LOGFONT& font)
{
    for (ListNode* node = table.elements.FirstNode(); node; node = node->next)
        if (FontRecord::Matches(AsFont(node->record)->logFont, font))
            return AsFont(node->record);
    return nullptr;
}

}

int FigureTable::FindFontByNumber(std::int16_t number, LOGFONT& font)
{
    if (!SelectTable(kFontTable))
        return 0;
    for (ListNode* node = tables_.current->elements.FirstNode(); node; node = node->next) {
        if (AsFont(node->record)->fontNumber == number) {
            font = AsFont(node->record)->logFont;
            return 1;
        }
    }
    return 0;
}

int FigureTable::FindFontByLogFont(const LOGFONT& font, std::int16_t& number)
{
    if (!SelectTable(kFontTable))
        return 0;
    FontRecord* match = FindMatch(*tables_.current, font);
    if (!match)
        return 0;
    number = match->fontNumber;
    return 1;
}

int FigureTable::AddFont(std::int16_t& number, const LOGFONT& font)
{
    constexpr std::int16_t kNoFont = -1;
    if (!SelectTable(kFontTable)) {
        number = kNoFont;
        return 0;
    }
    if (FontRecord* match = FindMatch(*tables_.current, font)) {
        number = match->fontNumber;
        return 0;
    }
    auto* record = new FontRecord(TypeCode::kFont, number, &font);
    if (!record || !tables_.current->elements.Append(record)) {
        number = kNoFont;
        return 0;
    }
    return 1;
}

int FigureTable::ConsolidateFonts()
{
    if (!AddTable(kFontTableRebuilt))
        return 0;
    RecordTable* rebuilt = tables_.current;
    // Old number -> new number. Grows as needed: a drawing may list any number of fonts, and
    // a fixed table would leave texts pointing at the wrong font.
    std::vector<std::pair<std::int16_t, std::int16_t>> renumbering;
    std::int16_t next = 0;
    if (RecordTable* fonts = tables_.Find(kFontTable)) {
        for (ListNode* node = fonts->elements.FirstNode(); node; node = node->next) {
            FontRecord* font = AsFont(node->record);
            if (FontRecord* match = FindMatch(*rebuilt, font->logFont)) {
                renumbering.emplace_back(font->fontNumber, match->fontNumber);
                continue;
            }
            auto* copy = new FontRecord(TypeCode::kFont, next, &font->logFont);
            if (!copy || !rebuilt->elements.Append(copy)) {
                DeleteTable(kFontTableRebuilt);
                return 0;
            }
            if (font->fontNumber != next)
                renumbering.emplace_back(font->fontNumber, next);
            ++next;
        }
    }
    DeleteTable(kFontTable);
    RenameTable(kFontTableRebuilt, kFontTable);
    Settings().FontCount = next;
    if (renumbering.empty())
        return 1;
    for (Figure* figure = figures_.first; figure; figure = figure->next) {
        for (ListNode* node = figure->elements.FirstNode(); node; node = node->next) {
            if (node->record->TypeCode() != TypeCode::kText)
                continue;
            auto* text = static_cast<TextElement*>(node->record);
            for (const auto& [oldNumber, newNumber] : renumbering) {
                if (oldNumber == text->fontNumber) {
                    text->fontNumber = newNumber;
                    break;
                }
            }
        }
    }
    return 1;
}
