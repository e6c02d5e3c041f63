// The FONT table: finding and adding fonts, and renumbering them after a drawing was read.
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <unordered_map>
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

// The fields by which fonts match (FontRecord::Matches), as one key.
std::string MatchKey(const LOGFONT& font)
{
    const std::size_t faceLength = strnlen(font.lfFaceName, sizeof(font.lfFaceName));
    std::string key(font.lfFaceName, faceLength);
    const char style[] = {
        static_cast<char>(font.lfWeight & 0xFF), static_cast<char>(font.lfWeight >> 8),
        static_cast<char>(font.lfItalic),        static_cast<char>(font.lfUnderline),
        static_cast<char>(font.lfStrikeOut),     static_cast<char>(font.lfCharSet),
        static_cast<char>(font.lfOutPrecision),  static_cast<char>(font.lfClipPrecision),
        static_cast<char>(font.lfQuality),       static_cast<char>(font.lfPitchAndFamily),
    };
    key.push_back('\0');   // ends the face name: no face holds a zero byte
    key.append(style, sizeof(style));
    return key;
}

// The new number of every font number a text may hold, so that each text keeps the face it is
// drawn with: a number names the first record that bears it (as FindFontByNumber finds it), and
// a number that names no record draws with the system font before and after.
class FontRenumbering {
public:
    // Copies each distinct font of `fonts` (may be null) into `rebuilt`, numbered from 0 in
    // table order. False when memory runs out or the fonts outnumber the 16-bit numbers.
    bool Build(const RecordTable* fonts, RecordTable& rebuilt)
    {
        try {
            newNumbers_.assign(kNumbers, kNoRecord);
            std::unordered_map<std::string, std::int16_t> numberOf;
            for (ListNode* node = fonts ? fonts->elements.FirstNode() : nullptr; node;
                 node = node->next) {
                const FontRecord* font = AsFont(node->record);
                const auto [match, added] = numberOf.try_emplace(MatchKey(font->logFont), count_);
                if (added && !AddCopy(*font, rebuilt))
                    return false;
                std::int16_t& newNumber = newNumbers_[Index(font->fontNumber)];
                if (newNumber != kNoRecord)
                    continue;   // a later record of a number already taken is never looked up
                newNumber = match->second;
                unchanged_ = unchanged_ && newNumber == font->fontNumber;
            }
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }

    std::int16_t Count() const { return count_; }
    // When every number keeps its value, no text needs a new one: the numbers with a record
    // are then exactly 0 .. Count() - 1.
    bool Unchanged() const { return unchanged_; }

    std::int16_t NewNumber(std::int16_t old) const
    {
        const std::int16_t renumbered = newNumbers_[Index(old)];
        if (renumbered != kNoRecord)
            return renumbered;
        // No record bears it: it must not come to name one of the renumbered fonts.
        return old >= 0 && old < count_ ? kSystemFont : old;
    }

private:
    static constexpr std::size_t kNumbers = 1 << 16;
    static constexpr std::int16_t kNoRecord = -1;
    static constexpr std::int16_t kSystemFont = -1;

    static std::size_t Index(std::int16_t number) { return static_cast<std::uint16_t>(number); }

    bool AddCopy(const FontRecord& font, RecordTable& rebuilt)
    {
        if (count_ == INT16_MAX)
            return false;
        auto* copy = new FontRecord(TypeCode::kFont, count_, &font.logFont);
        if (!copy || !rebuilt.elements.Append(copy))
            return false;
        ++count_;
        return true;
    }

    std::vector<std::int16_t> newNumbers_;
    std::int16_t count_ = 0;
    bool unchanged_ = true;
};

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
    // Held by pointer from here on: a drawing's file may bring a table of that name itself.
    RecordTable* rebuilt = tables_.current;
    RecordTable* fonts = tables_.Find(kFontTable);
    FontRenumbering renumbering;
    if (!renumbering.Build(fonts, *rebuilt) || (!fonts && !tables_.Rename(rebuilt, kFontTable))) {
        tables_.Unlink(rebuilt);
        tables_.current = tables_.first;
        return 0;
    }
    // The rebuilt records take the FONT table's place in the table list.
    if (fonts) {
        std::swap(fonts->elements, rebuilt->elements);
        tables_.Unlink(rebuilt);
    }
    tables_.current = tables_.first;
    Settings().FontCount = renumbering.Count();
    if (renumbering.Unchanged())
        return 1;
    for (Figure* figure = figures_.first; figure; figure = figure->next)
        for (ListNode* node = figure->elements.FirstNode(); node; node = node->next)
            if (node->record->TypeCode() == TypeCode::kText) {
                auto* text = static_cast<TextElement*>(node->record);
                text->fontNumber = renumbering.NewNumber(text->fontNumber);
            }
    return 1;
}
