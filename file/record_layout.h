// The byte layout of the drawing file: header, figure and table headers, and every record kind,
// as tables of fields. The writer, the reader and qmap-tool's dump all walk these tables.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/types.h"

namespace drawing_file {

// How one field is stored. Every integer and real is little-endian, with no padding anywhere.
enum class FieldType : std::uint8_t {
    Int16,     // two's complement, 2 bytes
    UInt32,    // 4 bytes
    Real,      // IEEE 754 double, 8 bytes
    Point,     // two reals, x then y
    Name,      // 9 bytes: up to 8 characters, zero bytes up to and including the ninth
    LogFont,   // the 50-byte 16-bit LOGFONT, subfields as in kLogFontFields
    Text,      // a 16-bit length n, then n bytes: the characters and one zero byte
};

constexpr std::size_t FieldWidth(FieldType type)
{
    switch (type) {
    case FieldType::Int16: return 2;
    case FieldType::UInt32: return 4;
    case FieldType::Real: return 8;
    case FieldType::Point: return 16;
    case FieldType::Name: return 9;
    case FieldType::LogFont: return 50;
    case FieldType::Text: return 2;   // the length word; the characters follow
    }
    return 0;
}

// A field under the name that the element model gives it.
struct FieldLayout {
    const char* name;
    FieldType type;
};

// ---- File header ---------------------------------------------------------------------------
inline constexpr char kSignatureText[] = "Quillmap    1.10c             ";
inline constexpr std::size_t kSignatureSize = 30;
static_assert(sizeof(kSignatureText) - 1 == kSignatureSize, "the signature fills 30 bytes");
inline constexpr char kProductSignature[] = "Quillmap";      // the first 8 bytes
inline constexpr char kSiblingSignature[] = "Mural Forge";   // or the first 11 bytes
inline constexpr std::size_t kVersionOffset = 11;
inline constexpr int kVersion110 = 110;   // major * 100 + minor
inline constexpr int kVersion100 = 100;

// After the signature: the plot scale, the view window (x min, y min, x max, y max) and the
// four reserved reals.
inline constexpr std::size_t kHeaderRealCount = 9;
inline constexpr std::size_t kHeaderSize = 102;

// ---- Figure and table headers --------------------------------------------------------------
inline constexpr std::int16_t kFigureHeaderCode = 4;
inline constexpr std::int16_t kTableHeaderCode = 5;
inline constexpr std::size_t kNameSize = 9;          // version 1.10
inline constexpr std::size_t kOldNameSize = 7;       // version 1.00 figure and table headers
inline constexpr std::size_t kFigureHeaderSize = 27; // code, name, origin
inline constexpr std::size_t kTableHeaderSize = 11;  // code, name
inline constexpr std::size_t kOldHeaderSize = 9;     // code, 7-byte name; 1.00 figures have no origin

// ---- Element and font records --------------------------------------------------------------
// Every element record starts with its type code and these fields.
inline constexpr FieldLayout kElementCommonFields[] = {
    {"reserved", FieldType::Int16},
    {"color", FieldType::UInt32},
    {"origin", FieldType::Point},
};

inline constexpr FieldLayout kLineFields[] = {
    {"lineType", FieldType::Int16},
    {"lineWidth", FieldType::Real},
    {"endPoint", FieldType::Point},
};
inline constexpr FieldLayout kArcFields[] = {
    {"lineType", FieldType::Int16},
    {"lineWidth", FieldType::Real},
    {"startAngle", FieldType::Real},
    {"endAngle", FieldType::Real},
    {"radius", FieldType::Real},
};
inline constexpr FieldLayout kInsertFields[] = {
    {"figureName", FieldType::Name},
    {"angle", FieldType::Real},
    {"scaleOffset", FieldType::Real},
};
inline constexpr FieldLayout kCircleFields[] = {
    {"lineType", FieldType::Int16},
    {"lineWidth", FieldType::Real},
    {"radius", FieldType::Real},
};
inline constexpr FieldLayout kPointFields[] = {
    {"pointType", FieldType::Int16},
    {"pointSize", FieldType::Real},
};
inline constexpr FieldLayout kTextFields[] = {
    {"fontNumber", FieldType::Int16},
    {"height", FieldType::Real},
    {"angle", FieldType::Real},
    {"orientation", FieldType::Real},
    {"justification", FieldType::Int16},
    {"text", FieldType::Text},
};
inline constexpr FieldLayout kFontFields[] = {
    {"fontNumber", FieldType::Int16},
    {"logFont", FieldType::LogFont},
};

// The most fields any record kind has after its type code.
inline constexpr std::size_t kMaxRecordFields = 9;

struct RecordKind {
    std::int16_t typeCode;
    const char* name;                      // "line", ..., as qmap-tool names the kinds
    bool element;                          // starts with kElementCommonFields
    std::span<const FieldLayout> fields;   // after the common part
    std::size_t size;                      // bytes with the type code; a text adds n
};

inline constexpr RecordKind kRecordKinds[] = {
    {1, "line", true, kLineFields, 50},
    {2, "arc", true, kArcFields, 58},
    {3, "insert", true, kInsertFields, 49},
    {6, "circle", true, kCircleFields, 42},
    {7, "point", true, kPointFields, 34},
    {8, "text", true, kTextFields, 54},
    {13, "font", false, kFontFields, 54},
};

// The rows by type code, for the codes up to the largest; made once at compile time, since the
// reader looks up every record.
inline constexpr std::int16_t kLargestTypeCode = 13;
inline constexpr auto kKindsByCode = [] {
    std::array<const RecordKind*, kLargestTypeCode + 1> byCode{};
    for (const RecordKind& kind : kRecordKinds)
        byCode[static_cast<std::size_t>(kind.typeCode)] = &kind;
    return byCode;
}();

// The row of a type code, or null for a code that is no record kind.
constexpr const RecordKind* FindRecordKind(std::int16_t typeCode)
{
    return typeCode >= 0 && typeCode <= kLargestTypeCode
               ? kKindsByCode[static_cast<std::size_t>(typeCode)]
               : nullptr;
}

constexpr std::size_t FieldsWidth(std::span<const FieldLayout> fields)
{
    std::size_t width = 0;
    for (const FieldLayout& field : fields)
        width += FieldWidth(field.type);
    return width;
}

// The fixed size of a record: type code, common part, own fields.
constexpr std::size_t LaidOutSize(const RecordKind& kind)
{
    return 2 + (kind.element ? FieldsWidth(kElementCommonFields) : 0) + FieldsWidth(kind.fields);
}

constexpr bool RecordSizesAgree()
{
    for (const RecordKind& kind : kRecordKinds)
        if (LaidOutSize(kind) != kind.size ||
            kind.fields.size() + (kind.element ? std::size(kElementCommonFields) : 0) >
                kMaxRecordFields)
            return false;
    return true;
}
constexpr bool TypeCodesFit()
{
    for (const RecordKind& kind : kRecordKinds)
        if (kind.typeCode < 0 || kind.typeCode > kLargestTypeCode)
            return false;
    return true;
}
static_assert(TypeCodesFit(), "every type code has its place in kKindsByCode");
static_assert(RecordSizesAgree(), "every record kind's fields add up to its record size");
static_assert(2 + FieldsWidth(kElementCommonFields) == 24, "the common part is 24 bytes");
static_assert(kSignatureSize + 8 * kHeaderRealCount == kHeaderSize, "the header is 102 bytes");
static_assert(2 + kNameSize + 16 == kFigureHeaderSize && 2 + kNameSize == kTableHeaderSize &&
                  2 + kOldNameSize == kOldHeaderSize,
              "figure and table headers");

// ---- The LOGFONT's subfields, in file order ------------------------------------------------
struct LogFontField {
    const char* name;          // as qmap-tool names them
    std::size_t offset;        // in the 50 bytes (and in LOGFONT, which keeps the 16-bit form)
    std::size_t width;         // 2: signed 16-bit; 1: byte; 32: the face name
};
inline constexpr LogFontField kLogFontFields[] = {
    {"height", offsetof(LOGFONT, lfHeight), 2},
    {"width", offsetof(LOGFONT, lfWidth), 2},
    {"escapement", offsetof(LOGFONT, lfEscapement), 2},
    {"orientation", offsetof(LOGFONT, lfOrientation), 2},
    {"weight", offsetof(LOGFONT, lfWeight), 2},
    {"italic", offsetof(LOGFONT, lfItalic), 1},
    {"underline", offsetof(LOGFONT, lfUnderline), 1},
    {"strikeOut", offsetof(LOGFONT, lfStrikeOut), 1},
    {"charSet", offsetof(LOGFONT, lfCharSet), 1},
    {"outPrecision", offsetof(LOGFONT, lfOutPrecision), 1},
    {"clipPrecision", offsetof(LOGFONT, lfClipPrecision), 1},
    {"quality", offsetof(LOGFONT, lfQuality), 1},
    {"pitchAndFamily", offsetof(LOGFONT, lfPitchAndFamily), 1},
    {"faceName", offsetof(LOGFONT, lfFaceName), 32},
};

constexpr bool LogFontFieldsTile()
{
    std::size_t next = 0;
    for (const LogFontField& field : kLogFontFields) {
        if (field.offset != next)
            return false;
        next += field.width;
    }
    return next == sizeof(LOGFONT);
}
static_assert(LogFontFieldsTile(), "the LOGFONT's subfields cover its 50 bytes in order");

// Text records carry at most 128 characters and their zero byte; the reader's buffer has one more.
inline constexpr std::size_t kMaxTextBytes = 129;
inline constexpr std::size_t kTextBufferSize = 130;

}  // namespace drawing_file
