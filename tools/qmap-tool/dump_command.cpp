// qmap-tool dump FILE: the drawing as JSON, as the reader built it (fonts consolidated).
#include <cstdio>
#include <cstring>

#include "db/figure_table.h"
#include "db/stored_record.h"
#include "file/file_header.h"
#include "file/record_values.h"
#include "platform/kernel.h"
#include "tools/qmap-tool/json_output.h"
#include "tools/qmap-tool/tool_commands.h"
#include "tools/qmap-tool/tool_drawing.h"

using namespace drawing_file;

namespace {

// The header as the file has it; the reader has already accepted it.
bool ReadHeader(const char* path, BYTE (&bytes)[kHeaderSize], FileHeader& header)
{
    const HFILE file = _lopen(path, OF_READ);
    if (file == HFILE_ERROR)
        return false;
    // A file shorter than the header counts as a failure. The result is kept in a variable so that
    // the handle is closed either way.
    const bool read = _lread(file, bytes, kHeaderSize) == kHeaderSize;
    _lclose(file);
    return read && DecodeHeader(bytes, header);
}

// Walks the table of field offsets and widths instead of naming the LOGFONT members, so the keys
// and their order come from kLogFontFields.
void DumpLogFont(JsonOutput& json, const LOGFONT& font)
{
    const auto* raw = reinterpret_cast<const BYTE*>(&font);
    json.Open('{');
    for (const LogFontField& field : kLogFontFields) {
        json.Key(field.name);
        if (field.width == 2) {
            std::int16_t value;
            // Copied rather than read through a cast pointer, which keeps clear of alignment and
            // aliasing rules.
            std::memcpy(&value, raw + field.offset, sizeof(value));
            json.Integer(value);
        }
        else if (field.width == 1)
            json.Integer(raw[field.offset]);
        else
            json.String(reinterpret_cast<const char*>(raw + field.offset), field.width);
    }
    json.Close('}');
}

// Writes one key and its value. The layout's type decides which member of `value` is read, so
// layout and value must belong to the same field.
void DumpField(JsonOutput& json, const FieldLayout& layout, const FieldValue& value,
               const RecordValues& values)
{
    json.Key(layout.name);
    switch (layout.type) {
    case FieldType::Int16: json.Integer(value.integer); break;
    // The cast makes the number print as unsigned: a stored -1 comes out as 4294967295.
    case FieldType::UInt32: json.Integer(static_cast<std::uint32_t>(value.integer)); break;
    case FieldType::Real: json.Real(value.real[0]); break;
    case FieldType::Point: json.Reals(value.real, 2); break;
    case FieldType::Name: json.String(value.bytes, kNameSize - 1); break;
    // The font is the one type taken from the whole record's values and not from `value`.
    case FieldType::LogFont: DumpLogFont(json, values.logFont); break;
    case FieldType::Text: json.String(value.bytes, value.length); break;
    }
}

// Writes one record as an object inside an array the caller has opened. Element must come before
// Open: it writes the comma between records, and Open then starts a fresh list of members.
void DumpRecord(JsonOutput& json, const StoredRecord& record, bool withType)
{
    json.Element();
    json.Open('{');
    RecordValues values;
    // A record whose values cannot be had still appears, as an object holding just its type code,
    // so the array keeps one entry per record. This happens whatever `withType` says.
    if (!GetRecordValues(record, values)) {
        json.Key("typeCode");
        json.Integer(record.TypeCode());
        json.Close('}');
        return;
    }
    if (withType) {
        json.Key("type");
        json.String(values.kind->name, 16);
    }
    // Layout i and value i describe the same field, so both are taken with one index.
    for (std::size_t i = 0; i < values.count; ++i)
        DumpField(json, KindField(*values.kind, i), values.fields[i], values);
    json.Close('}');
}

// Joins two sources: the signature, version and plot scale come from the header bytes read from
// the file, while the view, figures and tables come from the drawing in memory.
void DumpDrawing(JsonOutput& json, const BYTE* signature, const FileHeader& header,
                 const FigureTable& table)
{
    json.Open('{');
    json.Key("header");
    json.Open('{');
    json.Key("signature");
    json.String(reinterpret_cast<const char*>(signature), kSignatureSize);
    json.Key("version");
    char version[16];
    // The version is held in hundredths, and the padding keeps two digits: 205 prints as "2.05"
    // and 310 as "3.10".
    std::snprintf(version, sizeof(version), "%d.%02d", header.version / 100, header.version % 100);
    json.String(version, sizeof(version));
    json.Key("plotScale");
    json.Real(header.plotScale);
    // Filled in the order left, bottom, right, top, which is the order of the JSON array.
    double view[4];
    table.GetViewWindow(view[0], view[1], view[2], view[3]);
    json.Key("view");
    json.Reals(view, 4);
    json.Key("reserved");
    json.Reals(table.reservedReals, 4);
    json.Close('}');

    json.Key("figures");
    json.Open('[');
    // Figures, elements and tables are linked lists, written in list order, so the dump shows the
    // order the drawing holds.
    for (const Figure* figure = table.FirstFigure(); figure; figure = figure->next) {
        json.Element();
        json.Open('{');
        json.Key("name");
        json.String(figure->name, kFigureNameLength);
        json.Key("origin");
        const double origin[2] = {figure->origin.GetX(), figure->origin.GetY()};
        json.Reals(origin, 2);
        json.Key("elements");
        json.Open('[');
        for (const ListNode* node = figure->elements.FirstNode(); node; node = node->next)
            DumpRecord(json, *node->record, true);
        json.Close(']');
        json.Close('}');
    }
    json.Close(']');

    json.Key("tables");
    json.Open('[');
    for (const RecordTable* recordTable = table.FirstTable(); recordTable;
         recordTable = recordTable->next) {
        json.Element();
        json.Open('{');
        json.Key("name");
        json.String(recordTable->name, kFigureNameLength);
        json.Key("records");
        json.Open('[');
        // Records here carry no "type" key, unlike the figures' elements above.
        for (const ListNode* node = recordTable->elements.FirstNode(); node; node = node->next)
            DumpRecord(json, *node->record, false);
        json.Close(']');
        json.Close('}');
    }
    json.Close(']');
    json.Close('}');
    json.Raw("\n");
}

}  // namespace

int DumpCommand(int argc, char** argv)
{
    ToolArguments arguments;
    if (!ParseToolArguments(argc, argv, 1, "dump [--arena SIZE COUNT] FILE", arguments))
        return 2;
    const char* path = arguments.files[0];
    std::unique_ptr<FigureTable> table = LoadToolDrawing(arguments, path);
    // Holds the whole header, since ReadHeader fills that many bytes; DumpDrawing prints just the
    // first kSignatureSize of them.
    BYTE signature[kHeaderSize];
    FileHeader header;
    // The header is read only after the load has succeeded, and nothing is printed before both
    // have, so a failure here leaves standard output without half a dump.
    if (!table || !ReadHeader(ProgramPathForHostPath(path).c_str(), signature, header))
        return 1;
    JsonOutput json(stdout);
    DumpDrawing(json, signature, header, *table);
    // Output is buffered, so fflush brings out a late failure such as a full disk, and ferror
    // remembers one from an earlier write.
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
