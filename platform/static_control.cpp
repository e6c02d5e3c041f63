// The STATIC class: text (left, centred, right), icons, and frames and rectangles; a frame or
// rectangle is a surface the program may also draw into through GetDC.
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "platform/dialog.h"
#include "platform/dialog_controls.h"
#include "platform/icon_image.h"
#include "platform/program.h"
#include "platform/widget_window.h"
#include "platform/window.h"
#include "platform/window_surface.h"

namespace {

struct Shape {
    DWORD type;
    QColor colour;
    bool filled;
};

const Shape kShapes[] = {
    {SS_BLACKRECT,  Qt::black,             true},
    {SS_GRAYRECT,   QColor(128, 128, 128), true},
    {SS_WHITERECT,  Qt::white,             true},
    {SS_BLACKFRAME, Qt::black,             false},
    {SS_GRAYFRAME,  QColor(128, 128, 128), false},
    {SS_WHITEFRAME, Qt::white,             false},
};

const Shape* ShapeOf(DWORD style)
{
    for (const Shape& shape : kShapes)
        if (shape.type == (style & SS_TYPEMASK))
            return &shape;
    return nullptr;
}

// The frame is painted by the control itself, over whatever the program drew inside.
void PaintShape(HWND window, const Shape& shape)
{
    QImage* surface = WindowSurface(window);
    if (surface == nullptr || surface->isNull())
        return;
    QPainter painter(surface);
    const int right = surface->width() - 1, bottom = surface->height() - 1;
    if (shape.filled) {
        painter.fillRect(surface->rect(), shape.colour);
    } else {
        // Four strips, so no corner is touched twice.
        painter.fillRect(0, 0, right + 1, 1, shape.colour);
        painter.fillRect(0, bottom, right + 1, 1, shape.colour);
        painter.fillRect(0, 1, 1, bottom - 1, shape.colour);
        painter.fillRect(right, 1, 1, bottom - 1, shape.colour);
    }
    painter.end();
    WindowSurfaceChanged(window);
}

}  // namespace

QWidget* CreateStaticWidget(HWND self, QWidget* parent, DWORD style, const char* text)
{
    // A static control takes no pointer input: clicks and moves over it reach the window under
    // it, as they reach a frame over its panes.
    if (ShapeOf(style)) {
        QWidget* frame = KeepStyle(CreateSurfaceWidget(self, parent), style);
        frame->setAttribute(Qt::WA_TransparentForMouseEvents);
        return frame;
    }
    auto* label = new QLabel(parent);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setFocusPolicy(Qt::NoFocus);
    label->setTextFormat(Qt::PlainText);   // a text like "<b>" or "<br>" is shown as it is
    KeepStyle(label, style);
    if ((style & SS_TYPEMASK) == SS_ICON) {
        // The text names the icon resource; the control shows its picture.
        // The program's own icons first, then the system's.
        const char* name = text ? text : "";
        HICON icon = LoadIcon(ProgramInstance(), name);
        if (!icon)
            icon = LoadIcon(nullptr, name);
        if (const QImage* picture = IconImage(icon))
            label->setPixmap(QPixmap::fromImage(*picture));
        label->setProperty(kWindowTextProperty, QString::fromLatin1(text ? text : ""));
        return label;
    }
    label->setProperty(kNoPrefixProperty, (style & SS_NOPREFIX) != 0);
    switch (style & SS_TYPEMASK) {
    case SS_CENTER: label->setAlignment(Qt::AlignHCenter | Qt::AlignTop); break;
    case SS_RIGHT: label->setAlignment(Qt::AlignRight | Qt::AlignTop); break;
    default: label->setAlignment(Qt::AlignLeft | Qt::AlignTop); break;
    }
    label->setWordWrap((style & SS_TYPEMASK) <= SS_RIGHT);
    ShowControlText(label, QString::fromLatin1(text ? text : ""));
    return label;
}

LRESULT StaticControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (HandleTextMessage(window, message, wParam, lParam, result))
        return result;
    if (message == WM_GETDLGCODE)
        return DLGC_STATIC;
    if (message == WM_PAINT) {
        DefWindowProc(window, message, wParam, lParam);
        if (const Shape* shape = ShapeOf(ControlStyle(window)))
            PaintShape(window, *shape);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}
