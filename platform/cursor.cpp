// Cursors: the system shapes and the program's monochrome cursors, the current cursor and its
// display count, the pointer position, and the class cursor that shows when the pointer moves.
#include <QBitmap>
#include <QCursor>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>

#include "platform/loaded_resources.h"
#include "platform/input_mapping.h"
#include "platform/resource_names.h"
#include "platform/window.h"
#include "platform/window_cursor.h"
#include "platform/window_object.h"

struct CursorObject {
    WORD number = 0;
    QCursor shape;
};

namespace {

struct SystemCursor {
    const char* name;
    Qt::CursorShape shape;
};

constexpr SystemCursor kSystemCursors[] = {
    {IDC_ARROW, Qt::ArrowCursor},      {IDC_IBEAM, Qt::IBeamCursor},
    {IDC_WAIT, Qt::WaitCursor},        {IDC_CROSS, Qt::CrossCursor},
    {IDC_UPARROW, Qt::UpArrowCursor},  {IDC_SIZEALL, Qt::SizeAllCursor},
};

constexpr int kCursorSide = 32;
constexpr int kCursorRowBytes = kCursorSide / 8;

struct CursorState {
    LoadedResources<CursorObject> loaded;
    ResourceRegistry<const CursorResource*> resources;
    HCURSOR current = nullptr;
    int displayCount = 0;
    HWND pointerWindow = nullptr;   // the window whose client area the pointer is over
    // What the pointer window shows now, so that a pointer move that changes nothing costs
    // nothing (Qt's setCursor is not cheap).
    const QWidget* shownOn = nullptr;
    HCURSOR shown = nullptr;
    bool shownHidden = false;
    // Paints under way, since when, and whether a change waits for the hold to let go.
    int paintHolds = 0;
    std::chrono::steady_clock::time_point holdSince;
    bool heldChange = false;
};

// A change made during a paint shows once the paint has taken this long.
constexpr std::chrono::milliseconds kHoldForPaint{100};

CursorState& Cursors()
{
    // Never destroyed: Qt cursors must not outlive the application, which goes first.
    static auto* state = new CursorState;
    return *state;
}

HCURSOR Keep(const std::string& key, QCursor shape)
{
    auto object = std::make_unique<CursorObject>();
    object->shape = std::move(shape);
    return Cursors().loaded.Keep(key, std::move(object));
}

// What one pixel of a Windows cursor does to the screen, by its AND and XOR bits.
enum class CursorPixel { Black, White, Transparent, Inverted };

CursorPixel PixelOf(const CursorResource& resource, int x, int y)
{
    const int byte = y * kCursorRowBytes + x / 8;
    const BYTE bit = static_cast<BYTE>(0x80 >> (x % 8));
    const bool andBit = (resource.andMask[byte] & bit) != 0;
    const bool xorBit = (resource.xorMask[byte] & bit) != 0;
    if (!andBit)
        return xorBit ? CursorPixel::White : CursorPixel::Black;
    return xorBit ? CursorPixel::Inverted : CursorPixel::Transparent;
}

// Windows' AND/XOR pairs in Qt's bitmap/mask terms: the mask is where the cursor is drawn, the
// bitmap is set for black. Outside Windows an inverting pixel is undefined (xcb shows nothing):
// it becomes black, and the transparent pixels round it white, so it shows on any background.
QCursor FromMasks(const CursorResource& resource)
{
    BYTE bits[sizeof resource.andMask] = {};
    BYTE mask[sizeof resource.andMask] = {};
    const auto set = [&](BYTE* plane, int x, int y) {
        plane[y * kCursorRowBytes + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
    };
    const auto invertedNear = [&](int x, int y) {
        for (int ny = std::max(0, y - 1); ny <= std::min(kCursorSide - 1, y + 1); ++ny)
            for (int nx = std::max(0, x - 1); nx <= std::min(kCursorSide - 1, x + 1); ++nx)
                if (PixelOf(resource, nx, ny) == CursorPixel::Inverted)
                    return true;
        return false;
    };
    for (int y = 0; y < kCursorSide; ++y)
        for (int x = 0; x < kCursorSide; ++x) {
            switch (PixelOf(resource, x, y)) {
            case CursorPixel::Black:
            case CursorPixel::Inverted:
                set(bits, x, y);
                set(mask, x, y);
                break;
            case CursorPixel::White:
                set(mask, x, y);
                break;
            case CursorPixel::Transparent:
                if (invertedNear(x, y))
                    set(mask, x, y);
                break;
            }
        }
    const QSize size(kCursorSide, kCursorSide);
    static_assert(sizeof resource.andMask == kCursorSide * kCursorRowBytes);
    return QCursor(QBitmap::fromData(size, bits, QImage::Format_Mono),
                   QBitmap::fromData(size, mask, QImage::Format_Mono), resource.hotSpot.x,
                   resource.hotSpot.y);
}

// Whether the pointer is over the client area now (asked before the shape changes, so that the
// window system gets the shapes below back to back).
bool PointerOver(const QWidget& client)
{
    return client.isVisible() && client.rect().contains(client.mapFromGlobal(QCursor::pos()));
}

void Apply()
{
    CursorState& state = Cursors();
    if (state.paintHolds > 0 && std::chrono::steady_clock::now() - state.holdSince < kHoldForPaint) {
        state.heldChange = true;
        return;
    }
    state.heldChange = false;
    WindowObject* window = FindWindowObject(state.pointerWindow);
    if (!window || !window->client)
        return;
    const bool hidden = state.displayCount < 0 || !state.current;
    if (state.shownOn == window->client && state.shown == state.current &&
        state.shownHidden == hidden)
        return;
    state.shownOn = window->client;
    state.shown = state.current;
    state.shownHidden = hidden;
    const QCursor shape = hidden ? QCursor(Qt::BlankCursor) : state.current->shape;
    const bool over = PointerOver(*window->client);
    window->client->setCursor(shape);
    // Qt shows on a window the cursor of the widget it last saw the pointer enter. After a menu
    // closed that may be another widget of the window until the next pointer event is handled,
    // and a shape set by a program that stays busy until then would never show: the window under
    // the pointer is given the shape itself, which Qt sends to the window system at once.
    if (QWindow* native = window->client->window()->windowHandle(); native && over)
        native->setCursor(shape);
}

}  // namespace

PaintCursorHold::PaintCursorHold()
{
    CursorState& state = Cursors();
    if (state.paintHolds++ == 0)
        state.holdSince = std::chrono::steady_clock::now();
}

PaintCursorHold::~PaintCursorHold()
{
    CursorState& state = Cursors();
    if (--state.paintHolds == 0 && state.heldChange)
        Apply();
}

void CursorBusyTick()
{
    if (Cursors().heldChange)
        Apply();
}

HCURSOR ShownCursor(HWND window)
{
    const CursorState& state = Cursors();
    const WindowObject* object = FindWindowObject(window);
    if (!object || !object->client || state.shownOn != object->client)
        return nullptr;
    return state.shownHidden ? nullptr : state.shown;
}

namespace {

CursorObject* FindCursor(HCURSOR cursor)
{
    return Cursors().loaded.Handles().Contains(cursor) ? cursor : nullptr;
}

}  // namespace

bool RegisterCursorResource(const char* name, const CursorResource& cursor)
{
    return Cursors().resources.Add(name, &cursor);
}

HCURSOR LoadCursor(HINSTANCE instance, const char* name)
{
    const std::string key = LoadedResources<CursorObject>::Key(instance, name);
    CursorState& state = Cursors();
    if (HCURSOR found = state.loaded.Find(key))
        return found;
    if (!instance) {
        for (const SystemCursor& system : kSystemCursors)
            if (name && std::string(system.name) == name)
                return Keep(key, QCursor(system.shape));
        return nullptr;
    }
    const CursorResource* const* resource = state.resources.Find(name);
    return resource ? Keep(key, FromMasks(**resource)) : nullptr;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    CursorState& state = Cursors();
    HCURSOR previous = state.current;
    state.current = FindCursor(cursor);
    if (state.current != previous)
        Apply();
    return previous;
}

HCURSOR GetCursor()
{
    return Cursors().current;
}

int ShowCursor(BOOL show)
{
    CursorState& state = Cursors();
    const bool wasShown = state.displayCount >= 0;
    state.displayCount += show ? 1 : -1;
    if (wasShown != (state.displayCount >= 0))
        Apply();
    return state.displayCount;
}

// The real pointer, wherever it is: the last pointer event a window saw is stale as soon as the
// pointer leaves its client area (for the menu bar, say, or another program).
BOOL GetCursorPos(POINT* point)
{
    if (!point)
        return FALSE;
    const QPoint at = QCursor::pos();
    *point = POINT{at.x(), at.y()};
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    NotePointerPosition(QPoint(x, y));   // the position the next messages carry
    QCursor::setPos(x, y);
    return TRUE;
}

void ShowClassCursor(HWND window)
{
    CursorState& state = Cursors();
    state.pointerWindow = window;
    const WindowObject* w = FindWindowObject(window);
    if (w && FindCursor(w->windowClass->cursor))
        state.current = w->windowClass->cursor;
    Apply();
}

const QCursor* CursorShape(HCURSOR cursor)
{
    const CursorObject* c = FindCursor(cursor);
    return c ? &c->shape : nullptr;
}

WORD CursorHandleNumber(HCURSOR cursor)
{
    CursorObject* c = FindCursor(cursor);
    return c ? c->number : 0;
}

HCURSOR CursorFromHandleNumber(WORD number)
{
    return Cursors().loaded.Handles().Find(number);
}

WORD GetClassWord(HWND window, int index)
{
    const WindowObject* w = FindWindowObject(window);
    if (!w)
        return 0;
    switch (index) {
    case GCW_HCURSOR: return CursorHandleNumber(w->windowClass->cursor);
    case GCW_HICON: return IconHandleNumber(w->windowClass->icon);
    default: return 0;
    }
}

WORD SetClassWord(HWND window, int index, WORD value)
{
    WindowObject* w = FindWindowObject(window);
    if (!w)
        return 0;
    const WORD previous = GetClassWord(window, index);
    if (index == GCW_HCURSOR) {
        w->windowClass->cursor = CursorFromHandleNumber(value);
    } else if (index == GCW_HICON) {
        w->windowClass->icon = IconFromHandleNumber(value);
        ApplyClassIcon(*w);
    }
    return previous;
}

void ForgetCursorWindow(HWND window)
{
    CursorState& state = Cursors();
    const WindowObject* w = FindWindowObject(window);
    if (state.pointerWindow == window)
        state.pointerWindow = nullptr;
    if (w && state.shownOn == w->client)
        state.shownOn = nullptr;
}
