// Inside the window family: the one-pixel black frame of a painted child window with WS_BORDER,
// its client area inside it, as a bordered window's client area lies within its frame.
#pragma once

#include <QWidget>

class BorderWidget : public QWidget {
public:
    explicit BorderWidget(QWidget* parent) : QWidget(parent) {}
    void SetClient(QWidget* client);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* client_ = nullptr;
};
