// The client area of a painted window: shows the backing image and posts the window's pointer,
// key and size messages. Handlers here only post; nothing runs a loop inside a Qt event.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cstdint>

#include "platform/gdi_devices.h"
#include "platform/input_mapping.h"
#include "platform/window.h"
#include "platform/window_cursor.h"
#include "platform/window_object.h"
#include "platform/window_surface.h"

namespace {

// Shows a window's backing image in a Qt widget and turns Qt's input events into posted window
// messages. The widget keeps only the window's handle and looks the window object up when it needs
// it, so it can outlive the window once ForgetSurfaceWidget has cut the tie. The drawing side
// fetches the image through WindowSurface and calls WindowSurfaceChanged to have it shown.
// ClientSizeChanged keeps the image as large as the client area and reports a new size to the
// program; painting on the image must end before it is shown, replaced or dropped.
enum class ButtonPhase { Down, Up, Double };

struct ButtonRow {
    Qt::MouseButton button;
    UINT messages[3];   // by ButtonPhase; 0 for none
};

constexpr ButtonRow kButtonMessages[] = {
    {Qt::LeftButton, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}},
    {Qt::RightButton, {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK}},
    {Qt::MiddleButton, {WM_MBUTTONDOWN, WM_MBUTTONUP, 0}},
};

class SurfaceWidget : public QWidget {
public:
    SurfaceWidget(HWND self, QWidget* parent) : QWidget(parent), self_(self)
    {
        // Qt need not clear the background, since paintEvent covers the exposed area with the
        // image. Mouse tracking is needed for moves with no button held.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
    }

    // From here on Accepts() is false, so late Qt events post nothing to a window that is gone.
    void Forget() { self_ = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        if (const WindowObject* window = FindWindowObject(self_)) {
            // Drawing still open on the image has to be finished before the image is read.
            EndWindowSurfacePainting(self_);
            painter.drawImage(event->rect().topLeft(), window->surface, event->rect());
        }
    }

    void resizeEvent(QResizeEvent*) override
    {
        // Posted, not sent, so that the program's size handling does not run inside Qt's resize
        // event. Nothing is reported from here while `resizing` is set.
        if (WindowObject* window = FindWindowObject(self_); window && !window->resizing)
            ClientSizeChanged(*window, SizeReport::Post);
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        const QPoint global = event->globalPosition().toPoint();
        // Noted even for a disabled window, as the position belongs to the pointer and not to the
        // window.
        NotePointerPosition(global);
        if (!Accepts())
            return;
        ShowClassCursor(self_);
        // A report of the place last reported (a moved pointer's echo from the window system)
        // is no move.
        if (global == lastMove_)
            return;
        lastMove_ = global;
        PostPointer(WM_MOUSEMOVE, *event);
    }

    void mousePressEvent(QMouseEvent* event) override { PostButton(*event, ButtonPhase::Down); }
    void mouseReleaseEvent(QMouseEvent* event) override { PostButton(*event, ButtonPhase::Up); }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        const WindowObject* window = FindWindowObject(self_);
        // Without CS_DBLCLKS the second click of a pair is just another press.
        const bool doubles = window && (window->windowClass->style & CS_DBLCLKS);
        PostButton(*event, doubles ? ButtonPhase::Double : ButtonPhase::Down);
    }

    void wheelEvent(QWheelEvent* event) override
    {
        const int turn = event->angleDelta().y();
        if (!Accepts() || turn == 0)
            return;
        const QPoint at = event->position().toPoint();
        // The turn must fit 16 bits; the cast to WORD keeps the sign in two's complement, so -120
        // travels as 0xFF88.
        const auto clamped = static_cast<std::int16_t>(std::clamp(turn, -32768, 32767));
        PostMessage(self_, WM_MOUSEWHEEL, static_cast<WORD>(clamped), MAKELPARAM(at.x(), at.y()));
    }

    void enterEvent(QEnterEvent*) override { ShowClassCursor(self_); }

    void keyPressEvent(QKeyEvent* event) override { PostKey(*event, WM_KEYDOWN, WM_SYSKEYDOWN); }
    void keyReleaseEvent(QKeyEvent* event) override { PostKey(*event, WM_KEYUP, WM_SYSKEYUP); }

    // Tab is a key for the program, not a focus move.
    bool focusNextPrevChild(bool) override { return false; }

private:
    // Input needs a living window that is enabled both as a Qt widget and as a platform window.
    bool Accepts() const { return self_ && isEnabled() && IsWindowEnabled(self_); }

    void PostButton(const QMouseEvent& event, ButtonPhase phase)
    {
        NotePointerPosition(event.globalPosition().toPoint());
        // Set before the test below, so that a move event repeating the place of a click posts no
        // WM_MOUSEMOVE.
        lastMove_ = event.globalPosition().toPoint();   // where the pointer is known to be
        if (!Accepts())
            return;
        for (const ButtonRow& row : kButtonMessages)
            if (row.button == event.button()) {
                // A 0 in the table posts nothing, as for the middle button's double click.
                if (const UINT message = row.messages[static_cast<int>(phase)])
                    PostPointer(message, event);
                return;
            }
    }

    void PostPointer(UINT message, const QMouseEvent& event)
    {
        // The position is relative to the client area. Qt's buttons() is the state after the
        // event, so a release no longer counts its own button. Callers check Accepts() first.
        const QPoint at = event.position().toPoint();
        PostMessage(self_, message, PointerKeyState(event.buttons(), event.modifiers()),
                    MAKELPARAM(at.x(), at.y()));
    }

    void PostKey(const QKeyEvent& event, UINT plain, UINT withAlt)
    {
        const WORD key = VirtualKeyOf(event);
        // A key without a virtual key code is dropped.
        if (!Accepts() || key == 0)
            return;
        const bool release = plain == WM_KEYUP;
        // Alt combinations are system keys, as F10 is.
        const bool system = (event.modifiers() & Qt::AltModifier) || key == VK_F10 || key == VK_MENU;
        PostMessage(self_, system ? withAlt : plain, key, KeyMessageParam(event, key, release));
    }

    HWND self_;
    // In global coordinates, so a widget that shifts under a resting pointer reports no move.
    QPoint lastMove_{-1, -1};
};

QImage NewSurface(QSize size)
{
    // At least 1 x 1, because a QImage of size zero is null and cannot be painted on. The fill is
    // needed as a new QImage holds arbitrary memory.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

}  // namespace

QWidget* CreateSurfaceWidget(HWND self, QWidget* parent)
{
    WindowObject* window = FindWindowObject(self);
    if (!window)
        return nullptr;
    // The parent owns the widget in Qt's way; the window object only points to it.
    auto* widget = new SurfaceWidget(self, parent);
    window->hasSurface = true;
    window->client = widget;
    window->surface = NewSurface(widget->size());
    return widget;
}

void ForgetSurfaceWidget(WindowObject& window)
{
    // The cast gives null for another kind of client widget, or for none, and those need no
    // parting.
    if (auto* widget = dynamic_cast<SurfaceWidget*>(window.client))
        widget->Forget();
    EndWindowSurfacePainting(&window);
    window.hasSurface = false;
    window.surface = QImage();
}

void ClientSizeChanged(WindowObject& window, SizeReport report, WPARAM kind)
{
    const QSize size = window.client ? window.client->size() : QSize();
    // Compared with the size NewSurface would really make; otherwise an empty client area would
    // get a new image on each call.
    if (window.hasSurface && window.surface.size() != size.expandedTo(QSize(1, 1))) {
        EndWindowSurfacePainting(&window);
        QImage grown = NewSurface(size);
        QPainter painter(&grown);
        // The old picture stays at the top left and the rest is white; a smaller image simply cuts
        // it off.
        painter.drawImage(0, 0, window.surface);
        painter.end();
        window.surface = std::move(grown);
    }
    // The image has been adapted by now, only the report is skipped. A minimized window keeps its
    // last reported size, so coming back at that size brings no WM_SIZE.
    if (window.minimized || (window.reportedSize.cx == size.width() &&
                             window.reportedSize.cy == size.height()))
        return;
    const SIZE old = window.reportedSize;
    // Stored before any message goes out, so a nested call with the same size finds nothing left
    // to report.
    window.reportedSize = SIZE{size.width(), size.height()};
    HWND self = &window;
    const UINT style = window.windowClass->style;
    if (style & (CS_HREDRAW | CS_VREDRAW)) {
        InvalidateRect(self, nullptr, TRUE);
    } else if (size.width() > old.cx || size.height() > old.cy) {
        // Only the newly uncovered strips need painting.
        const RECT right{std::max(0, old.cx), 0, size.width(), size.height()};
        // Growing from 100 x 80 to 120 x 90 marks columns 100 to 119 over the full height and rows
        // 80 to 89 over the full width.
        const RECT bottom{0, std::max(0, old.cy), size.width(), size.height()};
        InvalidateRect(self, &right, TRUE);
        InvalidateRect(self, &bottom, TRUE);
    }
    const LPARAM packed = MAKELPARAM(size.width(), size.height());
    // Send runs the window's procedure before it returns, and that may do anything to the window,
    // so `window` is not touched after this.
    if (report == SizeReport::Send)
        SendMessage(self, WM_SIZE, kind, packed);
    else
        PostMessage(self, WM_SIZE, kind, packed);
}

QImage* WindowSurface(HWND window)
{
    WindowObject* w = FindWindowObject(window);
    return w && w->hasSurface ? &w->surface : nullptr;
}

void WindowSurfaceChanged(HWND window)
{
    // update() only schedules a repaint, and Qt merges several requests into one paintEvent.
    if (WindowObject* w = FindWindowObject(window); w && w->hasSurface && w->client)
        w->client->update();
}

bool WindowHasOwnDC(HWND window)
{
    WindowObject* w = FindWindowObject(window);
    return w && (w->windowClass->style & CS_OWNDC);
}
