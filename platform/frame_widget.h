// Inside the window family: the Qt widget of a top-level painted window, holding the menu bar and
// the client area, and turning close requests and minimising into the window's messages.
#pragma once

#include <QWidget>

#include "platform/types.h"

class FrameWidget : public QWidget {
public:
    explicit FrameWidget(HWND self);

    // Places the menu bar at the top and the client area below it.
    void LayOut();
    void Forget() { self_ = nullptr; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    HWND self_;
};
