// SaveFigureTable: the header, every figure that "MAIN" reaches, then the record tables.
#include <cstring>

#include "db/figure_table.h"
#include "db/stored_record.h"
#include "file/drawing_file.h"
#include "file/file_header.h"
#include "file/file_messages.h"
#include "file/little_endian.h"
#include "file/record_stream.h"
#include "platform/kernel.h"
#include "render/plot_scale.h"

using namespace drawing_file;

namespace {

bool WriteHeader(RecordWriter& writer, const FigureTable& table)
{
    FileHeader header;
    header.plotScale = PlotScale();
    table.GetViewWindow(header.view[0], header.view[1], header.view[2], header.view[3]);
    std::memcpy(header.reserved, table.reservedReals, sizeof(header.reserved));
    BYTE* at = writer.Reserve(kHeaderSize);
    if (!at)
        return false;
    EncodeHeader(header, at);
    return true;
}

// A figure or table header: the code, the 9 name bytes as stored, and a figure's origin.
bool WriteNamedHeader(RecordWriter& writer, std::int16_t code, const char* name,
                      const WorldPoint* origin)
{
    BYTE* at = writer.Reserve(origin ? kFigureHeaderSize : kTableHeaderSize);
    if (!at)
        return false;
    PutInt16(at, code);
    std::memcpy(at + 2, name, kNameSize);
    if (origin) {
        PutReal(at + 2 + kNameSize, origin->GetX());
        PutReal(at + 2 + kNameSize + 8, origin->GetY());
    }
    return true;
}

bool WriteFigures(RecordWriter& writer, FigureTable& table)
{
    FigureNameList names;
    int status = 0;
    if (!table.CollectFigureNames(kMainFigure, kFileNestingLimit, names, status)) {
        FreeFigureNames(names);
        return false;
    }
    Figure* current = table.CurrentFigure();
    bool written = true;
    for (FigureNameNode* node = names.first; node && written; node = node->next) {
        if (!table.SelectFigure(node->Name()))
            continue;
        Figure* figure = table.CurrentFigure();
        written = WriteNamedHeader(writer, kFigureHeaderCode, figure->name, &figure->origin);
        for (StoredRecord* record = figure->elements.First(); record && written;
             record = figure->elements.Next())
            if (!record->IsErased())
                written = record->WriteRecord() != 0;
    }
    if (current)
        table.SelectFigure(current->name);
    FreeFigureNames(names);
    return written;
}

bool WriteTables(RecordWriter& writer, FigureTable& table)
{
    for (RecordTable* recordTable = table.FirstTable(); recordTable;
         recordTable = recordTable->next) {
        if (!WriteNamedHeader(writer, kTableHeaderCode, recordTable->name, nullptr))
            return false;
        for (StoredRecord* record = recordTable->elements.First(); record;
             record = recordTable->elements.Next())
            if (!record->WriteRecord())
                return false;
    }
    return true;
}

}  // namespace

namespace {

// nullptr when written, else the message that says why not.
const char* WriteFile(const char* path, FigureTable& table)
{
    // One drawing file is open at a time; the module's buffers belong to it.
    if (OpenRecordWriter() || OpenRecordReader())
        return kCannotCreate;
    // The new contents go beside the old file and replace it only once all of them are on disk.
    const HFILE file = BeginFileReplacement(path);
    if (file == HFILE_ERROR)
        return kCannotCreate;
    bool written = false;
    {
        RecordWriter writer(file);
        OpenFileScope open(writer);
        written = WriteHeader(writer, table) && WriteFigures(writer, table) &&
                  WriteTables(writer, table) && writer.Flush();
    }
    if (!written) {
        AbandonFileReplacement(file);
        return kCannotWrite;
    }
    return CommitFileReplacement(file) ? nullptr : kCannotWrite;
}

}  // namespace

int SaveFigureTable(HWND owner, const char* path, FigureTable& table)
{
    if (const char* failure = WriteFile(path, table)) {
        ShowFileMessage(owner, failure, path);
        return 0;
    }
    return 1;
}

int WriteTableFile(const char* path, FigureTable& table) { return WriteFile(path, table) ? 0 : 1; }
