// Encoding of record values by their layout tables, and the LOGFONT's decoding.
#include "file/record_values.h"

#include <cstring>

#include "file/little_endian.h"

namespace drawing_file {

namespace {

void EncodeLogFont(const LOGFONT& font, BYTE* out)
{
    const auto* raw = reinterpret_cast<const BYTE*>(&font);
    for (const LogFontField& field : kLogFontFields) {
        if (field.width == 2) {
            std::int16_t value;
            std::memcpy(&value, raw + field.offset, 2);
            PutInt16(out + field.offset, value);
        } else {
            std::memcpy(out + field.offset, raw + field.offset, field.width);
        }
    }
}

}  // namespace

void DecodeLogFont(const BYTE* in, LOGFONT& font)
{
    auto* raw = reinterpret_cast<BYTE*>(&font);
    for (const LogFontField& field : kLogFontFields) {
        if (field.width == 2) {
            const std::int16_t value = GetInt16(in + field.offset);
            std::memcpy(raw + field.offset, &value, 2);
        } else {
            std::memcpy(raw + field.offset, in + field.offset, field.width);
        }
    }
}

std::size_t EncodedRecordSize(const RecordValues& values)
{
    const std::size_t index = TextFieldIndex(*values.kind);
    return values.kind->size + (index != kNoTextField ? values.fields[index].length + 1 : 0);
}

void EncodeRecord(const RecordValues& values, BYTE* out)
{
    PutInt16(out, values.kind->typeCode);
    BYTE* at = out + 2;
    for (std::size_t i = 0; i < values.count; ++i) {
        const FieldLayout& layout = KindField(*values.kind, i);
        const FieldValue& value = values.fields[i];
        switch (layout.type) {
        case FieldType::Int16: PutInt16(at, static_cast<std::int16_t>(value.integer)); break;
        case FieldType::UInt32: PutUInt32(at, static_cast<std::uint32_t>(value.integer)); break;
        case FieldType::Real: PutReal(at, value.real[0]); break;
        case FieldType::Point:
            PutReal(at, value.real[0]);
            PutReal(at + 8, value.real[1]);
            break;
        case FieldType::Name: std::memcpy(at, value.bytes, kNameSize); break;
        case FieldType::LogFont: EncodeLogFont(values.logFont, at); break;
        case FieldType::Text:
            // The characters with their zero byte follow the fixed part of the record.
            PutInt16(at, static_cast<std::int16_t>(value.length + 1));
            std::memcpy(out + values.kind->size, value.bytes, value.length);
            out[values.kind->size + value.length] = 0;
            break;
        }
        at += FieldWidth(layout.type);
    }
}

}  // namespace drawing_file
