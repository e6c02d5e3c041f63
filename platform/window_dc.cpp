// Device contexts of windows: the persistent one of a CS_OWNDC window and fresh ones otherwise,
// drawing into the window's surface and showing it when the context is released.
#include <algorithm>
#include <map>

#include "platform/gdi_devices.h"
#include "platform/gdi_state.h"
#include "platform/window_surface.h"

namespace {

std::map<HWND, DeviceContext*>& OwnContexts()
{
    static std::map<HWND, DeviceContext*> contexts;
    return contexts;
}

// Fresh contexts handed out and not yet released (the screen's too).
std::vector<DeviceContext*>& FreshContexts()
{
    static std::vector<DeviceContext*> contexts;
    return contexts;
}

void ForgetWindow(HWND window)
{
    auto& own = OwnContexts();
    if (auto found = own.find(window); found != own.end()) {
        delete found->second;
        own.erase(found);
    }
    // A fresh context still held draws nothing from now on; ReleaseDC deletes it.
    for (DeviceContext* dc : FreshContexts())
        if (dc->window == window) {
            EndRaster(dc);
            dc->window = nullptr;
            dc->kind = TargetKind::None;
        }
}

DeviceContext* NewWindowContext(HWND window)
{
    static const bool registered = [] {
        AddWindowGoneHandler(ForgetWindow);
        return true;
    }();
    (void)registered;
    auto* dc = new DeviceContext;
    dc->kind = TargetKind::Window;
    dc->window = window;
    dc->surfaceOf = WindowSurface;
    RegisterContext(dc);
    return dc;
}

void Finish(DeviceContext* dc)
{
    EndRaster(dc);
    if (dc->drewOnWindow && dc->window)
        WindowSurfaceChanged(dc->window);
    dc->drewOnWindow = false;
}

}   // namespace

HDC GetDC(HWND window)
{
    if (!window) {
        auto* screen = new DeviceContext;
        RegisterContext(screen);
        FreshContexts().push_back(screen);
        return screen;
    }
    if (WindowHasOwnDC(window)) {
        auto& own = OwnContexts();
        auto found = own.find(window);
        DeviceContext* dc = found != own.end() ? found->second : (own[window] = NewWindowContext(window));
        return dc;
    }
    DeviceContext* dc = NewWindowContext(window);
    FreshContexts().push_back(dc);
    return dc;
}

int ReleaseDC(HWND window, HDC dc)
{
    // Only contexts handed out and still alive are looked at: a window's own context is gone
    // with its window.
    auto& own = OwnContexts();
    if (auto found = own.find(window); found != own.end() && found->second == dc) {
        Finish(dc);
        return 1;
    }
    auto& fresh = FreshContexts();
    auto found = std::find(fresh.begin(), fresh.end(), dc);
    if (!dc || found == fresh.end())
        return 0;
    fresh.erase(found);
    Finish(dc);
    delete dc;
    return 1;
}

void EndWindowSurfacePainting(HWND window)
{
    if (auto found = OwnContexts().find(window); found != OwnContexts().end())
        EndRaster(found->second);
    for (DeviceContext* dc : FreshContexts())
        if (dc->window == window)
            EndRaster(dc);
}
