// A record's fields as values, in the order of its layout table: what the writer encodes, what
// the reader decodes and what qmap-tool prints.
#pragma once

#include <cstddef>
#include <cstdint>

#include "file/record_layout.h"
#include "platform/types.h"

class StoredRecord;

namespace drawing_file {

struct FieldValue {
    std::int32_t integer = 0;     // Int16 (sign-extended), UInt32 (its bits); a Text's length n
    double real[2] = {};          // Real; Point x and y
    const char* bytes = nullptr;  // Name: its 9 bytes; Text: the characters, zero-terminated
    std::size_t length = 0;       // Text: number of characters
};

// The fields of one record: the common part first for elements, then the kind's own.
struct RecordValues {
    const RecordKind* kind = nullptr;
    FieldValue fields[kMaxRecordFields];
    std::size_t count = 0;
    LOGFONT logFont{};                    // the LogFont field's value
    char text[kTextBufferSize] = {};      // storage for a text's characters
};

// The layout rows of a kind in value order: the common part (for elements), then its own.
std::size_t KindFieldCount(const RecordKind& kind);
const FieldLayout& KindField(const RecordKind& kind, std::size_t index);

// Fills `values` from a stored record of a kind with a file form; false for any other record.
bool GetRecordValues(const StoredRecord& record, RecordValues& values);
// Puts decoded values into a blank record of the values' kind.
void SetRecordValues(StoredRecord& record, const RecordValues& values);

// Bytes of the record with its type code, characters included.
std::size_t EncodedRecordSize(const RecordValues& values);
// Writes the whole record, type code first, into EncodedRecordSize bytes at `out`.
void EncodeRecord(const RecordValues& values, BYTE* out);
// Decodes the fixed part after the type code (kind.size - 2 bytes at `in`); a text's
// characters are then added by SetTextCharacters.
void DecodeRecordFields(const RecordKind& kind, const BYTE* in, RecordValues& values);
// Takes a text record's n bytes (only the first `available` of them are given): the characters
// up to the first zero byte, or all given bytes when none is zero; more than 128 characters
// leave the text without characters.
void SetTextCharacters(RecordValues& values, const BYTE* bytes, std::size_t available);

}  // namespace drawing_file
