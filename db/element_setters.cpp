// The property setters of the element kinds: each records the old value in the current edit
// group and answers 1, or answers 0 and changes nothing when the value is already the field's.
#include "db/arc_element.h"
#include "db/change_record.h"
#include "db/change_recording.h"
#include "db/circle_element.h"
#include "db/figure_table.h"
#include "db/line_element.h"
#include "db/point_element.h"
#include "db/screen_drawer.h"
#include "db/text_element.h"

namespace {

// Colours are not redrawn: a selected element shows the selection colour anyway.
int SetColor(FigureTable& table, Element& element, std::int16_t kind, COLORREF value)
{
    if (element.color == value || !RecordLong(table, element, kind, element.color))
        return 0;
    element.color = value;
    return 1;
}

int Record(FigureTable& table, Element& element, std::int16_t kind, double before)
{
    return RecordDouble(table, element, kind, before);
}

int Record(FigureTable& table, Element& element, std::int16_t kind, std::int16_t before)
{
    return RecordShort(table, element, kind, before);
}

// Every other property: the element is erased, changed and drawn again highlighted. Values are
// stored as given (angles are not normalised here); reals compare exactly.
template <typename Field>
int SetShown(FigureTable& table, Element& element, std::int16_t kind, Field& field, Field value)
{
    if (field == value)
        return 0;
    ShowElementOnScreen(table, element, DrawMode::Erase);
    const int recorded = Record(table, element, kind, field);
    if (recorded) {
        field = value;
        table.NoteElementChanged(element);
    }
    // Shown again either way: without a record the element stays as it was, and on the screen.
    ShowElementOnScreen(table, element, DrawMode::Highlight);
    return recorded;
}

} // namespace

int LineElement::SetLineColor(FigureTable& table, COLORREF value)
{
    return SetColor(table, *this, LineChange::kColor, value);
}

int LineElement::SetLineType(FigureTable& table, std::int16_t value)
{
    return SetShown(table, *this, LineChange::kLineType, lineType, value);
}

int LineElement::SetLineWidth(FigureTable& table, double value)
{
    return SetShown(table, *this, LineChange::kLineWidth, lineWidth, value);
}

int ArcElement::SetLineColor(FigureTable& table, COLORREF value)
{
    return SetColor(table, *this, ArcChange::kColor, value);
}

int ArcElement::SetLineType(FigureTable& table, std::int16_t value)
{
    return SetShown(table, *this, ArcChange::kLineType, lineType, value);
}

int ArcElement::SetLineWidth(FigureTable& table, double value)
{
    return SetShown(table, *this, ArcChange::kLineWidth, lineWidth, value);
}

int CircleElement::SetLineColor(FigureTable& table, COLORREF value)
{
    return SetColor(table, *this, CircleChange::kColor, value);
}

int CircleElement::SetLineType(FigureTable& table, std::int16_t value)
{
    return SetShown(table, *this, CircleChange::kLineType, lineType, value);
}

int CircleElement::SetLineWidth(FigureTable& table, double value)
{
    return SetShown(table, *this, CircleChange::kLineWidth, lineWidth, value);
}

int PointElement::SetPointColor(FigureTable& table, COLORREF value)
{
    return SetColor(table, *this, PointChange::kColor, value);
}

int PointElement::SetPointType(FigureTable& table, std::int16_t value)
{
    return SetShown(table, *this, PointChange::kPointType, pointType, value);
}

int PointElement::SetPointSize(FigureTable& table, double value)
{
    return SetShown(table, *this, PointChange::kSizeSet, pointSize, value);
}

int TextElement::SetTextColor(FigureTable& table, COLORREF value)
{
    return SetColor(table, *this, TextChange::kColor, value);
}

int TextElement::SetTextFont(FigureTable& table, std::int16_t value)
{
    return SetShown(table, *this, TextChange::kFont, fontNumber, value);
}

int TextElement::SetTextHeight(FigureTable& table, double value)
{
    return SetShown(table, *this, TextChange::kHeight, height, value);
}

int TextElement::SetTextAngle(FigureTable& table, double value)
{
    return SetShown(table, *this, TextChange::kAngle, angle, value);
}

int TextElement::SetTextOrientation(FigureTable& table, double value)
{
    return SetShown(table, *this, TextChange::kOrientation, orientation, value);
}

int TextElement::SetTextJustification(FigureTable& table, std::int16_t value)
{
    return SetShown(table, *this, TextChange::kJustification, justification, value);
}
