// The colour swatch class of the colour dialog: a button that shows one colour and a frame when
// checked. Arrow keys move to the neighbouring swatch of its grid of eight columns and select it,
// as arrow keys move between radio buttons.
#include <QAbstractButton>
#include <QKeyEvent>
#include <QPainter>

#include "platform/dialog.h"
#include "platform/dialog_controls.h"
#include "platform/widget_window.h"
#include "platform/window.h"

namespace {

// Up and Down step by this much. Both grids, of 48 and 16 swatches, are whole multiples of it, so
// a vertical move that wraps stays in its column.
constexpr int kGridColumns = 8;

class SwatchWidget : public QAbstractButton {
public:
    SwatchWidget(HWND self, QWidget* parent) : QAbstractButton(parent), self_(self)
    {
        // Without this, setChecked() would have no effect and BM_SETCHECK could not mark the
        // swatch.
        setCheckable(true);
        // Qt must not uncheck sibling swatches by itself; the checked state changes through
        // BM_SETCHECK.
        setAutoExclusive(false);
        // Qt emits clicked for a mouse click and for click(), but not for setChecked(), so
        // answering BN_CLICKED with BM_SETCHECK does not post another notification.
        connect(this, &QAbstractButton::clicked, this, [this] { PostNotification(self_, BN_CLICKED); });
    }

    COLORREF colour = RGB(255, 255, 255);

protected:
    void nextCheckState() override {}   // the dialog checks the swatch it selects

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect all = rect();
        painter.fillRect(all, palette().window());
        const QRect inner = all.adjusted(3, 3, -3, -3);
        painter.fillRect(inner, QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
        painter.setPen(QPen(Qt::black, isChecked() ? 2 : 1));
        // A one-pixel pen draws a rectangle one pixel wider and higher than its size, hence the -1
        // that keeps the plain frame inside the colour. The two-pixel frame starts one pixel
        // further out, within the margin of three.
        painter.drawRect(isChecked() ? inner.adjusted(-1, -1, 0, 0) : inner.adjusted(0, 0, -1, -1));
        if (hasFocus()) {
            painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
            painter.drawRect(all.adjusted(0, 0, -1, -1));
        }
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        int step = 0;
        switch (event->key()) {
        case Qt::Key_Left: step = -1; break;
        case Qt::Key_Right: step = 1; break;
        case Qt::Key_Up: step = -kGridColumns; break;
        case Qt::Key_Down: step = kGridColumns; break;
        default: QAbstractButton::keyPressEvent(event); return;
        }
        event->accept();
        const int id = GetDlgCtrlID(self_);
        // The control's id tells which grid it is in, so the basic ids have to lie below the
        // custom ones and each grid's ids have to be consecutive.
        const int first = id >= kCustomColorFirstId ? kCustomColorFirstId : kBasicColorFirstId;
        const int count = id >= kCustomColorFirstId ? 16 : 48;
        // Adding count before the second % keeps the index from going negative. Left from index 0
        // of 48 gives -1, then 47, the last swatch; Down from 45 gives 53, then 5, the top of the
        // same column.
        const int next = first + ((id - first + step) % count + count) % count;
        HWND neighbour = GetDlgItem(GetParent(self_), next);
        if (auto* swatch = dynamic_cast<SwatchWidget*>(WindowWidget(neighbour))) {
            swatch->setFocus(Qt::TabFocusReason);
            // The click runs the neighbour's own handler, so the notification comes from the
            // swatch moved to, not from this one.
            swatch->click();
        }
    }

private:
    HWND self_;
};

}  // namespace

void SetSwatchColour(HWND swatch, COLORREF colour)
{
    if (auto* widget = dynamic_cast<SwatchWidget*>(WindowWidget(swatch))) {
        // Only the three colour bytes are kept; flag bits in the top byte are dropped.
        widget->colour = colour & 0x00FFFFFF;
        widget->update();
    }
}

QWidget* CreateSwatchWidget(HWND self, QWidget* parent, DWORD style, const char*)
{
    auto* swatch = new SwatchWidget(self, parent);
    swatch->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    return KeepStyle(swatch, style);
}

LRESULT SwatchControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null when the window's widget is not a swatch; the check messages then answer unchecked or
    // change nothing.
    auto* swatch = dynamic_cast<SwatchWidget*>(WindowWidget(window));
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_BUTTON;   // the arrows move in the grid
    case BM_GETCHECK:
        return swatch && swatch->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
        if (swatch) {
            swatch->setChecked(wParam != BST_UNCHECKED);
            swatch->update();
        }
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}
