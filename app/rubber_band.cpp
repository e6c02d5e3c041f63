// Inverting rubber bands on the window's own device context.
#include "app/rubber_band.h"

#include <cmath>

#include "platform/gdi.h"

namespace {

// Selects the ink and the hollow brush for one band drawing and puts back the raster
// operation, pen and brush the context had before.
class BandInkScope {
public:
    BandInkScope(HWND window, BandInk ink) : window_(window), dc_(GetDC(window))
    {
        // With the black pen, whose bits are all 0, NOTXOR turns a white pixel 0xFFFFFF into
        // 0x000000; XOR with the white pen turns it back.
        previousRop_ = SetROP2(dc_, ink == BandInk::Draw ? R2_NOTXORPEN : R2_XORPEN);
        if (ink == BandInk::Erase)
            previousPen_ = SelectObject(dc_, GetStockObject(WHITE_PEN));
        // Rectangle and Ellipse fill with the current brush; the hollow one keeps their inside
        // from being inverted too.
        previousBrush_ = SelectObject(dc_, GetStockObject(HOLLOW_BRUSH));
    }
    ~BandInkScope()
    {
        // The window's own context keeps its state after ReleaseDC, so the changes are undone
        // first. Null or 0 means nothing was replaced, as for the pen under Draw.
        if (previousBrush_)
            SelectObject(dc_, previousBrush_);
        if (previousPen_)
            SelectObject(dc_, previousPen_);
        if (previousRop_)
            SetROP2(dc_, previousRop_);
        ReleaseDC(window_, dc_);
    }
    // A copy would restore and release the same context twice.
    BandInkScope(const BandInkScope&) = delete;
    BandInkScope& operator=(const BandInkScope&) = delete;

    HDC Dc() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
    int previousRop_ = 0;
    HGDIOBJ previousPen_ = nullptr;
    HGDIOBJ previousBrush_ = nullptr;
};

// Band coordinates are cut toward zero to whole logical units.
int Cut(double value) { return static_cast<int>(std::trunc(value)); }

}  // namespace

void InvertBand(HWND window, BandShape shape, POINT a, POINT b, BandInk ink)
{
    BandInkScope scope(window, ink);
    if (shape == BandShape::Rectangle) {
        Rectangle(scope.Dc(), a.x, a.y, b.x, b.y);
        return;
    }
    MoveTo(scope.Dc(), a.x, a.y);
    LineTo(scope.Dc(), b.x, b.y);
}

void InvertCircle(HWND window, POINT centre, double radius, BandInk ink)
{
    BandInkScope scope(window, ink);
    // Centre 10 and radius 12.5 give the edges -2 and 22. Erasing needs the same centre and radius
    // to hit the same pixels.
    Ellipse(scope.Dc(), Cut(centre.x - radius), Cut(centre.y - radius), Cut(centre.x + radius),
            Cut(centre.y + radius));
}

void InvertArc(HWND window, POINT centre, double radius, double startAngle, double endAngle,
               BandInk ink)
{
    BandInkScope scope(window, ink);
    // The last two points fix the arc's ends: centre (100, 100), radius 50, angles 0 and pi/2 give
    // (150, 100) and (100, 150).
    Arc(scope.Dc(), Cut(centre.x - radius), Cut(centre.y - radius), Cut(centre.x + radius),
        Cut(centre.y + radius), Cut(centre.x + radius * std::cos(startAngle)),
        Cut(centre.y + radius * std::sin(startAngle)), Cut(centre.x + radius * std::cos(endAngle)),
        Cut(centre.y + radius * std::sin(endAngle)));
}

void MarkPickedPoint(HWND window, POINT point)
{
    // No BandInkScope here: the square takes the raster operation the context already holds.
    HDC dc = GetDC(window);
    Rectangle(dc, point.x - 1, point.y - 1, point.x + 1, point.y + 1);
    ReleaseDC(window, dc);
}
