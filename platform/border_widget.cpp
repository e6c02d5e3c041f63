// The frame of a bordered painted child window.
#include "platform/border_widget.h"

#include <algorithm>

#include <QPainter>

namespace {

constexpr int kBorder = 1;

}  // namespace

void BorderWidget::SetClient(QWidget* client)
{
    client_ = client;
    // Called directly with a null event, which the handler never reads, so a client set after the
    // frame got its size is fitted at once.
    resizeEvent(nullptr);
}

void BorderWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const int w = width(), h = height();
    painter.drawRect(0, 0, w, kBorder);
    painter.drawRect(0, h - kBorder, w, kBorder);
    painter.drawRect(0, 0, kBorder, h);
    painter.drawRect(w - kBorder, 0, kBorder, h);
}

void BorderWidget::resizeEvent(QResizeEvent*)
{
    // A 100 by 50 frame gives a 98 by 48 client at (1, 1); below two pixels the size stops at 0.
    if (client_)
        client_->setGeometry(kBorder, kBorder, std::max(0, width() - 2 * kBorder),
                             std::max(0, height() - 2 * kBorder));
}
