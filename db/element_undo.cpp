// Undo of one change record for each element kind: the old value goes back into the field of
// that change kind, converted to the field's type; kinds a class does not have change nothing.
#include "db/arc_element.h"
#include "db/change_record.h"
#include "db/circle_element.h"
#include "db/insert_element.h"
#include "db/line_element.h"
#include "db/point_element.h"
#include "db/text_element.h"

namespace {

// Undo runs in two stages in each element class. UndoCommon is offered the record first, and a
// nonzero result ends the call there; otherwise a switch on the record's type code assigns the
// record's before cell to a single member. Colours pass through AsColor, since the cell hands them
// out as a long. Both stages end in 1, so the result does not tell a caller whether a field was
// changed. The switches only assign: they neither draw the element nor read the value being
// overwritten.
COLORREF AsColor(const ValueCell& cell)
{
    return static_cast<COLORREF>(cell.GetLong());
}

} // namespace

int LineElement::Undo(ChangeRecord& change)
{
    if (UndoCommon(change))
        return 1;
    const ValueCell& before = change.before;
    switch (change.TypeCode()) {
    // The end point goes back one coordinate per record. If it went from (1, 2) to (5, 7), undoing
    // the kEndX record alone gives (1, 7), and the kEndY record is needed to reach (1, 2).
    case LineChange::kEndX: endPoint.SetX(before.GetDouble()); break;
    case LineChange::kEndY: endPoint.SetY(before.GetDouble()); break;
    case LineChange::kColor: color = AsColor(before); break;
    case LineChange::kLineType: lineType = before.GetShort(); break;
    case LineChange::kLineWidth: lineWidth = before.GetDouble(); break;
    // A type code without a case leaves the element as it is and still counts as handled, because
    // the method returns 1 all the same.
    default: break;
    }
    return 1;
}

int ArcElement::Undo(ChangeRecord& change)
{
    if (UndoCommon(change))
        return 1;
    const ValueCell& before = change.before;
    switch (change.TypeCode()) {
    // The angle is stored as recorded, without the NormalizeAngle call the constructor makes, so
    // the cell must already hold it in the form the field uses.
    case ArcChange::kStartAngle: startAngle = before.GetDouble(); break;
    case ArcChange::kEndAngle: endAngle = before.GetDouble(); break;
    case ArcChange::kRadius: radius = before.GetDouble(); break;
    case ArcChange::kColor: color = AsColor(before); break;
    case ArcChange::kLineType: lineType = before.GetShort(); break;
    case ArcChange::kLineWidth: lineWidth = before.GetDouble(); break;
    default: break;
    }
    return 1;
}

int CircleElement::Undo(ChangeRecord& change)
{
    if (UndoCommon(change))
        return 1;
    const ValueCell& before = change.before;
    switch (change.TypeCode()) {
    case CircleChange::kRadius: radius = before.GetDouble(); break;
    case CircleChange::kColor: color = AsColor(before); break;
    case CircleChange::kLineType: lineType = before.GetShort(); break;
    case CircleChange::kLineWidth: lineWidth = before.GetDouble(); break;
    default: break;
    }
    return 1;
}

int TextElement::Undo(ChangeRecord& change)
{
    if (UndoCommon(change))
        return 1;
    const ValueCell& before = change.before;
    switch (change.TypeCode()) {
    case TextChange::kHeight: height = before.GetDouble(); break;
    case TextChange::kAngle: angle = before.GetDouble(); break;
    case TextChange::kColor: color = AsColor(before); break;
    // The getter follows the width of the field: the 16-bit font number and justification use
    // GetShort, the real values GetDouble. A new case has to keep to this.
    case TextChange::kFont: fontNumber = before.GetShort(); break;
    case TextChange::kOrientation: orientation = before.GetDouble(); break;
    case TextChange::kJustification: justification = before.GetShort(); break;
    default: break;
    }
    return 1;
}

// Both the size kinds put the size back.
int PointElement::Undo(ChangeRecord& change)
{
    if (UndoCommon(change))
        return 1;
    const ValueCell& before = change.before;
    switch (change.TypeCode()) {
    case PointChange::kSize:
    case PointChange::kSizeSet: pointSize = before.GetDouble(); break;
    case PointChange::kColor: color = AsColor(before); break;
    case PointChange::kPointType: pointType = before.GetShort(); break;
    default: break;
    }
    return 1;
}

int InsertElement::Undo(ChangeRecord& change)
{
    if (UndoCommon(change))
        return 1;
    const ValueCell& before = change.before;
    switch (change.TypeCode()) {
    // The scale offset and the angle are the only insert fields restored by this switch; a record
    // of another kind that UndoCommon passes on ends in the default.
    case InsertChange::kScaleOffset: scaleOffset = before.GetDouble(); break;
    case InsertChange::kAngle: angle = before.GetDouble(); break;
    default: break;
    }
    return 1;
}
