// Encoding and decoding of record values by their layout tables.
#include "file/record_values.h"

#include <cstring>

#include "file/little_endian.h"

namespace drawing_file {

namespace {

const FieldLayout* TextField(const RecordValues& values, std::size_t& index)
{
    for (index = 0; index < values.count; ++index)
        if (KindField(*values.kind, index).type == FieldType::Text)
            return &KindField(*values.kind, index);
    return nullptr;
}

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

}  // namespace

std::size_t EncodedRecordSize(const RecordValues& values)
{
    std::size_t index = 0;
    const bool text = TextField(values, index) != nullptr;
    return values.kind->size + (text ? values.fields[index].length + 1 : 0);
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

namespace {

// Decodes the fields of one layout span into values, returning the bytes that follow.
const BYTE* DecodeFields(std::span<const FieldLayout> layouts, const BYTE* in, FieldValue* value,
                         RecordValues& values)
{
    for (const FieldLayout& layout : layouts) {
        switch (layout.type) {
        case FieldType::Int16: value->integer = GetInt16(in); break;
        case FieldType::UInt32: value->integer = static_cast<std::int32_t>(GetUInt32(in)); break;
        case FieldType::Real: value->real[0] = GetReal(in); break;
        case FieldType::Point:
            value->real[0] = GetReal(in);
            value->real[1] = GetReal(in + 8);
            break;
        case FieldType::Name: value->bytes = reinterpret_cast<const char*>(in); break;
        case FieldType::LogFont: DecodeLogFont(in, values.logFont); break;
        case FieldType::Text:
            value->integer = GetInt16(in);
            value->bytes = values.text;
            value->length = 0;
            break;
        }
        in += FieldWidth(layout.type);
        ++value;
    }
    return in;
}

}  // namespace

void DecodeRecordFields(const RecordKind& kind, const BYTE* in, RecordValues& values)
{
    values.kind = &kind;
    values.count = KindFieldCount(kind);
    values.text[0] = 0;
    FieldValue* value = values.fields;
    if (kind.element) {
        in = DecodeFields(kElementCommonFields, in, value, values);
        value += std::size(kElementCommonFields);
    }
    DecodeFields(kind.fields, in, value, values);
}

void SetTextCharacters(RecordValues& values, const BYTE* bytes, std::size_t available)
{
    std::size_t index = 0;
    if (!TextField(values, index))
        return;
    FieldValue& value = values.fields[index];
    const void* zero = std::memchr(bytes, 0, available);
    const std::size_t length =
        zero ? static_cast<std::size_t>(static_cast<const BYTE*>(zero) - bytes) : available;
    if (length > kMaxTextBytes - 1) {
        values.text[0] = 0;
        value.length = 0;
        return;
    }
    std::memcpy(values.text, bytes, length);
    values.text[length] = 0;
    value.length = length;
}

}  // namespace drawing_file
