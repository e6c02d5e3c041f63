// A record's fields as values, in the order of its layout table: what the writer encodes and
// what qmap-tool prints.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "file/record_layout.h"
#include "platform/types.h"

class StoredRecord;

namespace drawing_file {

// Only the members of the field's type are set: values are made for every record written, so
// nothing is cleared that the field does not use.
struct FieldValue {
    std::int32_t integer;   // Int16 (sign-extended), UInt32 (its bits); a Text's length n
    double real[2];         // Real; Point x and y
    const char* bytes;      // Name: its 9 bytes; Text: the characters, zero-terminated
    std::size_t length;     // Text: number of characters
};

// The fields of one record: the common part first for elements, then the kind's own.
struct RecordValues {
    const RecordKind* kind = nullptr;
    std::size_t count = 0;
    FieldValue fields[kMaxRecordFields];
    LOGFONT logFont;               // the LogFont field's value
    char text[kTextBufferSize];    // storage for a text's characters
};

// The layout rows of a kind in value order: the common part (for elements), then its own.
constexpr std::size_t KindFieldCount(const RecordKind& kind)
{
    return (kind.element ? std::size(kElementCommonFields) : 0) + kind.fields.size();
}

constexpr const FieldLayout& KindField(const RecordKind& kind, std::size_t index)
{
    constexpr std::size_t common = std::size(kElementCommonFields);
    if (!kind.element)
        return kind.fields[index];
    return index < common ? kElementCommonFields[index] : kind.fields[index - common];
}

// The value index of a kind's Text field, or kNoTextField; looked up in a table made at compile
// time, as the writer asks for every record.
inline constexpr std::size_t kNoTextField = kMaxRecordFields;

inline constexpr auto kTextFieldIndices = [] {
    std::array<std::size_t, std::size(kRecordKinds)> indices{};
    for (std::size_t k = 0; k < indices.size(); ++k) {
        indices[k] = kNoTextField;
        for (std::size_t i = 0; i < KindFieldCount(kRecordKinds[k]); ++i)
            if (KindField(kRecordKinds[k], i).type == FieldType::Text)
                indices[k] = i;
    }
    return indices;
}();

// `kind` is a row of kRecordKinds.
constexpr std::size_t KindIndex(const RecordKind& kind)
{
    return static_cast<std::size_t>(&kind - kRecordKinds);
}

constexpr std::size_t TextFieldIndex(const RecordKind& kind)
{
    return kTextFieldIndices[KindIndex(kind)];
}

// Where a kind's field of that value index starts, counted after the type code.
constexpr std::size_t FieldOffset(const RecordKind& kind, std::size_t index)
{
    std::size_t offset = 0;
    for (std::size_t i = 0; i < index; ++i)
        offset += FieldWidth(KindField(kind, i).type);
    return offset;
}

// Fills `values` from a stored record of a kind with a file form; false for any other record.
bool GetRecordValues(const StoredRecord& record, RecordValues& values);

// Bytes of the record with its type code, characters included.
std::size_t EncodedRecordSize(const RecordValues& values);
// Writes the whole record, type code first, into EncodedRecordSize bytes at `out`.
void EncodeRecord(const RecordValues& values, BYTE* out);
// The 50 bytes of a LogFont field at `in`, into the 16-bit LOGFONT.
void DecodeLogFont(const BYTE* in, LOGFONT& font);

}  // namespace drawing_file
