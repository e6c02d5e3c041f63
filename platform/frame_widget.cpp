// The frame of a top-level painted window: menu bar over client area; the close box and window
// state changes become posted messages, and the program decides what happens.
#include "platform/frame_widget.h"

#include <QCloseEvent>
#include <QMenuBar>

#include "platform/window.h"
#include "platform/window_object.h"

FrameWidget::FrameWidget(HWND self) : self_(self) {}

void FrameWidget::LayOut()
{
    WindowObject* window = FindWindowObject(self_);
    if (!window)
        return;
    int top = 0;
    if (window->menuBar && !window->menuBar->isHidden()) {
        top = window->menuBar->heightForWidth(width());
        if (top <= 0)
            top = window->menuBar->sizeHint().height();
        window->menuBar->setGeometry(0, 0, width(), top);
    }
    if (window->client)
        window->client->setGeometry(0, top, width(), std::max(0, height() - top));
}

void FrameWidget::resizeEvent(QResizeEvent*)
{
    LayOut();
}

void FrameWidget::closeEvent(QCloseEvent* event)
{
    // Qt's close is never taken: WM_CLOSE lets the program ask and destroy the window itself.
    event->ignore();
    if (self_)
        PostMessage(self_, WM_CLOSE, 0, 0);
}

void FrameWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    WindowObject* window = FindWindowObject(self_);
    if (!window || window->resizing)
        return;
    const bool minimized = isMinimized();
    if (minimized == window->minimized)
        return;
    window->minimized = minimized;
    if (minimized) {
        window->reportedSize = SIZE{-1, -1};
        PostMessage(self_, WM_SIZE, SIZE_MINIMIZED, 0);
    } else {
        ClientSizeChanged(*window, SizeReport::Post);
    }
}
