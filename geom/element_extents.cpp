// The box an element covers as placed.
#include "geom/element_extents.h"

#include <cmath>

#include "db/arc_element.h"
#include "db/circle_element.h"
#include "db/figure_table.h"
#include "db/insert_element.h"
#include "db/line_element.h"
#include "db/point_element.h"
#include "geom/arcs.h"
#include "geom/element_placing.h"

namespace {

// Grows a box and a reach to cover one element after its placement is applied. Lines, arcs,
// circles and points add their placed geometry to the box and half their placed pen or marker size
// to the reach, while a text adds its anchor and sets a flag. An insert composes a child placement
// and sends its figure's elements back through the same switch, so two functions recurse into each
// other. They share a path of the figures being walked, which stops cycles and bounds the depth.
// Nothing is reset here, so the result adds to what the extents already held.
void WidenByPoint(ElementExtents& extents, WorldPoint p)
{
    Widen(extents.box, p.GetX(), p.GetY());
}

void WidenReach(ElementExtents& extents, const Placement& placement, double size)
{
    // A scale offset below -1 makes the placed length negative: size 4 at offset -1.5 gives -2, so
    // half the absolute value is 1.
    const double half = std::fabs(PlacedLength(placement, size)) / 2.0;
    // The negated test is also true for NaN, which then becomes an infinite reach instead of being
    // lost; after that no finite size changes it.
    if (!(half <= extents.reach))
        extents.reach = std::isnan(half) ? HUGE_VAL : half;
}

void WidenByCircle(ElementExtents& extents, WorldPoint centre, double radius)
{
    const double r = std::fabs(radius);
    Widen(extents.box, centre.GetX() - r, centre.GetY() - r);
    Widen(extents.box, centre.GetX() + r, centre.GetY() + r);
}

// As deep as drawing goes; a figure met again on its own path adds nothing new.
struct FigurePath {
    // The capacity equals the depth limit tested in WidenByFigure, so a push after that test stays
    // inside the array.
    const Figure* figures[FigureTable::kDrawNestingLimit] = {};
    int depth = 0;
};

void WidenByFigure(const FigureTable& table, const Figure& figure, const Placement& placement,
                   ElementExtents& extents, FigurePath& path);

// path is made only for an insert (the figures being walked, "MAIN" first).
void WidenByElementOnPath(const FigureTable& table, const Element& element,
                          const Placement& placement, ElementExtents& extents, FigurePath* path)
{
    switch (element.TypeCode()) {
    case TypeCode::kLine: {
        const auto& line = static_cast<const LineElement&>(element);
        WidenByPoint(extents, Placed(placement, line.origin));
        WidenByPoint(extents, Placed(placement, line.endPoint));
        WidenReach(extents, placement, line.lineWidth);
        break;
    }
    case TypeCode::kArc: {
        const auto& arc = static_cast<const ArcElement&>(element);
        const WorldPoint centre = Placed(placement, arc.origin);
        const double r = PlacedLength(placement, arc.radius);
        WidenReach(extents, placement, arc.lineWidth);
        // Written as a negation so that a NaN radius takes this branch too, not just zero and
        // negative ones.
        if (!(r > 0.0)) {
            // A mirrored or degenerate radius: the whole circle is certain to hold it.
            WidenByCircle(extents, centre, r);
            break;
        }
        const Box box = ArcExtents(centre.GetX(), centre.GetY(), r, arc.startAngle + placement.angle,
                                   arc.endAngle + placement.angle);
        Widen(extents.box, box.minX, box.minY);
        Widen(extents.box, box.maxX, box.maxY);
        break;
    }
    case TypeCode::kCircle: {
        const auto& circle = static_cast<const CircleElement&>(element);
        WidenByCircle(extents, Placed(placement, circle.origin),
                      PlacedLength(placement, circle.radius));
        WidenReach(extents, placement, circle.lineWidth);
        break;
    }
    case TypeCode::kPoint:
        WidenByPoint(extents, Placed(placement, element.origin));
        WidenReach(extents, placement, static_cast<const PointElement&>(element).pointSize);
        break;
    case TypeCode::kText:
        WidenByPoint(extents, Placed(placement, element.origin));
        extents.holdsText = true;
        break;
    case TypeCode::kInsert: {
        const auto& insert = static_cast<const InsertElement&>(element);
        Placement child;
        const Figure* figure = table.FindFigure(insert.figureName);
        if (!figure || !InsertedPlacement(table, insert, placement, child))
            break;
        // A nested insert extends its caller's path, so that a cycle running through several
        // figures is noticed.
        if (path) {
            WidenByFigure(table, *figure, child, extents, *path);
            break;
        }
        FigurePath fromMain;
        // "MAIN" takes level 0 and uses up one level of the nesting limit.
        fromMain.figures[fromMain.depth++] = table.FindFigure(kMainFigure);
        WidenByFigure(table, *figure, child, extents, fromMain);
        break;
    }
    default:
        break;
    }
}

void WidenByFigure(const FigureTable& table, const Figure& figure, const Placement& placement,
                   ElementExtents& extents, FigurePath& path)
{
    if (path.depth >= FigureTable::kDrawNestingLimit)
        return;
    // Figures are compared by address, and just against those still open above this one.
    for (int level = 0; level < path.depth; ++level)
        if (path.figures[level] == &figure)
            return;
    path.figures[path.depth++] = &figure;
    for (ListNode* node = figure.elements.FirstNode(); node; node = node->next)
        WidenByElementOnPath(table, *static_cast<const Element*>(node->record), placement,
                             extents, &path);
    // Leaving the path again lets two inserts side by side place the same figure, each with its
    // own placement.
    --path.depth;
}

} // namespace

void WidenByElement(const FigureTable& table, const Element& element, const Placement& placement,
                    ElementExtents& extents)
{
    // The element's own figure is "MAIN" for the index; an insert of "MAIN" is a cycle.
    WidenByElementOnPath(table, element, placement, extents, nullptr);
}
