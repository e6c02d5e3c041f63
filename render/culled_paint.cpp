// Drawing "MAIN" on part of the drawing area through the element index.
#include "render/culled_paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "db/element.h"
#include "db/figure_table.h"
#include "geom/box.h"
#include "geom/element_extents.h"
#include "geom/placement.h"
#include "geom/view.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "render/current_device.h"
#include "render/logical_range.h"
#include "render/selected_object.h"
#include "render/texts_ahead.h"

namespace {

// Beyond half a pen's width and half a marker, marks may stray this many logical units from
// an element's geometry: truncation to whole units, the dot of tiny markers, round pen ends.
constexpr double kSlackLogical = 4.0;

Box Grown(const Box& box, double by)
{
    return Box{box.minX - by, box.minY - by, box.maxX + by, box.maxY + by};
}

// How far from their geometry the elements of "MAIN" may mark, in drawing units.
double MarkMargin(FigureTable& table)
{
    return table.MainMarkReach() + LogicalLengthToWorld(kSlackLogical);
}

// The share of the box's area that the view covers; along an axis where the box has no
// extent, 1 when the view holds it, else 0.
double ShareShown(const Box& view, const Box& box)
{
    const auto along = [](double low, double high, double viewLow, double viewHigh) {
        const double overlap = std::min(high, viewHigh) - std::max(low, viewLow);
        if (!(overlap >= 0.0))
            return 0.0;
        return high > low ? overlap / (high - low) : 1.0;
    };
    return along(box.minX, box.maxX, view.minX, view.maxX) * along(box.minY, box.maxY, view.minY, view.maxY);
}

// Culling pays only when the view shows a small part of the drawing. Before the index is
// built, the drawing extents gathered so far tell: a view of more than a quarter of them (or
// with nothing gathered yet) is drawn by the walk, which costs less than building the index
// to draw nearly all of it. Once it is built, the index tells how many elements may meet the
// view, and more than half of the list is drawn by the walk as well. When culling pays, view
// is the shown box grown by how far the elements may mark.
bool CullingPays(FigureTable& table, const Box& shown, Box& view)
{
    if (!table.MainIndexBuilt()) {
        const Box known = GetExtents();
        if (IsEmpty(known) || !(ShareShown(shown, known) <= 0.25))
            return false;
    }
    const double margin = MarkMargin(table);
    if (!std::isfinite(margin))
        return false;
    view = Grown(shown, margin);
    return 2 * table.MostElementsMeeting(view) <= table.MainIndexedCount();
}

} // namespace

Box WorldBoxOfLogical(const RECT& logical)
{
    double x0 = std::min(logical.left, logical.right);
    double y0 = std::max(logical.top, logical.bottom);   // logical y grows downward
    double x1 = std::max(logical.left, logical.right);
    double y1 = std::min(logical.top, logical.bottom);
    LogicalToWorld(x0, y0);
    LogicalToWorld(x1, y1);
    return Box{x0, y0, x1, y1};
}

void DrawMainInView(FigureTable& table, const RECT& logical, TextsAhead ahead)
{
    const Box shown = WorldBoxOfLogical(logical);
    Box view;
    if (!CullingPays(table, shown, view)) {
        if (ahead == TextsAhead::Measure)
            MeasureTextsAhead(CurrentDevice(), table, shown, nullptr);
        table.DrawFigure(kMainFigure, Placement{}, DrawMode::Normal);
        return;
    }
    const std::vector<Element*>& meeting = table.ElementsMeeting(view);
    if (ahead == TextsAhead::Measure)
        MeasureTextsAhead(CurrentDevice(), table, shown, &meeting);
    table.DrawMainElements(meeting, DrawMode::Normal);
    // The elements left out widen the extents as drawing them would; only those that may
    // reach outside the extents so far can change them.
    const std::vector<Element*> outside = table.ElementsOutside(GetExtents());
    const HDC device = CurrentDevice();
    SetCurrentDevice(device, DeviceUse::Measure);
    table.DrawMainElements(outside, DrawMode::Normal);
    SetCurrentDevice(device);
}

namespace {

// What was erased since the last repair: the union of the boxes the erases covered, drawing units.
Box erasedArea = EmptyBox();

} // namespace

void EraseOnScreen(HWND window, FigureTable& table, Element& element)
{
    const HDC device = GetDC(window);
    if (device == nullptr)
        return;
    // What the erase covers: the extents its drawing adds, gathered apart from the others.
    const Box before = GetExtents();
    ResetExtents();
    SetCurrentDevice(device);
    element.Draw(table, Placement{}, DrawMode::Erase);
    ReleaseDC(window, device);
    const Box covered = GetExtents();
    ResetExtents();
    for (const Box& box : {before, covered})
        if (!IsEmpty(box)) {
            ExtendExtents(box.minX, box.minY);
            ExtendExtents(box.maxX, box.maxY);
        }
    ElementExtents own;
    WidenByElement(table, element, Placement{}, own);
    if (IsEmpty(covered))
        return;
    const double reach = std::isfinite(own.reach) ? own.reach : LogicalLengthToWorld(kLogicalLimit);
    const Box area = Grown(covered, reach + LogicalLengthToWorld(kSlackLogical));
    Widen(erasedArea, area.minX, area.minY);
    Widen(erasedArea, area.maxX, area.maxY);
}

void RepairErased(HWND window, FigureTable& table)
{
    if (IsEmpty(erasedArea))
        return;
    const Box area = erasedArea;
    erasedArea = EmptyBox();
    double left = area.minX;
    double bottom = area.minY;
    double right = area.maxX;
    double top = area.maxY;
    WorldToLogical(left, bottom);
    WorldToLogical(right, top);
    const Box range = LogicalClipBox();
    if (!(std::isfinite(left) && std::isfinite(right) && std::isfinite(top) && std::isfinite(bottom)))
        return;
    const RECT box{ToLogical(std::clamp(std::floor(left), range.minX, range.maxX)),
                   ToLogical(std::clamp(std::floor(top), range.minY, range.maxY)),
                   ToLogical(std::clamp(std::ceil(right) + 1.0, range.minX, range.maxX)),
                   ToLogical(std::clamp(std::ceil(bottom) + 1.0, range.minY, range.maxY))};
    if (!(box.left < box.right && box.top < box.bottom))
        return;
    const std::vector<Element*> crossing = table.ElementsMeeting(Grown(area, MarkMargin(table)));
    const HDC device = GetDC(window);
    if (device == nullptr)
        return;
    const int saved = SaveDC(device);
    IntersectClipRect(device, box.left, box.top, box.right, box.bottom);
    FillRect(device, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetCurrentDevice(device);
    table.DrawMainElements(crossing, DrawMode::Normal);
    RestoreDC(device, saved);
    ReleaseDC(window, device);
}

void ForgetErased()
{
    erasedArea = EmptyBox();
}
