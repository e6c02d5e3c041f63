// Ellipse and arc outlines as cubic Bezier paths whose points lie on whole device units, for PDF
// pages: the page stream then holds short integers instead of nine-digit fractions.
#include <QPaintEngine>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "platform/gdi_state.h"

namespace {

// How far, in device units, a Bezier segment may stray from the true ellipse: half of the
// half unit by which rounding its points may move it anyway. A cubic segment of a quarter turn
// strays by 0.0273 % of the radius, and the error grows with the sixth power of the angle; no
// segment spans more than a half turn.
constexpr double kToleranceUnits = 0.25;
constexpr double kQuarterTurnError = 2.7253e-4;
constexpr double kMaxSegmentDegrees = 180.0;

double SegmentDegrees(double radius)
{
    if (radius <= 0)
        return kMaxSegmentDegrees;
    return std::min(kMaxSegmentDegrees, 90.0 * std::pow(kToleranceUnits / (kQuarterTurnError * radius), 1.0 / 6.0));
}

QPointF WholeUnits(double x, double y) { return {std::floor(x + 0.5), std::floor(y + 0.5)}; }

}   // namespace

bool DrawsWholeUnitCurves(const DeviceContext* dc, QPainter* painter)
{
    return IsVector(dc) && painter->paintEngine() && painter->paintEngine()->type() == QPaintEngine::Pdf;
}

QPainterPath WholeUnitArcPath(const QRectF& rect, double startDegrees, double spanDegrees)
{
    // Angles are counter-clockwise on the device (y down), as QPainterPath::arcTo takes them.
    const double cx = rect.center().x();
    const double cy = rect.center().y();
    const double rx = rect.width() / 2;
    const double ry = rect.height() / 2;
    const double segmentDegrees = SegmentDegrees(std::max(rx, ry));
    const int segments = std::max(1, static_cast<int>(std::ceil(std::abs(spanDegrees) / segmentDegrees - 1e-9)));
    const double step = spanDegrees / segments * M_PI / 180.0;
    // Length of the tangent handles of a segment, as a fraction of the radius.
    const double handle = 4.0 / 3.0 * std::tan(step / 4);

    const double start = startDegrees * M_PI / 180.0;
    double c = std::cos(start);
    double s = std::sin(start);
    QPainterPath path;
    path.moveTo(WholeUnits(cx + rx * c, cy - ry * s));
    for (int i = 1; i <= segments; ++i) {
        const double next = start + i * step;
        const double nc = std::cos(next);
        const double ns = std::sin(next);
        path.cubicTo(WholeUnits(cx + rx * (c - handle * s), cy - ry * (s + handle * c)),
                     WholeUnits(cx + rx * (nc + handle * ns), cy - ry * (ns - handle * nc)),
                     WholeUnits(cx + rx * nc, cy - ry * ns));
        c = nc;
        s = ns;
    }
    return path;
}

QPainterPath WholeUnitEllipsePath(const QRectF& rect)
{
    // Clockwise from the right end, as the painter's own ellipses run: dashes fall where they do
    // on every other device.
    QPainterPath path = WholeUnitArcPath(rect, 0.0, -360.0);
    path.closeSubpath();
    return path;
}
