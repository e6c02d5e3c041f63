// Rotate, Scale and Move of the six element kinds: every old value is recorded in the current
// edit group, in a fixed order of change kinds, before the field changes.
#include "db/arc_element.h"
#include "db/change_record.h"
#include "db/change_recording.h"
#include "db/circle_element.h"
#include "db/figure_table.h"
#include "db/insert_element.h"
#include "db/line_element.h"
#include "db/point_element.h"
#include "db/text_element.h"
#include "geom/plane_geometry.h"

namespace {

// Records kinds 1 and 2, the origin's x then y.
bool RecordOrigin(FigureTable& table, Element& element)
{
    // The && keeps y from being recorded once x has failed.
    return RecordDouble(table, element, ChangeKind::kOriginX, element.origin.GetX())
        && RecordDouble(table, element, ChangeKind::kOriginY, element.origin.GetY());
}

bool RecordPoint(FigureTable& table, Element& element, std::int16_t kindX, std::int16_t kindY,
                 const WorldPoint& point)
{
    return RecordDouble(table, element, kindX, point.GetX())
        && RecordDouble(table, element, kindY, point.GetY());
}

// Works on copies because RotatePoint changes two doubles in place. A quarter turn about (1, 0)
// takes (2, 0) to (1, 1), up to rounding.
void TurnPoint(WorldPoint& point, double cx, double cy, double angle)
{
    double x = point.GetX();
    double y = point.GetY();
    RotatePoint(cx, cy, angle, x, y);
    point = WorldPoint(x, y);
}

// The offset applies to the distance from the centre: x = 3 about cx = 1 with offset 0.5 becomes 3
// + 2 · 0.5 = 4.
void ScalePointAbout(WorldPoint& point, double cx, double cy, double scaleOffset)
{
    double x = point.GetX();
    double y = point.GetY();
    ScalePoint(cx, cy, scaleOffset, x, y);
    point = WorldPoint(x, y);
}

double Scaled(double length, double scaleOffset)
{
    // Length 4 with offset 0.5 gives 6; offset -1 gives 0, and anything below -1 turns the sign.
    return length + scaleOffset * length;
}

// Records the value, then stores the new one; false (the field unchanged) without a record.
bool ChangeReal(FigureTable& table, Element& element, std::int16_t kind, double& field,
                double value)
{
    if (!RecordDouble(table, element, kind, field))
        return false;
    field = value;
    return true;
}

// Move alternates record and change, kind 1 then kind 2.
bool MoveOrigin(FigureTable& table, Element& element, double dx, double dy)
{
    if (!RecordDouble(table, element, ChangeKind::kOriginX, element.origin.GetX()))
        return false;
    element.origin.SetX(element.origin.GetX() + dx);
    // If this record fails, x has already moved and has its own record, so a false result does not
    // mean that the element is unchanged.
    if (!RecordDouble(table, element, ChangeKind::kOriginY, element.origin.GetY()))
        return false;
    element.origin.SetY(element.origin.GetY() + dy);
    return true;
}

// The kinds whose only geometry is the origin, and those that add one angle or one length.
int RotateOriginOnly(FigureTable& table, Element& element, double cx, double cy, double angle)
{
    // Both coordinates are recorded before the turn, since turning changes them together; a
    // failure here leaves the origin as it was.
    if (!RecordOrigin(table, element))
        return 0;
    TurnPoint(element.origin, cx, cy, angle);
    table.NoteElementChanged(element);
    return 1;
}

int RotateWithAngle(FigureTable& table, Element& element, double cx, double cy, double angle,
                    std::int16_t angleKind, double& field)
{
    // The angle is left alone when the origin could not be recorded. The sum is brought back into
    // one turn: 3π/2 turned by π is 5π/2, stored as π/2.
    return RotateOriginOnly(table, element, cx, cy, angle)
        && ChangeReal(table, element, angleKind, field, NormalizeAngle(field + angle));
}

// The origin scaled, then one field given its new value.
int ScaleOriginAndField(FigureTable& table, Element& element, double cx, double cy,
                        double scaleOffset, std::int16_t kind, double& field, double value)
{
    if (!RecordOrigin(table, element))
        return 0;
    ScalePointAbout(element.origin, cx, cy, scaleOffset);
    // The origin is already scaled here, so a failed record returns 0 but must still reach
    // NoteElementChanged below.
    const int result = ChangeReal(table, element, kind, field, value) ? 1 : 0;
    table.NoteElementChanged(element);
    return result;
}

int ScaleWithLength(FigureTable& table, Element& element, double cx, double cy,
                    double scaleOffset, std::int16_t lengthKind, double& field)
{
    // The new length is computed from the old one before the call, so it does not matter that
    // field is a reference overwritten inside.
    return ScaleOriginAndField(table, element, cx, cy, scaleOffset, lengthKind, field,
                               Scaled(field, scaleOffset));
}

int MoveOriginOnly(FigureTable& table, Element& element, double dx, double dy)
{
    const int result = MoveOrigin(table, element, dx, dy) ? 1 : 0;
    // Called even when the result is 0, because x may have moved before y failed.
    table.NoteElementChanged(element);
    return result;
}

} // namespace

int LineElement::Rotate(FigureTable& table, double cx, double cy, double angle)
{
    // All four coordinates are recorded before either end turns, so a failure returns with the
    // line unchanged instead of with one end turned.
    if (!RecordOrigin(table, *this)
        || !RecordPoint(table, *this, LineChange::kEndX, LineChange::kEndY, endPoint))
        return 0;
    TurnPoint(origin, cx, cy, angle);
    TurnPoint(endPoint, cx, cy, angle);
    table.NoteElementChanged(*this);
    return 1;
}

int LineElement::Scale(FigureTable& table, double cx, double cy, double scaleOffset)
{
    // As in Rotate, both ends are recorded before either is scaled, so a failure here leaves the
    // line whole.
    if (!RecordOrigin(table, *this)
        || !RecordPoint(table, *this, LineChange::kEndX, LineChange::kEndY, endPoint))
        return 0;
    ScalePointAbout(origin, cx, cy, scaleOffset);
    ScalePointAbout(endPoint, cx, cy, scaleOffset);
    table.NoteElementChanged(*this);
    return ChangeReal(table, *this, LineChange::kLineWidth, lineWidth,
                      Scaled(lineWidth, scaleOffset)) ? 1 : 0;
}

int LineElement::Move(FigureTable& table, double dx, double dy)
{
    // Continues the alternation of MoveOrigin: a coordinate changes just after its own record
    // succeeds, and the first failure stops the rest while keeping what has already moved.
    bool moved = MoveOrigin(table, *this, dx, dy)
        && RecordDouble(table, *this, LineChange::kEndX, endPoint.GetX());
    if (moved) {
        endPoint.SetX(endPoint.GetX() + dx);
        moved = RecordDouble(table, *this, LineChange::kEndY, endPoint.GetY());
        if (moved)
            endPoint.SetY(endPoint.GetY() + dy);
    }
    // Reached on failure too, since some of the coordinates may already have changed.
    table.NoteElementChanged(*this);
    return moved ? 1 : 0;
}

int ArcElement::Rotate(FigureTable& table, double cx, double cy, double angle)
{
    if (!RecordOrigin(table, *this))
        return 0;
    TurnPoint(origin, cx, cy, angle);
    int result = 0;
    // Both angles are recorded before either is stored, so a failure keeps the old pair together.
    // The origin has turned by then, which is why the change is noted below even when the result
    // is 0.
    if (RecordDouble(table, *this, ArcChange::kStartAngle, startAngle)
        && RecordDouble(table, *this, ArcChange::kEndAngle, endAngle)) {
        // The angles are normalised separately, so the end may become smaller than the start: an
        // arc from π to 3π/2 turned by 3π/4 runs from 7π/4 to π/4.
        startAngle = NormalizeAngle(startAngle + angle);
        endAngle = NormalizeAngle(endAngle + angle);
        result = 1;
    }
    table.NoteElementChanged(*this);
    return result;
}

int ArcElement::Scale(FigureTable& table, double cx, double cy, double scaleOffset)
{
    // The width is scaled after the radius, and is skipped when the origin or the radius could not
    // be recorded. The && yields a bool, stored as 1 or 0.
    const int result = ScaleWithLength(table, *this, cx, cy, scaleOffset, ArcChange::kRadius,
                                       radius)
        && ChangeReal(table, *this, ArcChange::kLineWidth, lineWidth,
                      Scaled(lineWidth, scaleOffset));
    return result;
}

int ArcElement::Move(FigureTable& table, double dx, double dy)
{
    return MoveOriginOnly(table, *this, dx, dy);
}

int CircleElement::Rotate(FigureTable& table, double cx, double cy, double angle)
{
    // A circle has no angle to keep, so turning it comes down to turning its centre about (cx,
    // cy).
    return RotateOriginOnly(table, *this, cx, cy, angle);
}

int CircleElement::Scale(FigureTable& table, double cx, double cy, double scaleOffset)
{
    const int result = ScaleWithLength(table, *this, cx, cy, scaleOffset, CircleChange::kRadius,
                                       radius)
        && ChangeReal(table, *this, CircleChange::kLineWidth, lineWidth,
                      Scaled(lineWidth, scaleOffset));
    return result;
}

int CircleElement::Move(FigureTable& table, double dx, double dy)
{
    return MoveOriginOnly(table, *this, dx, dy);
}

// The text's orientation is not turned: it is the slant of its characters, not its direction.
int TextElement::Rotate(FigureTable& table, double cx, double cy, double angle)
{
    // The parameter hides the field of the same name, so this->angle is needed to pass the text's
    // own angle by reference.
    return RotateWithAngle(table, *this, cx, cy, angle, TextChange::kAngle, this->angle);
}

int TextElement::Scale(FigureTable& table, double cx, double cy, double scaleOffset)
{
    return ScaleWithLength(table, *this, cx, cy, scaleOffset, TextChange::kHeight, height);
}

int TextElement::Move(FigureTable& table, double dx, double dy)
{
    return MoveOriginOnly(table, *this, dx, dy);
}

int PointElement::Rotate(FigureTable& table, double cx, double cy, double angle)
{
    return RotateOriginOnly(table, *this, cx, cy, angle);
}

int PointElement::Scale(FigureTable& table, double cx, double cy, double scaleOffset)
{
    return ScaleWithLength(table, *this, cx, cy, scaleOffset, PointChange::kSize, pointSize);
}

int PointElement::Move(FigureTable& table, double dx, double dy)
{
    return MoveOriginOnly(table, *this, dx, dy);
}

int InsertElement::Rotate(FigureTable& table, double cx, double cy, double angle)
{
    // As with a text, this->angle is the field and the plain name is the turn to add; the insert's
    // figure is not touched.
    return RotateWithAngle(table, *this, cx, cy, angle, InsertChange::kAngle, this->angle);
}

// Scale offsets combine as factors: (1 + s)(1 + t) - 1.
int InsertElement::Scale(FigureTable& table, double cx, double cy, double factorOffset)
{
    // The parameter has its own name here so that scaleOffset means the field. With a field of 1
    // and a parameter of 0.5, the factors 2 and 1.5 give 3, stored as 2; treating the offset as a
    // plain length would give 1.5.
    return ScaleOriginAndField(table, *this, cx, cy, factorOffset, InsertChange::kScaleOffset,
                               scaleOffset, (1.0 + scaleOffset) * (1.0 + factorOffset) - 1.0);
}

int InsertElement::Move(FigureTable& table, double dx, double dy)
{
    // Moving the insertion point is enough, because InsertedPlacement derives the displacement of
    // the whole figure from it.
    return MoveOriginOnly(table, *this, dx, dy);
}
