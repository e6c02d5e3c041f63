// Encoding and decoding of record values by their layout tables.
#include "file/record_values.h"

#include <array>
#include <cstring>
#include <utility>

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

namespace {

// Where a kind's field of that value index starts, counted after the type code.
constexpr std::size_t FieldOffset(const RecordKind& kind, std::size_t index)
{
    std::size_t offset = 0;
    for (std::size_t i = 0; i < index; ++i)
        offset += FieldWidth(KindField(kind, i).type);
    return offset;
}

template <FieldType type>
void DecodeField(const BYTE* in, FieldValue& value, RecordValues& values)
{
    if constexpr (type == FieldType::Int16) {
        value.integer = GetInt16(in);
    } else if constexpr (type == FieldType::UInt32) {
        value.integer = static_cast<std::int32_t>(GetUInt32(in));
    } else if constexpr (type == FieldType::Real) {
        value.real[0] = GetReal(in);
    } else if constexpr (type == FieldType::Point) {
        value.real[0] = GetReal(in);
        value.real[1] = GetReal(in + 8);
    } else if constexpr (type == FieldType::Name) {
        value.bytes = reinterpret_cast<const char*>(in);
    } else if constexpr (type == FieldType::LogFont) {
        DecodeLogFont(in, values.logFont);
    } else {
        static_assert(type == FieldType::Text);
        value.integer = GetInt16(in);
        value.bytes = values.text;
        value.length = 0;
    }
}

// The decoder of kRecordKinds[kindIndex]: one load per field at an offset fixed by the layout
// table, with no walk over the table at run time.
template <std::size_t kindIndex>
void DecodeKind(const BYTE* in, RecordValues& values)
{
    constexpr const RecordKind& kind = kRecordKinds[kindIndex];
    [&]<std::size_t... field>(std::index_sequence<field...>) {
        (DecodeField<KindField(kind, field).type>(in + FieldOffset(kind, field),
                                                  values.fields[field], values),
         ...);
    }(std::make_index_sequence<KindFieldCount(kind)>{});
}

using KindDecoder = void (*)(const BYTE*, RecordValues&);

constexpr auto kDecoders = []<std::size_t... kindIndex>(std::index_sequence<kindIndex...>) {
    return std::array<KindDecoder, sizeof...(kindIndex)>{&DecodeKind<kindIndex>...};
}(std::make_index_sequence<std::size(kRecordKinds)>{});

}  // namespace

void DecodeRecordFields(const RecordKind& kind, const BYTE* in, RecordValues& values)
{
    values.kind = &kind;
    values.count = KindFieldCount(kind);
    values.text[0] = 0;
    kDecoders[KindIndex(kind)](in, values);
}

void SetTextCharacters(RecordValues& values, const BYTE* bytes, std::size_t available)
{
    const std::size_t index = TextFieldIndex(*values.kind);
    if (index == kNoTextField)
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
