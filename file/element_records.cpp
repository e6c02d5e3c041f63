// WriteRecord and ReadRecord of the six element kinds and of font records: their fields as
// record values, and the records the writer leaves out.
#include "file/element_records.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "db/arc_element.h"
#include "db/circle_element.h"
#include "db/font_record.h"
#include "db/insert_element.h"
#include "db/line_element.h"
#include "db/point_element.h"
#include "db/text_element.h"
#include "db/text_string.h"
#include "file/little_endian.h"
#include "file/record_stream.h"
#include "file/record_values.h"
#include "geom/plane_geometry.h"

using namespace drawing_file;

namespace {

void SetInteger(FieldValue& value, std::int32_t integer) { value.integer = integer; }
void SetReal(FieldValue& value, double real) { value.real[0] = real; }
void SetPoint(FieldValue& value, const WorldPoint& point)
{
    value.real[0] = point.GetX();
    value.real[1] = point.GetY();
}

// The common part fills fields 0..2; the kind's own start at kOwn.
constexpr std::size_t kOwn = std::size(kElementCommonFields);

void Begin(RecordValues& values, std::int16_t typeCode)
{
    values.kind = FindRecordKind(typeCode);
    values.count = KindFieldCount(*values.kind);
}

void GetCommon(const Element& element, RecordValues& values)
{
    Begin(values, element.TypeCode());
    SetInteger(values.fields[0], element.reserved);
    SetInteger(values.fields[1], static_cast<std::int32_t>(element.color));
    SetPoint(values.fields[2], element.origin);
}

void GetLine(const LineElement& line, RecordValues& values)
{
    GetCommon(line, values);
    SetInteger(values.fields[kOwn], line.lineType);
    SetReal(values.fields[kOwn + 1], line.lineWidth);
    SetPoint(values.fields[kOwn + 2], line.endPoint);
}

void GetArc(const ArcElement& arc, RecordValues& values)
{
    GetCommon(arc, values);
    SetInteger(values.fields[kOwn], arc.lineType);
    SetReal(values.fields[kOwn + 1], arc.lineWidth);
    SetReal(values.fields[kOwn + 2], arc.startAngle);
    SetReal(values.fields[kOwn + 3], arc.endAngle);
    SetReal(values.fields[kOwn + 4], arc.radius);
}

void GetInsert(const InsertElement& insert, RecordValues& values)
{
    GetCommon(insert, values);
    values.fields[kOwn].bytes = insert.figureName;
    SetReal(values.fields[kOwn + 1], insert.angle);
    SetReal(values.fields[kOwn + 2], insert.scaleOffset);
}

void GetCircle(const CircleElement& circle, RecordValues& values)
{
    GetCommon(circle, values);
    SetInteger(values.fields[kOwn], circle.lineType);
    SetReal(values.fields[kOwn + 1], circle.lineWidth);
    SetReal(values.fields[kOwn + 2], circle.radius);
}

void GetPoint(const PointElement& point, RecordValues& values)
{
    GetCommon(point, values);
    SetInteger(values.fields[kOwn], point.pointType);
    SetReal(values.fields[kOwn + 1], point.pointSize);
}

void GetText(const TextElement& text, RecordValues& values)
{
    GetCommon(text, values);
    SetInteger(values.fields[kOwn], text.fontNumber);
    SetReal(values.fields[kOwn + 1], text.height);
    SetReal(values.fields[kOwn + 2], text.angle);
    SetReal(values.fields[kOwn + 3], text.orientation);
    SetInteger(values.fields[kOwn + 4], text.justification);
    FieldValue& characters = values.fields[kOwn + 5];
    values.text[0] = 0;
    if (text.text)
        text.text->Get(values.text, sizeof(values.text));
    characters.bytes = values.text;
    characters.length = std::strlen(values.text);
    characters.integer = static_cast<std::int32_t>(characters.length + 1);
}

void GetFont(const FontRecord& font, RecordValues& values)
{
    Begin(values, font.TypeCode());
    SetInteger(values.fields[0], font.fontNumber);
    values.logFont = font.logFont;
}

// Records the writer leaves out: lines without length, arcs and circles without radius, texts
// without characters. Erased elements never reach WriteRecord.
bool Degenerate(const Element& element, const RecordValues& values)
{
    switch (element.TypeCode()) {
    case TypeCode::kLine: {
        const auto& line = static_cast<const LineElement&>(element);
        return NearlyEqual(line.origin.GetX(), line.endPoint.GetX()) &&
               NearlyEqual(line.origin.GetY(), line.endPoint.GetY());
    }
    case TypeCode::kArc: return NearlyEqual(static_cast<const ArcElement&>(element).radius, 0.0);
    case TypeCode::kCircle:
        return NearlyEqual(static_cast<const CircleElement&>(element).radius, 0.0);
    case TypeCode::kText: return values.fields[kOwn + 5].length == 0;
    default: return false;
    }
}

int WriteElement(const Element& element)
{
    RecordValues values;
    if (!GetRecordValues(element, values))
        return 0;
    return Degenerate(element, values) ? 1 : WriteRecordValues(values);
}

// The fixed part of a record of the kind of `code`, read field by field at offsets fixed by the
// layout table; each accessor checks at compile time that the field has the type asked for.
template <std::int16_t code>
class FixedPart {
public:
    static constexpr const RecordKind& kKind = *FindRecordKind(code);

    explicit FixedPart(const BYTE* in) : in_(in) {}

    template <std::size_t index>
    std::int16_t Int16() const { return GetInt16(At<index, FieldType::Int16>()); }
    template <std::size_t index>
    std::uint32_t UInt32() const { return GetUInt32(At<index, FieldType::UInt32>()); }
    template <std::size_t index>
    double Real() const { return GetReal(At<index, FieldType::Real>()); }
    template <std::size_t index>
    WorldPoint Point() const
    {
        const BYTE* at = At<index, FieldType::Point>();
        return WorldPoint(GetReal(at), GetReal(at + 8));
    }
    // A Text field's length word n.
    template <std::size_t index>
    std::int16_t TextLength() const { return GetInt16(At<index, FieldType::Text>()); }
    template <std::size_t index, FieldType type>
    const BYTE* At() const
    {
        static_assert(index < KindFieldCount(kKind) && KindField(kKind, index).type == type);
        constexpr std::size_t offset = FieldOffset(kKind, index);   // made at compile time
        return in_ + offset;
    }

private:
    const BYTE* in_;
};

template <std::int16_t code>
void ReadCommon(Element& element, const FixedPart<code>& in)
{
    element.reserved = in.template Int16<0>();
    element.color = static_cast<COLORREF>(in.template UInt32<1>());
    element.origin = in.template Point<2>();
}

// Reads the fixed part of the next record, of the kind of `code`, and hands it to `fill`: 1, or
// 0 when the file ends inside it.
template <std::int16_t code, typename Fill>
int ReadFixed(Fill fill)
{
    // The fixed part follows the type code the reader has taken.
    const BYTE* in = ReadBytes(FixedPart<code>::kKind.size - 2);
    if (!in)
        return 0;
    fill(FixedPart<code>(in));
    return 1;
}

}  // namespace

namespace drawing_file {

bool GetRecordValues(const StoredRecord& record, RecordValues& values)
{
    switch (record.TypeCode()) {
    case TypeCode::kLine: GetLine(static_cast<const LineElement&>(record), values); return true;
    case TypeCode::kArc: GetArc(static_cast<const ArcElement&>(record), values); return true;
    case TypeCode::kInsert:
        GetInsert(static_cast<const InsertElement&>(record), values);
        return true;
    case TypeCode::kCircle:
        GetCircle(static_cast<const CircleElement&>(record), values);
        return true;
    case TypeCode::kPoint: GetPoint(static_cast<const PointElement&>(record), values); return true;
    case TypeCode::kText: GetText(static_cast<const TextElement&>(record), values); return true;
    case TypeCode::kFont: GetFont(static_cast<const FontRecord&>(record), values); return true;
    default: return false;
    }
}

}  // namespace drawing_file

namespace {

// A blank element of the kind of `typeCode` in the arena, handed to `use` under its own type;
// null when the arena has no room or the code is no element kind.
template <typename Use>
Element* WithBlankElement(std::int16_t typeCode, Use use)
{
    switch (typeCode) {
    case TypeCode::kLine: return use(new LineElement(typeCode, 0, 0, 0, 0, 0, 0, 0, 0));
    case TypeCode::kArc: return use(new ArcElement(typeCode, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    case TypeCode::kInsert: return use(new InsertElement(typeCode, 0, 0, 0, 0, nullptr, 0, 0));
    case TypeCode::kCircle: return use(new CircleElement(typeCode, 0, 0, 0, 0, 0, 0, 0));
    case TypeCode::kPoint: return use(new PointElement(typeCode, 0, 0, 0, 0, 0, 0));
    case TypeCode::kText:
        return use(new TextElement(typeCode, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr));
    default: return nullptr;
    }
}

}  // namespace

Element* ReadNewElement(std::int16_t typeCode, bool& read)
{
    read = false;
    return WithBlankElement(typeCode, [&read](auto* element) -> Element* {
        // Called directly, not through the slot: the switch has settled the kind.
        using Kind = std::remove_pointer_t<decltype(element)>;
        read = element && element->Kind::ReadRecord() != 0;
        return element;
    });
}

Element* NewBlankElement(std::int16_t typeCode)
{
    return WithBlankElement(typeCode, [](auto* element) -> Element* { return element; });
}

int LineElement::WriteRecord() { return WriteElement(*this); }
int ArcElement::WriteRecord() { return WriteElement(*this); }
int InsertElement::WriteRecord() { return WriteElement(*this); }
int CircleElement::WriteRecord() { return WriteElement(*this); }
int PointElement::WriteRecord() { return WriteElement(*this); }
int TextElement::WriteRecord() { return WriteElement(*this); }

// Decoded straight into the members; arc and text angles are taken as stored, without
// normalising.
int LineElement::ReadRecord()
{
    return ReadFixed<TypeCode::kLine>([this](const auto& in) {
        ReadCommon(*this, in);
        lineType = in.template Int16<kOwn>();
        lineWidth = in.template Real<kOwn + 1>();
        endPoint = in.template Point<kOwn + 2>();
    });
}

int ArcElement::ReadRecord()
{
    return ReadFixed<TypeCode::kArc>([this](const auto& in) {
        ReadCommon(*this, in);
        lineType = in.template Int16<kOwn>();
        lineWidth = in.template Real<kOwn + 1>();
        startAngle = in.template Real<kOwn + 2>();
        endAngle = in.template Real<kOwn + 3>();
        radius = in.template Real<kOwn + 4>();
    });
}

int InsertElement::ReadRecord()
{
    return ReadFixed<TypeCode::kInsert>([this](const auto& in) {
        ReadCommon(*this, in);
        // The ninth byte is always zero, so a name without one ends at its field's end.
        std::memcpy(figureName, in.template At<kOwn, FieldType::Name>(), kNameSize);
        figureName[kNameLength] = '\0';
        angle = in.template Real<kOwn + 1>();
        scaleOffset = in.template Real<kOwn + 2>();
    });
}

int CircleElement::ReadRecord()
{
    return ReadFixed<TypeCode::kCircle>([this](const auto& in) {
        ReadCommon(*this, in);
        lineType = in.template Int16<kOwn>();
        lineWidth = in.template Real<kOwn + 1>();
        radius = in.template Real<kOwn + 2>();
    });
}

int PointElement::ReadRecord()
{
    return ReadFixed<TypeCode::kPoint>([this](const auto& in) {
        ReadCommon(*this, in);
        pointType = in.template Int16<kOwn>();
        pointSize = in.template Real<kOwn + 1>();
    });
}

int TextElement::ReadRecord()
{
    std::int32_t n = 0;
    const int read = ReadFixed<TypeCode::kText>([this, &n](const auto& in) {
        ReadCommon(*this, in);
        fontNumber = in.template Int16<kOwn>();
        height = in.template Real<kOwn + 1>();
        angle = in.template Real<kOwn + 2>();
        orientation = in.template Real<kOwn + 3>();
        justification = in.template Int16<kOwn + 4>();
        n = in.template TextLength<kOwn + 5>();
    });
    if (!read)
        return 0;
    // n bytes follow; only the first 129 can hold characters the text keeps: those before the
    // first zero byte, or all of them when none is zero. More than 128 leave it without any.
    const std::size_t kept = n > 0 ? std::min<std::size_t>(static_cast<std::size_t>(n), kMaxTextBytes) : 0;
    if (kept > 0) {
        const BYTE* bytes = ReadBytes(kept);
        if (!bytes)
            return 0;
        const void* zero = std::memchr(bytes, 0, kept);
        const std::size_t length =
            zero ? static_cast<std::size_t>(static_cast<const BYTE*>(zero) - bytes) : kept;
        // Set before reading on: the bytes live in the reader's buffer. A refusal of at most
        // 128 characters means no memory for them.
        if (length > 0 && length <= TextString::kMaxCharacters &&
            (!text || !text->Set(reinterpret_cast<const char*>(bytes), length)))
            return 0;
    }
    return n > 0 ? (SkipBytes(static_cast<std::size_t>(n) - kept) ? 1 : 0) : 1;
}

int FontRecord::WriteRecord()
{
    RecordValues values;
    GetRecordValues(*this, values);
    return WriteRecordValues(values);
}

int FontRecord::ReadRecord()
{
    return ReadFixed<TypeCode::kFont>([this](const auto& in) {
        fontNumber = in.template Int16<0>();
        DecodeLogFont(in.template At<1, FieldType::LogFont>(), logFont);
        // A face name without a zero byte ends at its field's end.
        char* face = logFont.lfFaceName;
        if (!std::memchr(face, 0, sizeof(logFont.lfFaceName)))
            face[sizeof(logFont.lfFaceName) - 1] = '\0';
    });
}
