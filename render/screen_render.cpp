// Drawing on the main window and on other devices.
#include "render/screen_render.h"

#include "db/element.h"
#include "db/figure_table.h"
#include "db/screen_drawer.h"
#include "geom/placement.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "render/culled_paint.h"
#include "render/current_device.h"
#include "render/selected_object.h"

namespace {

// Null until InstallScreenRenderer runs; DrawElementOnScreen and FinishScreenDrawing then do
// nothing.
HWND mainWindow = nullptr;

} // namespace

void InstallScreenRenderer(HWND window)
{
    mainWindow = window;
    SetScreenDrawer(&DrawElementOnScreen);
}

void PaintDrawing(HWND window, FigureTable& table)
{
    // Only validates: the whole area is redrawn below, whatever part was invalid.
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    EndPaint(window, &paint);
    // The full repaint closes the gaps that erasing left, so they need no repair of their own.
    ForgetErased();

    // Unlike the device from BeginPaint, this one is not clipped to the part that was invalid.
    const HDC device = GetDC(window);
    if (device == nullptr)
        return;
    RECT client;
    GetClientRect(window, &client);
    // The client rectangle is in pixels, while Rectangle and the view passed to DrawMainInView
    // take logical units.
    POINT corners[2] = {{client.left, client.top}, {client.right, client.bottom}};
    DPtoLP(device, corners, 2);
    PaintMainOnDevice(device, table, corners, PaintWay::OnAllCores);
    ReleaseDC(window, device);
}

void PaintMainOnDevice(HDC device, FigureTable& table, const POINT corners[2], PaintWay way)
{
    SetCurrentDevice(device);
    // On all cores: from a list of what the elements draw, with the pixels of drawing them one
    // by one, their texts measured ahead.
    const bool listed = way == PaintWay::OnAllCores && BeginDisplayList(device);
    {
        // The inner scope puts the previous brush back before the elements are drawn.
        const SelectedBrush white(device, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)),
                                  Ownership::Stock);
        Rectangle(device, corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    }
    // When BeginDisplayList answers false, even PaintWay::OnAllCores falls back to drawing without
    // measuring ahead, and EndDisplayList is not called.
    DrawMainInView(table, RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y},
                   listed ? TextsAhead::Measure : TextsAhead::No);
    if (listed)
        EndDisplayList(device);
}

void DrawSelection(HWND window, FigureTable& table)
{
    // The repair comes first, so that the elements it redraws do not cover the selection.
    RepairErased(window, table);
    const HDC device = GetDC(window);
    if (device == nullptr)
        return;
    DrawFigureOnDevice(device, table, kSelectionFigure, DrawMode::Normal);
    ReleaseDC(window, device);
}

void FinishScreenDrawing(FigureTable& table)
{
    if (mainWindow != nullptr)
        RepairErased(mainWindow, table);
}

void DrawElementOnScreen(FigureTable& table, Element& element, DrawMode mode)
{
    if (mainWindow == nullptr)
        return;
    // Erasing returns before RepairErased, so several erasures in a row can share one repair at
    // the next drawing or at FinishScreenDrawing.
    if (mode == DrawMode::Erase) {
        EraseOnScreen(mainWindow, table, element);
        return;
    }
    RepairErased(mainWindow, table);
    const HDC device = GetDC(mainWindow);
    if (device == nullptr)
        return;
    SetCurrentDevice(device);
    element.Draw(table, Placement{}, mode);
    ReleaseDC(mainWindow, device);
}

HWND ScreenWindow()
{
    return mainWindow;
}

// The window is remembered beside the device because the destructor must pair GetDC with ReleaseDC
// and CreateCompatibleDC with DeleteDC, even if a main window was installed in between.
ScreenMeasuringDevice::ScreenMeasuringDevice()
    : window_(mainWindow),
      device_(mainWindow != nullptr ? GetDC(mainWindow) : CreateCompatibleDC(nullptr))
{
}

ScreenMeasuringDevice::~ScreenMeasuringDevice()
{
    if (device_ == nullptr)
        return;
    if (window_ != nullptr)
        ReleaseDC(window_, device_);
    else
        DeleteDC(device_);
}

void DrawFigureOnDevice(HDC device, FigureTable& table, const char* figureName, DrawMode mode)
{
    SetCurrentDevice(device);
    table.DrawFigure(figureName, Placement{}, mode);
}

void MeasureFigureOnDevice(HDC device, FigureTable& table, const char* figureName)
{
    // The figure runs through the same Draw methods as for painting; they widen the extents and
    // then stop where CurrentDeviceDraws answers false.
    SetCurrentDevice(device, DeviceUse::Measure);
    table.DrawFigure(figureName, Placement{}, DrawMode::Normal);
    // Ends the measuring use, which would otherwise keep later Draw calls from painting.
    SetCurrentDevice(device);
}
