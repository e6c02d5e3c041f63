// Adding new elements to the current figure: built, appended, drawn and recorded for undo.
#include "db/arc_element.h"
#include "db/circle_element.h"
#include "db/figure_table.h"
#include "db/insert_element.h"
#include "db/line_element.h"
#include "db/point_element.h"
#include "db/screen_drawer.h"
#include "db/text_element.h"

// Takes a newly built element into the current figure and makes its creation undoable. The Add
// functions only construct the right class with its type code and hand it to AddElement, which
// appends it, draws it and then records it. A result of 0 means it did not get into a figure, and
// nothing was drawn or recorded.
int FigureTable::AddElement(Element* element)
{
    // Append is tested last, as it is the step that changes the figure. The index of "MAIN" finds
    // new elements by walking on from the last list node it saw, so they have to go in at the end.
    if (!element || !figures_.current || !figures_.current->elements.Append(element))
        return 0;
    // "MAIN" is followed by the index itself; a symbol's new element may change what its
    // inserts cover.
    if (!SameFigureName(figures_.current->name, kMainFigure))
        index_.NoteFiguresChanged();
    ShowElementOnScreen(*this, *element, DrawMode::Normal);
    // Opens an edit group of its own, so one Undo takes back just this element. It reports no
    // result, so the 1 below says nothing about whether the creation was recorded.
    RecordCreation(*element);
    return 1;
}

int FigureTable::AddLine(std::int16_t reserved, COLORREF color, double x, double y,
                         std::int16_t lineType, double lineWidth, double endX, double endY)
{
    return AddElement(
        new LineElement(TypeCode::kLine, reserved, color, x, y, lineType, lineWidth, endX, endY));
}

int FigureTable::AddArc(std::int16_t reserved, COLORREF color, double x, double y,
                        std::int16_t lineType, double lineWidth, double startAngle,
                        double endAngle, double radius)
{
    // The last three arguments are all doubles, so swapped angles or radius would still compile.
    return AddElement(new ArcElement(TypeCode::kArc, reserved, color, x, y, lineType, lineWidth,
                                     startAngle, endAngle, radius));
}

int FigureTable::AddCircle(std::int16_t reserved, COLORREF color, double x, double y,
                           std::int16_t lineType, double lineWidth, double radius)
{
    return AddElement(
        new CircleElement(TypeCode::kCircle, reserved, color, x, y, lineType, lineWidth, radius));
}

int FigureTable::AddPoint(std::int16_t reserved, COLORREF color, double x, double y,
                          std::int16_t pointType, double pointSize)
{
    return AddElement(
        new PointElement(TypeCode::kPoint, reserved, color, x, y, pointType, pointSize));
}

int FigureTable::AddText(std::int16_t reserved, COLORREF color, double x, double y,
                         std::int16_t fontNumber, double height, double angle, double orientation,
                         std::int16_t justification, const char* characters)
{
    // The type code has to agree with the class: the element index casts to TextElement on seeing
    // kText.
    return AddElement(new TextElement(TypeCode::kText, reserved, color, x, y, fontNumber, height,
                                      angle, orientation, justification, characters));
}

int FigureTable::AddInsert(std::int16_t reserved, COLORREF color, double x, double y,
                           const char* figureName, double angle, double scaleOffset)
{
    // The angle comes before the scale offset here, although their change kinds are numbered the
    // other way round (4 and 3).
    return AddElement(new InsertElement(TypeCode::kInsert, reserved, color, x, y, figureName,
                                        angle, scaleOffset));
}
