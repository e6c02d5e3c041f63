// The view on a printed page.
#include "render/page_view.h"

#include "geom/view.h"
#include "geom/view_device.h"
#include "platform/gdi.h"
#include "render/plot_scale.h"

// Both the view and the area size are copied before a mapping changes them. The scope must
// therefore be built before MapViewToArea or MapViewToPage is called.
PageViewScope::PageViewScope(ViewKeeping keeping)
    : keeping_(keeping), view_(GetView()), areaWidth_(GetAreaWidth()), areaHeight_(GetAreaHeight())
{
    if (keeping_ == ViewKeeping::ZoomHistory)
        PushView();
}

// PopView answers the constructor's PushView, so whatever runs inside the scope must leave the
// zoom history as deep as it found it.
PageViewScope::~PageViewScope()
{
    SetAreaSize(areaWidth_, areaHeight_);
    if (keeping_ == ViewKeeping::ZoomHistory)
        PopView();
    else
        SetView(view_);
}

void MapViewToArea(HDC device, int width, int height, double inchesWide, double inchesHigh, bool fit)
{
    ResizeView(device, width, height);
    if (fit || inchesWide <= 0.0 || inchesHigh <= 0.0)
        return;
    // Read after ResizeView, whose result supplies the corner. With a plot scale of 10 and 8 by 10
    // inches, a corner at (5, 5) gives a view up to (85, 105).
    const Box view = GetView();
    SetView(view.minX, view.minY, view.minX + PlotScale() * inchesWide, view.minY + PlotScale() * inchesHigh);
}

void MapViewToPage(HDC device, bool fit)
{
    const int width = GetDeviceCaps(device, HORZRES);
    const int height = GetDeviceCaps(device, VERTRES);
    const int dotsPerInchX = GetDeviceCaps(device, LOGPIXELSX);
    const int dotsPerInchY = GetDeviceCaps(device, LOGPIXELSY);
    // A device without a resolution keeps its mapping, and the view stays as it was.
    if (dotsPerInchX <= 0 || dotsPerInchY <= 0)
        return;
    MapViewToArea(device, width, height, static_cast<double>(width) / dotsPerInchX,
                  static_cast<double>(height) / dotsPerInchY, fit);
}
