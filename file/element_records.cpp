// WriteRecord and ReadRecord of the six element kinds and of font records: their fields as
// record values, and the records the writer leaves out.
#include "file/element_records.h"

#include <cstring>

#include "db/arc_element.h"
#include "db/circle_element.h"
#include "db/font_record.h"
#include "db/insert_element.h"
#include "db/line_element.h"
#include "db/point_element.h"
#include "db/text_element.h"
#include "db/text_string.h"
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
WorldPoint PointOf(const FieldValue& value) { return WorldPoint(value.real[0], value.real[1]); }
std::int16_t Int16Of(const FieldValue& value) { return static_cast<std::int16_t>(value.integer); }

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

void SetCommon(Element& element, const RecordValues& values)
{
    element.reserved = Int16Of(values.fields[0]);
    element.color = static_cast<COLORREF>(values.fields[1].integer);
    element.origin = PointOf(values.fields[2]);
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

template <typename Kind>
int ReadInto(Kind& record)
{
    RecordValues values;
    if (!ReadRecordValues(*FindRecordKind(record.TypeCode()), values))
        return 0;
    return SetRecordValues(record, values) ? 1 : 0;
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

bool SetRecordValues(StoredRecord& record, const RecordValues& values)
{
    const FieldValue* own = values.fields + kOwn;
    switch (record.TypeCode()) {
    case TypeCode::kLine: {
        auto& line = static_cast<LineElement&>(record);
        SetCommon(line, values);
        line.lineType = Int16Of(own[0]);
        line.lineWidth = own[1].real[0];
        line.endPoint = PointOf(own[2]);
        break;
    }
    case TypeCode::kArc: {
        // Angles are taken as stored, without normalising.
        auto& arc = static_cast<ArcElement&>(record);
        SetCommon(arc, values);
        arc.lineType = Int16Of(own[0]);
        arc.lineWidth = own[1].real[0];
        arc.startAngle = own[2].real[0];
        arc.endAngle = own[3].real[0];
        arc.radius = own[4].real[0];
        break;
    }
    case TypeCode::kInsert: {
        // The ninth byte is always zero, so a name without one ends at its field's end.
        auto& insert = static_cast<InsertElement&>(record);
        SetCommon(insert, values);
        std::memcpy(insert.figureName, own[0].bytes, kNameSize);
        insert.figureName[InsertElement::kNameLength] = '\0';
        insert.angle = own[1].real[0];
        insert.scaleOffset = own[2].real[0];
        break;
    }
    case TypeCode::kCircle: {
        auto& circle = static_cast<CircleElement&>(record);
        SetCommon(circle, values);
        circle.lineType = Int16Of(own[0]);
        circle.lineWidth = own[1].real[0];
        circle.radius = own[2].real[0];
        break;
    }
    case TypeCode::kPoint: {
        auto& point = static_cast<PointElement&>(record);
        SetCommon(point, values);
        point.pointType = Int16Of(own[0]);
        point.pointSize = own[1].real[0];
        break;
    }
    case TypeCode::kText: {
        auto& text = static_cast<TextElement&>(record);
        SetCommon(text, values);
        text.fontNumber = Int16Of(own[0]);
        text.height = own[1].real[0];
        text.angle = own[2].real[0];
        text.orientation = own[3].real[0];
        text.justification = Int16Of(own[4]);
        // At most 128 characters come here, so a refusal means no memory for them.
        if (own[5].length > 0 && (!text.text || !text.text->Set(values.text)))
            return false;
        break;
    }
    case TypeCode::kFont: {
        // A face name without a zero byte ends at its field's end.
        auto& font = static_cast<FontRecord&>(record);
        font.fontNumber = Int16Of(values.fields[0]);
        font.logFont = values.logFont;
        char* face = font.logFont.lfFaceName;
        if (!std::memchr(face, 0, sizeof(font.logFont.lfFaceName)))
            face[sizeof(font.logFont.lfFaceName) - 1] = '\0';
        break;
    }
    default: return false;
    }
    return true;
}

}  // namespace drawing_file

Element* NewBlankElement(std::int16_t typeCode)
{
    switch (typeCode) {
    case TypeCode::kLine: return new LineElement(typeCode, 0, 0, 0, 0, 0, 0, 0, 0);
    case TypeCode::kArc: return new ArcElement(typeCode, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    case TypeCode::kInsert: return new InsertElement(typeCode, 0, 0, 0, 0, nullptr, 0, 0);
    case TypeCode::kCircle: return new CircleElement(typeCode, 0, 0, 0, 0, 0, 0, 0);
    case TypeCode::kPoint: return new PointElement(typeCode, 0, 0, 0, 0, 0, 0);
    case TypeCode::kText: return new TextElement(typeCode, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
    default: return nullptr;
    }
}

int LineElement::WriteRecord() { return WriteElement(*this); }
int ArcElement::WriteRecord() { return WriteElement(*this); }
int InsertElement::WriteRecord() { return WriteElement(*this); }
int CircleElement::WriteRecord() { return WriteElement(*this); }
int PointElement::WriteRecord() { return WriteElement(*this); }
int TextElement::WriteRecord() { return WriteElement(*this); }
int LineElement::ReadRecord() { return ReadInto(*this); }
int ArcElement::ReadRecord() { return ReadInto(*this); }
int InsertElement::ReadRecord() { return ReadInto(*this); }
int CircleElement::ReadRecord() { return ReadInto(*this); }
int PointElement::ReadRecord() { return ReadInto(*this); }
int TextElement::ReadRecord() { return ReadInto(*this); }

int FontRecord::WriteRecord()
{
    RecordValues values;
    GetRecordValues(*this, values);
    return WriteRecordValues(values);
}

int FontRecord::ReadRecord() { return ReadInto(*this); }
