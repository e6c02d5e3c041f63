// LoadFigureTable: the header, then the stream of records, into a fresh drawing (open mode) or
// into the open drawing's new symbol figure (merge mode).
#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <utility>

#include "db/element.h"
#include "db/figure_table.h"
#include "db/font_record.h"
#include "db/insert_element.h"
#include "db/text_element.h"
#include "db/text_string.h"
#include "file/drawing_file.h"
#include "file/element_records.h"
#include "file/file_header.h"
#include "file/file_messages.h"
#include "file/insert_structure.h"
#include "file/little_endian.h"
#include "file/record_stream.h"
#include "platform/kernel.h"
#include "render/plot_scale.h"
#include "settings/current_settings.h"

using namespace drawing_file;

namespace {

class Loader {
public:
    Loader(FigureTable& table, LoadMode mode, RecordReader& reader)
        : table_(table), mode_(mode), reader_(reader), fontOffset_(Settings().FontCount),
          target_(table.CurrentFigure())
    {
    }

    bool ReadAll()
    {
        if (!ReadHeader())
            return false;
        if (mode_ == LoadMode::Merge && !SelectFontTable())
            return false;
        while (const BYTE* code = reader_.Take(2)) {
            const std::int16_t typeCode = GetInt16(code);
            bool read = true;
            if (typeCode == kFigureHeaderCode)
                read = ReadFigureHeader();
            else if (typeCode == kTableHeaderCode)
                read = ReadTableHeader();
            else if (typeCode == TypeCode::kFont)
                read = ReadFont();
            else if (const RecordKind* kind = FindRecordKind(typeCode))
                read = ReadElement(*kind);
            // Any other code is skipped: the next two bytes are the next type code.
            if (!read)
                return false;
        }
        // The stream ends where the file does; a read that failed on the way is no end.
        return !reader_.ReadFailed();
    }

    // The inserts appended, with their figures, in the order appended; incomplete when the
    // list could not grow.
    KnownInserts TakeInserts() { return std::move(inserts_); }
    bool InsertsComplete() const { return insertsComplete_; }

private:
    bool ReadHeader()
    {
        const BYTE* bytes = reader_.Take(kHeaderSize);
        FileHeader header;
        if (!bytes || !DecodeHeader(bytes, header))
            return false;
        version_ = header.version;
        if (mode_ == LoadMode::Open) {
            SetPlotScale(header.plotScale);
            table_.SetViewWindow(header.view[0], header.view[1], header.view[2], header.view[3]);
            std::memcpy(table_.reservedReals, header.reserved, sizeof(header.reserved));
        }
        return true;
    }

    // A figure or table name: 9 bytes, or 7 in a version 1.00 file; the last byte is zeroed.
    bool ReadName(char (&name)[kNameSize])
    {
        const std::size_t size = version_ == kVersion100 ? kOldNameSize : kNameSize;
        const BYTE* bytes = reader_.Take(size);
        if (!bytes)
            return false;
        std::memset(name, 0, sizeof(name));
        std::memcpy(name, bytes, size - 1);
        return true;
    }

    bool ReadFigureHeader()
    {
        char name[kNameSize];
        if (!ReadName(name))
            return false;
        double x = 0;
        double y = 0;
        if (version_ != kVersion100) {
            const BYTE* origin = reader_.Take(16);
            if (!origin)
                return false;
            x = GetReal(origin);
            y = GetReal(origin + 8);
        }
        const bool main = std::strcmp(name, kMainFigure) == 0;
        if (mode_ == LoadMode::Merge && main) {
            // The file's "MAIN" is the symbol: its origin and its elements go to the new
            // figure, wherever the header comes in the file. Setting the origin of whatever
            // figure is current instead would move one of the drawing's own figures, and with
            // it every insert of that figure, when the header follows one of theirs.
            table_.SelectFigure(target_->name);
            target_->origin = WorldPoint(x, y);
            appending_ = true;
            return true;
        }
        if (mode_ == LoadMode::Open && main && implicitMain_) {
            // The elements before the first header were this file's "MAIN" elements.
            implicitMain_ = false;
            table_.SelectFigure(kMainFigure);
            table_.CurrentFigure()->origin = WorldPoint(x, y);
            appending_ = true;
            return true;
        }
        if (table_.SelectFigure(name)) {
            appending_ = false;   // the drawing's figure of that name wins
            return true;
        }
        if (!table_.AddFigure(name, x, y)) {
            table_.SelectFigure(kMainFigure);
            return false;
        }
        appending_ = true;
        return true;
    }

    bool ReadTableHeader()
    {
        char name[kNameSize];
        if (!ReadName(name))
            return false;
        if (mode_ == LoadMode::Merge)
            return true;   // the records go to the drawing's FONT table
        // A table named twice gathers the records of both.
        return table_.SelectTable(name) || table_.AddTable(name);
    }

    bool SelectFontTable()
    {
        return table_.SelectTable(kFontTable) || table_.AddTable(kFontTable);
    }

    bool ReadFont()
    {
        auto* font = new FontRecord(TypeCode::kFont, 0, nullptr);
        if (!font || !font->ReadRecord())
            return false;
        if (mode_ == LoadMode::Merge)
            font->fontNumber = static_cast<std::int16_t>(font->fontNumber + fontOffset_);
        // Font records before any table header belong to the FONT table.
        if (!table_.CurrentTable() && !SelectFontTable())
            return false;
        return table_.CurrentTable()->elements.Append(font) != 0;
    }

    bool ReadElement(const RecordKind& kind)
    {
        bool read = false;
        Element* element = ReadNewElement(kind.typeCode, read);
        if (!element)
            return false;
        auto* text = kind.typeCode == TypeCode::kText ? static_cast<TextElement*>(element) : nullptr;
        if (read && text && mode_ == LoadMode::Merge)
            text->fontNumber = static_cast<std::int16_t>(text->fontNumber + fontOffset_);
        if (read && !table_.CurrentFigure() && mode_ == LoadMode::Open) {
            // Elements before the first figure header: keep them in "MAIN", made for them.
            if (!table_.AddFigure(kMainFigure, 0, 0)) {
                DropText(text);
                return false;
            }
            implicitMain_ = true;
            appending_ = true;
        }
        if (!read || !appending_) {
            DropText(text);
            return read;
        }
        if (!table_.CurrentFigure()->elements.Append(element)) {
            DropText(text);
            return false;
        }
        if (kind.typeCode == TypeCode::kInsert)
            NoteInsert(static_cast<const InsertElement*>(element));
        return true;
    }

    void NoteInsert(const InsertElement* insert)
    {
        static_assert(sizeof(KnownInsert::name) == sizeof(insert->figureName));
        try {
            KnownInsert& known = inserts_.emplace_back();
            known.figure = table_.CurrentFigure();
            std::memcpy(known.name, insert->figureName, sizeof(known.name));
        } catch (const std::bad_alloc&) {
            insertsComplete_ = false;
        }
    }

    // A text that joins no figure gives its characters back at once.
    static void DropText(TextElement* text)
    {
        if (text) {
            TextString::Destroy(text->text);
            text->text = nullptr;
        }
    }

    FigureTable& table_;
    LoadMode mode_;
    RecordReader& reader_;
    std::int16_t fontOffset_;
    Figure* target_;   // merge mode: the new symbol figure
    int version_ = kVersion110;
    bool appending_ = true;
    bool implicitMain_ = false;
    KnownInserts inserts_;
    bool insertsComplete_ = true;
};

// After a failed merge: the figures the file brought go again; the caller removes its own.
void RemoveFiguresAfter(FigureTable& table, Figure* last)
{
    for (Figure* added = table.LastFigure(); added && added != last; added = table.LastFigure()) {
        char name[kNameSize];
        std::memcpy(name, added->name, sizeof(name));
        if (!table.SelectFigure(name) || table.CurrentFigure() != added)
            return;   // an older figure answers to that name: leave the list as it is
        table.DeleteCurrentFigure();
    }
}

// Whether the writer's walk from "MAIN" goes through: it counts each figure at the depth where
// it first meets it, which may admit deeper nesting than the longest chain of inserts shows.
bool WriterWalkSucceeds(FigureTable& table)
{
    FigureNameList names;
    int status = 0;
    const int walked = table.CollectFigureNames(kMainFigure, kFileNestingLimit, names, status);
    FreeFigureNames(names);
    return walked != 0;
}

// Whether the writer's walk is sure to go through a sound drawing whose inserts are all known:
// it enters no figure deeper than the longest chain below "MAIN", and the selection's name, which it follows to the selection
// instead of to a figure, must not be inserted.
bool WriterWalkCertain(bool insertsKnown, const KnownInserts& inserts, int mainHeight)
{
    if (!insertsKnown || mainHeight >= kFileNestingLimit)
        return false;
    return std::none_of(inserts.begin(), inserts.end(), [](const KnownInsert& insert) {
        return SameFigureName(insert.name, kSelectionFigure);
    });
}

// What the reader learnt on the way besides the drawing.
struct ReadResult {
    bool read = false;
    KnownInserts inserts;
    bool insertsComplete = false;
};

ReadResult ReadFile(HFILE file, FigureTable& table, LoadMode mode)
{
    const LONG size = _llseek(file, 0, FILE_END);
    if (size < 0 || _llseek(file, 0, FILE_BEGIN) != 0)
        return {};
    RecordReader reader(file, size);
    OpenFileScope open(reader);
    Loader loader(table, mode, reader);
    ReadResult result;
    result.read = loader.ReadAll();
    result.insertsComplete = loader.InsertsComplete();
    if (result.insertsComplete)
        result.inserts = loader.TakeInserts();
    return result;
}

}  // namespace

int LoadFigureTable(HWND owner, const char* path, FigureTable& table, LoadMode mode)
{
    if (OpenRecordWriter() || OpenRecordReader()) {
        ShowFileMessage(owner, kCannotOpen, path);
        return 0;
    }
    const HFILE file = _lopen(path, OF_READ);
    if (file == HFILE_ERROR) {
        ShowFileMessage(owner, kCannotOpen, path);
        return 0;
    }
    Figure* lastBefore = table.LastFigure();
    Figure* target = table.CurrentFigure();
    if (mode == LoadMode::Merge && !target) {
        _lclose(file);
        ShowFileMessage(owner, kCannotRead, path);
        return 0;
    }
    ReadResult read = ReadFile(file, table, mode);
    bool loaded = read.read;
    _lclose(file);

    if (loaded && mode == LoadMode::Open && !table.HasFigure(kMainFigure))
        loaded = table.AddFigure(kMainFigure, 0, 0) != 0;   // the program always has its drawing
    // A table that had no figures holds only what the reader appended, and it knows the
    // inserts among that: no walk over the elements is needed to find them.
    const bool insertsKnown = lastBefore == nullptr && read.insertsComplete;
    int mainHeight = INT_MAX;
    if (loaded) {
        // Open mode makes an empty figure for every name an insert gives and no figure has;
        // in merge mode the caller's nesting check reports them.
        const MissingFigures missing =
            mode == LoadMode::Open ? MissingFigures::AddEmpty : MissingFigures::Leave;
        constexpr int kDepthLimit = FigureTable::kDrawNestingLimit - 1;
        const InsertStructure structure =
            insertsKnown
                ? CheckInsertStructure(table, read.inserts, kDepthLimit, missing, mainHeight)
                : CheckInsertStructure(table, lastBefore, kDepthLimit, missing);
        loaded = structure == InsertStructure::Sound;
    }
    if (loaded && mode == LoadMode::Open &&
        !WriterWalkCertain(insertsKnown, read.inserts, mainHeight))
        loaded = WriterWalkSucceeds(table);
    // Merge mode renumbers in every case, so that FontCount covers the records appended.
    if ((loaded || mode == LoadMode::Merge) && !table.ConsolidateFonts())
        loaded = false;
    if (!loaded && mode == LoadMode::Merge)
        RemoveFiguresAfter(table, lastBefore);
    table.SelectFigure(kMainFigure);
    if (!loaded) {
        ShowFileMessage(owner, kCannotRead, path);
        return 0;
    }
    return 1;
}
