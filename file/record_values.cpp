// Encoding of record values by their layout tables, and the LOGFONT's decoding.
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

namespace {

// One field at its offset after the type code; `out` is the record's start.
template <FieldType type, std::size_t offset>
void EncodeField(const FieldValue& value, const RecordValues& values, BYTE* out)
{
    BYTE* at = out + 2 + offset;
    if constexpr (type == FieldType::Int16) {
        PutInt16(at, static_cast<std::int16_t>(value.integer));
    } else if constexpr (type == FieldType::UInt32) {
        PutUInt32(at, static_cast<std::uint32_t>(value.integer));
    } else if constexpr (type == FieldType::Real) {
        PutReal(at, value.real[0]);
    } else if constexpr (type == FieldType::Point) {
        PutReal(at, value.real[0]);
        PutReal(at + 8, value.real[1]);
    } else if constexpr (type == FieldType::Name) {
        // The characters up to the first zero byte, then zero bytes to the field's end: what
        // follows a name's end in memory is not part of it.
        const std::size_t length = strnlen(value.bytes, kNameSize);
        std::memcpy(at, value.bytes, length);
        std::memset(at + length, 0, kNameSize - length);
    } else if constexpr (type == FieldType::LogFont) {
        EncodeLogFont(values.logFont, at);
    } else {
        static_assert(type == FieldType::Text);
        // The characters with their zero byte follow the fixed part of the record.
        PutInt16(at, static_cast<std::int16_t>(value.length + 1));
        std::memcpy(out + values.kind->size, value.bytes, value.length);
        out[values.kind->size + value.length] = 0;
    }
}

// The encoder of kRecordKinds[kindIndex]: one store per field at an offset fixed by the layout
// table, with no walk over the table at run time.
template <std::size_t kindIndex>
void EncodeKind(const RecordValues& values, BYTE* out)
{
    constexpr const RecordKind& kind = kRecordKinds[kindIndex];
    PutInt16(out, kind.typeCode);
    [&]<std::size_t... field>(std::index_sequence<field...>) {
        (EncodeField<KindField(kind, field).type, FieldOffset(kind, field)>(values.fields[field],
                                                                           values, out),
         ...);
    }(std::make_index_sequence<KindFieldCount(kind)>{});
}

using KindEncoder = void (*)(const RecordValues&, BYTE*);

constexpr auto kEncoders = []<std::size_t... kindIndex>(std::index_sequence<kindIndex...>) {
    return std::array<KindEncoder, sizeof...(kindIndex)>{&EncodeKind<kindIndex>...};
}(std::make_index_sequence<std::size(kRecordKinds)>{});

}  // namespace

void EncodeRecord(const RecordValues& values, BYTE* out)
{
    kEncoders[KindIndex(*values.kind)](values, out);
}

}  // namespace drawing_file
