// The present value of each change kind's field for each element kind: what Redo needs to put
// back after Undo restored an older value. The kinds and tags are those the recorders use.
#include "db/arc_element.h"
#include "db/change_record.h"
#include "db/circle_element.h"
#include "db/insert_element.h"
#include "db/line_element.h"
#include "db/point_element.h"
#include "db/text_element.h"

namespace {

// Reads a field by its change kind and wraps it in a cell with the same tag a change record would
// hold. UndoLastGroup calls FieldValue just before each record is undone, and RedoLastGroup later
// feeds the kept cell back through the element's Undo. Each kind of element handles its own
// numbers from 3 up and passes the rest to Element. For example, with a line width changed from
// 0.5 to 0.8, the record holds 0.5 and the cell taken here 0.8.
ValueCell Double(double value)
{
    ValueCell cell;
    cell.SetDouble(value);
    return cell;
}

ValueCell Short(std::int16_t value)
{
    ValueCell cell;
    cell.SetShort(value);
    return cell;
}

// Colours use the signed long tag, as in RecordLong; the cast keeps all 32 bits.
ValueCell Color(COLORREF value)
{
    ValueCell cell;
    cell.SetLong(static_cast<std::int32_t>(value));
    return cell;
}

} // namespace

ValueCell Element::FieldValue(std::int16_t kind) const
{
    ValueCell cell;
    switch (kind) {
    // Has to be a char cell, since UndoCommon reads the flags with GetChar.
    case ChangeKind::kFlags: cell.SetChar(static_cast<char>(Flags())); break;
    case ChangeKind::kOriginX: cell.SetDouble(origin.GetX()); break;
    case ChangeKind::kOriginY: cell.SetDouble(origin.GetY()); break;
    // An unknown kind leaves the cell as constructed, with no value set.
    default: break;
    }
    return cell;
}

// A new undoable field needs a case here as well as in Undo, or Redo would get an empty cell for
// it.
ValueCell LineElement::FieldValue(std::int16_t kind) const
{
    switch (kind) {
    case LineChange::kEndX: return Double(endPoint.GetX());
    case LineChange::kEndY: return Double(endPoint.GetY());
    case LineChange::kColor: return Color(color);
    case LineChange::kLineType: return Short(lineType);
    case LineChange::kLineWidth: return Double(lineWidth);
    default: return Element::FieldValue(kind);
    }
}

// The numbers are not shared between elements: 5 is the radius here but the colour of a line.
ValueCell ArcElement::FieldValue(std::int16_t kind) const
{
    switch (kind) {
    case ArcChange::kStartAngle: return Double(startAngle);
    case ArcChange::kEndAngle: return Double(endAngle);
    case ArcChange::kRadius: return Double(radius);
    case ArcChange::kColor: return Color(color);
    case ArcChange::kLineType: return Short(lineType);
    case ArcChange::kLineWidth: return Double(lineWidth);
    default: return Element::FieldValue(kind);
    }
}

ValueCell CircleElement::FieldValue(std::int16_t kind) const
{
    switch (kind) {
    case CircleChange::kRadius: return Double(radius);
    case CircleChange::kColor: return Color(color);
    case CircleChange::kLineType: return Short(lineType);
    case CircleChange::kLineWidth: return Double(lineWidth);
    default: return Element::FieldValue(kind);
    }
}

ValueCell TextElement::FieldValue(std::int16_t kind) const
{
    switch (kind) {
    case TextChange::kHeight: return Double(height);
    case TextChange::kAngle: return Double(angle);
    case TextChange::kColor: return Color(color);
    case TextChange::kFont: return Short(fontNumber);
    case TextChange::kOrientation: return Double(orientation);
    case TextChange::kJustification: return Short(justification);
    default: return Element::FieldValue(kind);
    }
}

ValueCell PointElement::FieldValue(std::int16_t kind) const
{
    switch (kind) {
    // Scaling and the size setter record under different kinds, 3 and 6, but both mean the same
    // field. Without either case, redoing that change would have no size to put back.
    case PointChange::kSize:
    case PointChange::kSizeSet: return Double(pointSize);
    case PointChange::kColor: return Color(color);
    case PointChange::kPointType: return Short(pointType);
    default: return Element::FieldValue(kind);
    }
}

// An insert has no kind for its colour, so 5, a line's colour, gives an empty cell here.
ValueCell InsertElement::FieldValue(std::int16_t kind) const
{
    switch (kind) {
    case InsertChange::kScaleOffset: return Double(scaleOffset);
    case InsertChange::kAngle: return Double(angle);
    default: return Element::FieldValue(kind);
    }
}
