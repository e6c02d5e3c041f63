// Symbol icons, drawn by the renderer on a memory device of their own.
#include "render/symbol_icon.h"

#include <algorithm>

#include "db/figure_table.h"
#include "geom/box.h"
#include "geom/view.h"
#include "geom/view_device.h"
#include "platform/gdi.h"
#include "render/screen_render.h"

namespace {

// The program's view, its area and its extents, put back when the icon is done.
class KeptView {
public:
    KeptView() : view_(GetView()), width_(GetAreaWidth()), height_(GetAreaHeight()), extents_(GetExtents()) {}
    ~KeptView()
    {
        SetAreaSize(width_, height_);
        SetView(view_);
        // ExtendExtents can only widen, so the icon's extents are dropped first and the kept box
        // is rebuilt from two opposite corners. If it was empty, the reset alone restores it.
        ResetExtents();
        if (!IsEmpty(extents_)) {
            ExtendExtents(extents_.minX, extents_.minY);
            ExtendExtents(extents_.maxX, extents_.maxY);
        }
    }
    KeptView(const KeptView&) = delete;
    KeptView& operator=(const KeptView&) = delete;

private:
    Box view_;
    double width_;
    double height_;
    Box extents_;
};

}  // namespace

std::vector<std::string> DrawSymbolIcon(FigureTable& table, int side)
{
    // Declared first, so the view is put back on every return, including the one without a bitmap.
    const KeptView kept;
    std::vector<std::string> rows(static_cast<std::size_t>(side), std::string(static_cast<std::size_t>(side), ' '));
    HDC device = CreateCompatibleDC(nullptr);
    HBITMAP picture = device ? CreateCompatibleBitmap(device, side, side) : nullptr;
    if (!picture) {
        if (device)
            DeleteDC(device);
        return rows;
    }
    HGDIOBJ previous = SelectObject(device, picture);
    PatBlt(device, 0, 0, side, side, WHITENESS);
    ResizeView(device, side, side);
    double left, bottom, right, top;
    table.GetViewWindow(left, bottom, right, top);
    // Text heights depend on the view, so the table's own view window is set before measuring.
    SetView(Box{left, bottom, right, top});
    ResetExtents();
    MeasureFigureOnDevice(device, table, kMainFigure);
    const Box extents = GetExtents();
    if (!IsEmpty(extents)) {
        const double span = std::max(extents.maxX - extents.minX, extents.maxY - extents.minY);
        // The side must be more than 3. With side 32 and span 58 the frame is 58 * 32 / 29 = 64,
        // so the drawing takes 29 of the 32 pixels and 1.5 stay free at each end. A drawing
        // without size, such as a single point, counts as span 1 to avoid an empty view.
        const double frame = (span > 0 ? span : 1.0) * side / (side - 3);
        const double x = (extents.minX + extents.maxX) / 2;
        const double y = (extents.minY + extents.maxY) / 2;
        SetView(Box{x - frame / 2, y - frame / 2, x + frame / 2, y + frame / 2});
        DrawFigureOnDevice(device, table, kMainFigure, DrawMode::Normal);
        // Device row 0 is the top one, which gives the rows their order.
        for (int row = 0; row < side; ++row)
            for (int column = 0; column < side; ++column)
                if (GetPixel(device, column, row) != RGB(255, 255, 255))
                    rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = '#';
    }
    // The bitmap has to be out of the device before it can be deleted.
    SelectObject(device, previous);
    DeleteObject(picture);
    DeleteDC(device);
    return rows;
}
