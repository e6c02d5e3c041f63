// Closed figures and fills: Rectangle (thin outlines as four strips that never overlap),
// Ellipse and Arc (thin solid outlines walked pixel by pixel, the rest through the painter),
// FillRect and PatBlt.
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "platform/gdi_devices.h"
#include "platform/gdi_state.h"

namespace {

// Draws closed figures, arcs and fills on a device context. Each public function maps its corners
// to a sorted device box, returns early when there is nothing to draw, and then picks a route.
// While the context is recording, Rectangle, Ellipse and Arc are only noted in the display list;
// FillRect and PatBlt flush that list first and draw at once. Vector devices and wide pens go
// through the Qt painter. Thin outlines and plain fills are written straight into the pixels, but
// only after BeginRaster agrees.
struct DeviceBox {
    int left, top, right, bottom;
    bool Empty() const { return right <= left || bottom <= top; }
};

// Sorts the corners after mapping, because the caller may give them swapped and the mapping may
// flip an axis. The box is therefore never inverted, and Empty() is true only when a side is zero.
DeviceBox ToDeviceBox(const DeviceContext* dc, int left, int top, int right, int bottom)
{
    const POINT a = ToDevice(dc, left, top);
    const POINT b = ToDevice(dc, right, bottom);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// R2_NOP leaves the destination as it is, so it counts as no fill, just like a missing or hollow
// brush. Callers may read the brush's colour once this is true.
bool BrushFills(const DeviceContext* dc)
{
    return dc->s.brush && dc->s.brush->description.lbStyle != BS_NULL && dc->s.rop2 != R2_NOP;
}

QBrush QtBrush(const DeviceContext* dc)
{
    if (!BrushFills(dc))
        return Qt::NoBrush;
    return QBrush(ToQColor(dc->s.brush->description.lbColor));
}

// Sets the mode on each call, since it stays on the painter and FillRect and PatBlt change it too.
// R2_COPYPEN has no case of its own in CompositionFor and gets SourceOver by default. Vector
// devices ignore the raster operation here. Callers must handle a null painter.
QPainter* ShapePainter(DeviceContext* dc)
{
    QPainter* painter = DevicePainter(dc);
    if (painter)
        painter->setCompositionMode(IsVector(dc) ? QPainter::CompositionMode_SourceOver
                                                 : CompositionFor(dc->s.rop2));
    return painter;
}

// The outline's rectangle for the painter: thin outlines cover (w+1) x (h+1) pixels of the
// rectangle they are given; wide ones are centred on the pixels a thin one covers, or lie inside
// the box for PS_INSIDEFRAME.
QRectF OutlineRect(const DeviceContext* dc, const DeviceBox& box, double penWidth)
{
    const double w = box.right - box.left;
    const double h = box.bottom - box.top;
    if (IsVector(dc))
        return {static_cast<double>(box.left), static_cast<double>(box.top), w, h};
    // A box from 0 to 10 gives a side of 9, whose thin outline covers the ten pixels 0 to 9.
    // Returning here also keeps the pen unread for an ellipse that has no outline.
    if (penWidth == 0)
        return {static_cast<double>(box.left), static_cast<double>(box.top), w - 1, h - 1};
    // With a pen 4 wide and a box from 0 to 10 the path runs from 2 to 8, so the stroke reaches
    // exactly 0 and 10.
    if (dc->s.pen->description.lopnStyle == PS_INSIDEFRAME)
        return {box.left + penWidth / 2, box.top + penWidth / 2, w - penWidth, h - penWidth};
    // The half pixel puts the path on pixel centres: a box from 0 to 10 gives 0.5 to 9.5, and a
    // pen 3 wide then covers -1 to 11.
    return {box.left + 0.5, box.top + 0.5, w - 1, h - 1};
}

// Whether a curve's outline is walked pixel by pixel: one pixel wide and solid on a raster
// device, within the walk's size; dashed and wide outlines are stroked by the painter.
bool WalksThinCurve(const DeviceContext* dc, const DeviceBox& box, double penWidth)
{
    // Reads the pen without a test, so callers ask PenDraws first.
    const UINT style = dc->s.pen->description.lopnStyle;
    return !IsVector(dc) && penWidth == 0 && (style == PS_SOLID || style == PS_INSIDEFRAME) &&
           box.right - box.left <= kMaxThinCurveSide && box.bottom - box.top <= kMaxThinCurveSide;
}

// A thin rectangle outline pixel by pixel: top, right, bottom and left strips, each pixel once.
void ThinOutline(DeviceContext* dc, const DeviceBox& b)
{
    const PenData* pen = dc->s.pen;
    const int rop = dc->s.rop2;
    // The end point of each walk is left out, which is what lets the strips meet without overlap.
    // A box 4 wide and 3 high at 0,0 gives 4 pixels on top, 2 on the right, 3 at the bottom and 1
    // on the left: the 10 pixels of its border. A pixel drawn twice under R2_XORPEN would vanish
    // again.
    WalkThinLine(dc, b.left, b.top, b.right, b.top, pen, rop);
    WalkThinLine(dc, b.right - 1, b.top + 1, b.right - 1, b.bottom, pen, rop);
    // In a box one pixel high the bottom row is the top row, which is already drawn.
    if (b.bottom - 1 > b.top)
        WalkThinLine(dc, b.right - 2, b.bottom - 1, b.left - 1, b.bottom - 1, pen, rop);
    if (b.right - 1 > b.left)
        WalkThinLine(dc, b.left, b.bottom - 2, b.left, b.top, pen, rop);
}

// The box of Rectangle and Ellipse: 16-bit corners, recorded when tracing, on the device.
DeviceBox FigureBox(DeviceContext* dc, GdiOp op, int left, int top, int right, int bottom)
{
    left = Logical16(left);
    top = Logical16(top);
    right = Logical16(right);
    bottom = Logical16(bottom);
    if (Tracing(dc)) [[unlikely]]
        RecordCall(dc, op, {left, top, right, bottom});
    return ToDeviceBox(dc, left, top, right, bottom);
}

}   // namespace

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom)
{
    if (!dc)
        return FALSE;
    // The box is worked out before the recording test because RecordShape needs its top and
    // bottom; FigureBox also does the tracing.
    const DeviceBox box = FigureBox(dc, GdiOp::Rectangle, left, top, right, bottom);
    if (box.Empty() || dc->s.rop2 == R2_NOP)
        return TRUE;
    if (dc->recording) {
        RecordShape(dc, GdiOp::Rectangle, {left, top, right, bottom}, box.top, box.bottom);
        return TRUE;
    }
    const bool outline = PenDraws(dc);
    const double width = outline ? PenPixelWidth(dc) : 0;
    // Pens of pixel width 0, dashed ones included, go on to the strips below; for curves the
    // dashed ones go to the painter instead.
    if (IsVector(dc) || width > 0) {
        QPainter* painter = ShapePainter(dc);
        if (!painter)
            return TRUE;
        painter->setPen(outline ? QtPen(dc, width) : QPen(Qt::NoPen));
        painter->setBrush(QtBrush(dc));
        painter->drawRect(OutlineRect(dc, box, width));
        return TRUE;
    }
    if (!BeginRaster(dc))
        return TRUE;
    if (BrushFills(dc)) {
        const std::uint32_t color = ToArgb(dc->s.brush->description.lbColor);
        // The fill stays inside the outline so that no pixel gets the raster operation twice. For
        // a box from 0 to 10 it covers 1 to 8 and the outline has 0 and 9. Without an outline the
        // fill covers 0 to 8, leaving out the last column and row.
        if (outline)
            FillDeviceRect(dc, box.left + 1, box.top + 1, box.right - 1, box.bottom - 1, color, dc->s.rop2);
        else
            FillDeviceRect(dc, box.left, box.top, box.right - 1, box.bottom - 1, color, dc->s.rop2);
    }
    if (outline) {
        const int phase = dc->dashPhase;
        // The dashes of a rectangle start afresh at its top left corner; the saved phase is put
        // back so that this figure does not disturb the line pattern in progress.
        dc->dashPhase = 0;
        ThinOutline(dc, box);
        dc->dashPhase = phase;
    }
    return TRUE;
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom)
{
    if (!dc)
        return FALSE;
    const DeviceBox box = FigureBox(dc, GdiOp::Ellipse, left, top, right, bottom);
    if (box.Empty() || dc->s.rop2 == R2_NOP)
        return TRUE;
    if (dc->recording) {
        RecordShape(dc, GdiOp::Ellipse, {left, top, right, bottom}, box.top, box.bottom);
        return TRUE;
    }
    const bool outline = PenDraws(dc);
    if (!outline && !BrushFills(dc))
        return TRUE;
    const double width = outline ? PenPixelWidth(dc) : 0;
    // The walk draws an outline only, so an ellipse with a filling brush goes to the painter,
    // which does fill and outline as one figure. The null argument asks for the whole curve rather
    // than an arc.
    if (outline && !BrushFills(dc) && WalksThinCurve(dc, box, width)) {
        if (BeginRaster(dc))
            WalkThinEllipse(dc, box.left, box.top, box.right - 1, box.bottom - 1, nullptr,
                            ToArgb(dc->s.pen->description.lopnColor), dc->s.rop2);
        return TRUE;
    }
    QPainter* painter = ShapePainter(dc);
    if (!painter)
        return TRUE;
    painter->setPen(outline ? QtPen(dc, width) : QPen(Qt::NoPen));
    painter->setBrush(QtBrush(dc));
    const QRectF rect = OutlineRect(dc, box, width);
    if (DrawsWholeUnitCurves(dc, painter))
        painter->drawPath(WholeUnitEllipsePath(rect));
    else
        painter->drawEllipse(rect);
    return TRUE;
}

BOOL Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    if (!dc)
        return FALSE;
    left = Logical16(left);
    top = Logical16(top);
    right = Logical16(right);
    bottom = Logical16(bottom);
    xStart = Logical16(xStart);
    yStart = Logical16(yStart);
    xEnd = Logical16(xEnd);
    yEnd = Logical16(yEnd);
    if (Tracing(dc)) [[unlikely]]
        RecordCall(dc, GdiOp::Arc, {left, top, right, bottom, xStart, yStart, xEnd, yEnd});
    const DeviceBox box = ToDeviceBox(dc, left, top, right, bottom);
    if (box.Empty() || !PenDraws(dc))
        return TRUE;
    if (dc->recording) {
        RecordShape(dc, GdiOp::Arc, {left, top, right, bottom, xStart, yStart, xEnd, yEnd}, box.top, box.bottom);
        return TRUE;
    }
    const double width = PenPixelWidth(dc);
    const QRectF rect = OutlineRect(dc, box, width);
    // Angles of the rays through the two points, parametric and counter-clockwise on the device.
    const QPointF centre = rect.center();
    // A box one pixel wide or high has a side of 0 here on a raster device; half a pixel stands
    // in, so the division below stays defined.
    const double rx = rect.width() / 2 > 0 ? rect.width() / 2 : 0.5;
    const double ry = rect.height() / 2 > 0 ? rect.height() / 2 : 0.5;
    // Dividing by the radii turns the ellipse into a circle, which gives the angles QPainterPath
    // counts in. With radii 20 and 10, a point 20 right of and 10 above the centre is at 45
    // degrees, not 26.6. The minus sign is there because device y grows downwards.
    auto angleOf = [&](POINT p) {
        return std::atan2(-(p.y - centre.y()) / ry, (p.x - centre.x()) / rx) * 180.0 / M_PI;
    };
    const double start = angleOf(ToDevice(dc, xStart, yStart));
    // The difference of two atan2 angles lies between -360 and 360, so adding 720 keeps fmod's
    // argument positive. From 90 to 0 degrees: -90 + 720 = 630, which leaves a span of 270.
    double span = std::fmod(angleOf(ToDevice(dc, xEnd, yEnd)) - start + 720.0, 360.0);
    // Start and end on the same ray mean the whole ellipse, not an empty arc.
    if (span == 0)
        span = 360.0;
    if (WalksThinCurve(dc, box, width)) {
        const ThinArcSpan arc{start, span};
        if (BeginRaster(dc))
            WalkThinEllipse(dc, box.left, box.top, box.right - 1, box.bottom - 1, &arc,
                            ToArgb(dc->s.pen->description.lopnColor), dc->s.rop2);
        return TRUE;
    }
    QPainter* painter = ShapePainter(dc);
    if (!painter)
        return TRUE;
    QPainterPath path;
    if (DrawsWholeUnitCurves(dc, painter)) {
        path = WholeUnitArcPath(rect, start, span);
    } else {
        // Without this move arcTo would first draw a line from the path's origin to the start of
        // the arc.
        path.arcMoveTo(rect, start);
        path.arcTo(rect, start, span);
    }
    painter->setPen(QtPen(dc, width));
    // An earlier figure may have left a brush on the painter, and drawPath would fill the open arc
    // with it.
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);
    return TRUE;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    FlushDisplayList(dc);
    COLORREF color;
    if (!dc || !rect || !brush)
        return 0;
    if (Tracing(dc)) [[unlikely]]
        RecordCall(dc, GdiOp::FillRect, {rect->left, rect->top, rect->right, rect->bottom});
    if (!BrushColour(brush, &color))   // a hollow brush fills nothing
        return 1;
    const DeviceBox box = ToDeviceBox(dc, Logical16(rect->left), Logical16(rect->top),
                                      Logical16(rect->right), Logical16(rect->bottom));
    if (box.Empty())
        return 1;
    if (IsVector(dc)) {
        if (QPainter* painter = DevicePainter(dc)) {
            painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter->fillRect(QRectF(box.left, box.top, box.right - box.left, box.bottom - box.top),
                              ToQColor(color));
        }
        return 1;
    }
    // The fill takes the whole box, right and bottom edges excluded, and always copies: the
    // context's own raster operation and selected brush play no part.
    if (BeginRaster(dc))
        FillDeviceRect(dc, box.left, box.top, box.right, box.bottom, ToArgb(color), R2_COPYPEN);
    return 1;
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop)
{
    FlushDisplayList(dc);
    if (!dc)
        return FALSE;
    if (Tracing(dc)) [[unlikely]]
        RecordCall(dc, GdiOp::PatBlt, {x, y, width, height}, rop);
    int rop2;
    // Only these five operations are carried out; another code is refused before a pixel changes.
    switch (rop) {
    case PATCOPY: rop2 = R2_COPYPEN; break;
    case PATINVERT: rop2 = R2_XORPEN; break;
    case DSTINVERT: rop2 = R2_NOT; break;
    case BLACKNESS: rop2 = R2_BLACK; break;
    case WHITENESS: rop2 = R2_WHITE; break;
    default: return FALSE;
    }
    const bool usesBrush = rop == PATCOPY || rop == PATINVERT;
    // Only PATCOPY and PATINVERT read the brush, so the other three work with a hollow brush or
    // none.
    if (usesBrush && (!dc->s.brush || dc->s.brush->description.lbStyle == BS_NULL))
        return TRUE;
    // A negative width or height is allowed, as the box is sorted: x 50 with width -10 covers 40
    // to 49.
    const DeviceBox box = ToDeviceBox(dc, Logical16(x), Logical16(y), Logical16(x + width), Logical16(y + height));
    if (box.Empty())
        return TRUE;
    // On a raster device the black is only a filler, since R2_NOT, R2_BLACK and R2_WHITE do not
    // look at the pen colour.
    const COLORREF color = usesBrush ? dc->s.brush->description.lbColor : RGB(0, 0, 0);
    if (IsVector(dc)) {
        if (QPainter* painter = DevicePainter(dc)) {
            const COLORREF shown = rop == WHITENESS ? RGB(255, 255, 255) : color;
            painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter->fillRect(QRectF(box.left, box.top, box.right - box.left, box.bottom - box.top), ToQColor(shown));
        }
        return TRUE;
    }
    if (BeginRaster(dc))
        FillDeviceRect(dc, box.left, box.top, box.right, box.bottom, ToArgb(color), rop2);
    return TRUE;
}
