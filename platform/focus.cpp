// Keyboard focus: the focus window with WM_KILLFOCUS and WM_SETFOCUS, following SetFocus and
// Qt's own focus moves (a click, a dialog's tab order), which are posted.
#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "platform/widget_window.h"
#include "platform/window.h"
#include "platform/window_object.h"

namespace {

// Records one window as the holder of the keyboard focus and tells windows when that changes, by
// two routes. SetFocus sends both messages before it returns, while a move that Qt makes arrives
// in the event filter. Both compare against the shared focusWindow and store the new window there
// before they notify anyone, so the setFocus call inside SetFocus is not announced a second time
// by the filter. The filter is installed on the first call of SetFocus or GetFocus made once the
// application object exists.
HWND focusWindow = nullptr;

// Watches Qt's focus moves for every widget that belongs to a window.
class FocusWatcher : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
            HWND window = WindowOfWidget(static_cast<QWidget*>(watched));
            if (window && window != focusWindow) {
                HWND old = focusWindow;
                focusWindow = window;
                if (old)
                    PostMessage(old, WM_KILLFOCUS, WindowHandleNumber(window), 0);
                PostMessage(window, WM_SETFOCUS, WindowHandleNumber(old), 0);
            }
        }
        // The event is only observed; false lets it go on to its widget.
        return false;
    }
};

void WatchQtFocus()
{
    static FocusWatcher* watcher = nullptr;
    if (!watcher && qApp) {
        watcher = new FocusWatcher;
        qApp->installEventFilter(watcher);
    }
}

}  // namespace

HWND WindowOfWidget(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget())
        if (HWND window = WindowFromWidget(widget))
            return window;
    return nullptr;
}

HWND SetFocus(HWND window)
{
    WatchQtFocus();
    if (window && !FindWindowObject(window))
        return nullptr;
    HWND old = FindWindowObject(focusWindow);
    if (window == old)
        return old;
    focusWindow = window;
    if (old)
        SendMessage(old, WM_KILLFOCUS, WindowHandleNumber(window), 0);
    // The WM_KILLFOCUS handler may have moved the focus itself; then that newer choice stands and
    // this call does nothing more.
    if (window && focusWindow == window) {
        if (QWidget* widget = FindWindowObject(window)->client)
            widget->setFocus(Qt::OtherFocusReason);
        SendMessage(window, WM_SETFOCUS, WindowHandleNumber(old), 0);
    }
    return old;
}

HWND GetFocus()
{
    WatchQtFocus();
    return FindWindowObject(focusWindow);
}

void ForgetWindowFocus(HWND window)
{
    if (focusWindow == window)
        focusWindow = nullptr;
}
