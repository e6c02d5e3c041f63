// The view on a printed page: the screen's view is kept aside while a page is drawn and comes
// back afterwards; meanwhile the view is fitted to the page's printable area.
#pragma once

#include "geom/box.h"
#include "platform/types.h"

// Keeps the view and the drawing area on construction and gives both back on destruction. A
// print job pushes the view on the zoom history and pops it again (a full history loses its
// oldest view); a preview, which draws the page on every paint, keeps the view aside instead.
enum class ViewKeeping { ZoomHistory, Aside };

class PageViewScope {
public:
    explicit PageViewScope(ViewKeeping keeping);
    ~PageViewScope();
    PageViewScope(const PageViewScope&) = delete;
    PageViewScope& operator=(const PageViewScope&) = delete;

private:
    ViewKeeping keeping_;
    Box view_;
    double areaWidth_;
    double areaHeight_;
};

// Gives the device the screen's square-unit mapping over its printable area (HORZRES by VERTRES)
// and refits the view to it, keeping the lower-left corner. With fit that is all: the page shows
// the screen's view as large as it goes. Without, the page shows the plot scale's drawing units
// per inch of paper from the view's lower-left corner.
void MapViewToPage(HDC device, bool fit);
// The same for an area of width by height pixels that stands for inchesWide by inchesHigh of
// paper (a page drawn smaller, as a preview shows it).
void MapViewToArea(HDC device, int width, int height, double inchesWide, double inchesHigh, bool fit);
