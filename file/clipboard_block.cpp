// Writing and reading the clipboard's block. The reader goes through a record reader over the
// block, so that no record, count or text length can take it past the block's end.
#include "file/clipboard_block.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "db/figure_table.h"
#include "db/font_record.h"
#include "db/screen_drawer.h"
#include "db/text_element.h"
#include "file/element_records.h"
#include "file/little_endian.h"
#include "file/record_stream.h"
#include "file/record_values.h"
#include "settings/current_settings.h"

using namespace drawing_file;

namespace {

// The copy collects placed figures as deep as the nesting check, and one level more for SELECT.
constexpr int kCollectDepth = 11;
constexpr std::size_t kFontRecordSize = 54;
// The block is sized 3 bytes per font larger than the records need, as the format always was.
constexpr DWORD kFontSizeAllowance = 57;
constexpr std::size_t kFigureRecordHeader = kFigureHeaderSize - 2;   // name and origin
constexpr std::size_t kEndMarkerSize = kNameSize;
constexpr std::size_t kFigureEndSize = 2;
constexpr std::size_t kTranslationLimit = 100;

// Font numbers of the data being read that this drawing knows under another number.
std::vector<std::pair<std::int16_t, std::int16_t>> fontTranslation;

Figure* FigureNamed(FigureTable& table, const char* name)
{
    return std::strcmp(name, kSelectionFigure) == 0 ? table.Selection() : table.FindFigure(name);
}

BYTE* WriteFontTable(FigureTable& table, BYTE* at)
{
    BYTE* count = at;
    at += 2;
    std::int16_t written = 0;
    if (RecordTable* fonts = table.FindTable(kFontTable)) {
        for (ListNode* node = fonts->elements.FirstNode(); node; node = node->next) {
            RecordValues values;
            GetRecordValues(*node->record, values);
            EncodeRecord(values, at);
            at += kFontRecordSize;
            ++written;
        }
    }
    // The count of the records that follow, so that a reader always finds them all.
    PutInt16(count, written);
    return at;
}

bool Fits(const BYTE* at, const BYTE* end, std::size_t bytes)
{
    return end - at >= static_cast<std::ptrdiff_t>(bytes);
}

// One figure record; false when an element cannot be written or would pass the end.
bool WriteFigure(const char* name, const Figure& figure, BYTE*& at, const BYTE* end)
{
    if (!Fits(at, end, kFigureRecordHeader))
        return false;
    std::memset(at, 0, kNameSize);
    std::strncpy(reinterpret_cast<char*>(at), name, kNameSize - 1);
    PutReal(at + kNameSize, figure.origin.GetX());
    PutReal(at + kNameSize + 8, figure.origin.GetY());
    at += kFigureRecordHeader;
    for (ListNode* node = figure.elements.FirstNode(); node; node = node->next) {
        auto* element = static_cast<Element*>(node->record);
        if (!Fits(at, end, element->BufferSize()) || !element->PutToBuffer(at))
            return false;
    }
    if (!Fits(at, end, kFigureEndSize))
        return false;
    PutInt16(at, 0);
    at += kFigureEndSize;
    return true;
}

bool ReadFontTable(FigureTable& table)
{
    fontTranslation.clear();
    const BYTE* count = ReadBytes(2);
    if (!count)
        return false;
    for (std::int16_t i = 0, n = GetInt16(count); i < n; ++i) {
        const BYTE* record = ReadBytes(kFontRecordSize);
        if (!record)
            return false;
        const std::int16_t dataNumber = GetInt16(record + 2);
        LOGFONT font;
        DecodeLogFont(record + 4, font);
        font.lfFaceName[sizeof(font.lfFaceName) - 1] = '\0';
        std::int16_t number = Settings().FontCount;
        if (table.AddFont(number, font))
            ++Settings().FontCount;
        if (number != dataNumber) {
            if (fontTranslation.size() >= kTranslationLimit)
                return false;
            fontTranslation.emplace_back(dataNumber, number);
        }
    }
    return true;
}

void TranslateFont(Element& element)
{
    if (element.TypeCode() != TypeCode::kText)
        return;
    auto& text = static_cast<TextElement&>(element);
    for (const auto& [dataNumber, number] : fontTranslation) {
        if (dataNumber == text.fontNumber) {
            text.fontNumber = number;
            return;
        }
    }
}

// The elements of one figure record, into the current figure or dropped; true when the record
// ended with its zero type code.
bool ReadElements(FigureTable& table, double dx, double dy, bool drop, bool selection)
{
    for (;;) {
        const BYTE* code = ReadBytes(2);
        if (!code)
            return false;
        const std::int16_t typeCode = GetInt16(code);
        if (typeCode == 0)
            return true;
        Element* element = NewBlankElement(typeCode);
        if (!element || !element->GetFromBuffer(dx, dy))
            return false;
        if (drop)
            continue;   // the drawing's own figure of that name wins; the arena keeps the space
        TranslateFont(*element);
        if (!table.CurrentFigure() || !table.CurrentFigure()->elements.Append(element))
            return false;
        if (selection) {
            table.RecordCreationInCurrentGroup(*element);
            ShowElementOnScreen(table, *element, DrawMode::Normal);
        }
    }
}

enum class FigureRead { Read, End, Failed };

FigureRead ReadFigure(FigureTable& table, double x, double y)
{
    const BYTE* header = ReadBytes(kFigureRecordHeader);
    if (!header)
        return FigureRead::Failed;
    char name[kNameSize];
    std::memcpy(name, header, kNameSize);
    name[kNameSize - 1] = '\0';
    if (name[0] == '\0')
        return FigureRead::End;
    const double originX = GetReal(header + kNameSize);
    const double originY = GetReal(header + kNameSize + 8);
    const bool selection = std::strcmp(name, kSelectionFigure) == 0;
    bool drop = false;
    double dx = 0;
    double dy = 0;
    if (selection) {
        dx = x - originX;
        dy = y - originY;
        if (!table.SelectFigure(kMainFigure) || !table.PushEditGroup())
            return FigureRead::Failed;
    } else if (table.HasFigure(name)) {
        drop = true;
    } else if (!table.AddFigure(name, originX, originY)) {
        return FigureRead::Failed;
    }
    const bool ended = ReadElements(table, dx, dy, drop, selection);
    // A figure that data from elsewhere made to nest too deeply, or to place itself, is not kept.
    if (!selection && !drop && !table.CheckNesting(name)) {
        table.SelectFigure(name);
        table.DeleteCurrentFigure();
    }
    table.SelectFigure(kMainFigure);
    return ended ? FigureRead::Read : FigureRead::Failed;
}

}  // namespace

ClipboardCopy::~ClipboardCopy()
{
    FreeFigureNames(names);
}

int PrepareClipboardBlock(FigureTable& table, ClipboardCopy& copy)
{
    const Figure* selection = table.Selection();
    if (!selection || !selection->elements.FirstNode())
        return 0;
    int status = 0;
    if (!table.CollectFigureNames(kSelectionFigure, kCollectDepth, copy.names, status))
        return 0;
    DWORD size = 0;
    for (const FigureNameNode* node = copy.names.first; node; node = node->next) {
        const DWORD figure = table.ClipboardSize(node->Name());
        if (figure == 0 || size + figure > kMaxClipboardBlockBytes)
            return 0;
        size += figure;
    }
    const auto fonts = static_cast<DWORD>(std::max<std::int16_t>(Settings().FontCount, 0));
    size += kEndMarkerSize + 2 + kFontSizeAllowance * fonts;
    if (size > kMaxClipboardBlockBytes)
        return 0;
    copy.size = size;
    return 1;
}

int WriteClipboardBlock(FigureTable& table, const ClipboardCopy& copy, double referenceX,
                        double referenceY, BYTE* block)
{
    const BYTE* end = block + copy.size;
    BYTE* at = WriteFontTable(table, block);
    table.SetFigureOrigin(kSelectionFigure, WorldPoint(referenceX, referenceY));
    for (const FigureNameNode* node = copy.names.last; node; node = node->previous) {
        const Figure* figure = FigureNamed(table, node->Name());
        if (!figure || !WriteFigure(node->Name(), *figure, at, end))
            return 0;
    }
    // The end marker: the block is zeroed and holds it already.
    return Fits(at, end, kEndMarkerSize) ? 1 : 0;
}

int ReadClipboardBlock(FigureTable& table, const BYTE* block, std::size_t size, double x, double y)
{
    RecordReader reader(block, static_cast<long>(size));
    OpenFileScope scope(reader);
    if (!ReadFontTable(table))
        return 0;
    while (ReadFigure(table, x, y) == FigureRead::Read) {
    }
    return 1;
}
