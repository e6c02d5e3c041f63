// Input synthesis for tests: QTest events on the widget under the pointer, so they take the same
// route (event translation, posting) as a user's; queue pumping and pixel reading.
#include "platform/testing_input.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include "platform/gdi_devices.h"
#include "platform/input_mapping.h"
#include "platform/window.h"
#include "platform/window_cursor.h"
#include "platform/window_menu.h"
#include "platform/window_object.h"
#include "platform/window_surface.h"

namespace {

// Null for an unknown handle or a window without a client widget. The pointer and key functions
// take that as nothing to do and return silently.
QWidget* ClientWidget(HWND window)
{
    WindowObject* w = FindWindowObject(window);
    return w ? w->client : nullptr;
}

Qt::KeyboardModifiers QtModifiers(unsigned modifiers)
{
    Qt::KeyboardModifiers result;
    if (modifiers & ShiftKey)
        result |= Qt::ShiftModifier;
    if (modifiers & ControlKey)
        result |= Qt::ControlModifier;
    if (modifiers & AltKey)
        result |= Qt::AltModifier;
    return result;
}

Qt::MouseButton QtButton(PointerButton button)
{
    // Left shares the final return, so a value outside the enumeration also counts as the left
    // button.
    switch (button) {
    case PointerButton::Right: return Qt::RightButton;
    case PointerButton::Middle: return Qt::MiddleButton;
    case PointerButton::Left: break;
    }
    return Qt::LeftButton;
}

// The characters a key types on the usual layout, as Qt would report them.
QString TypedText(WORD virtualKey, unsigned modifiers)
{
    const bool shift = modifiers & ShiftKey;
    // Virtual keys of letters are the capitals, so without Shift 'Q' becomes 'Q' - 'A' + 'a',
    // which is 'q'. Control and Alt do not alter the text.
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return QChar(shift ? virtualKey : virtualKey - 'A' + 'a');
    // A digit with Shift held falls through to the switch and yields an empty text.
    if (virtualKey >= '0' && virtualKey <= '9' && !shift)
        return QChar(virtualKey);
    switch (virtualKey) {
    case VK_RETURN: return QStringLiteral("\r");
    case VK_ESCAPE: return QChar(0x1B);
    case VK_BACK: return QChar(0x08);
    case VK_TAB: return QStringLiteral("\t");
    case VK_SPACE: return QStringLiteral(" ");
    default: return QString();
    }
}

// The widget that takes pointer input at a client point, as Qt routes it: the topmost child
// there that takes pointer input, else the client widget; with the point in its coordinates.
struct PointerTarget {
    QWidget* widget = nullptr;
    QPoint local;
};

PointerTarget TargetAt(HWND window, POINT at)
{
    QWidget* client = ClientWidget(window);
    if (!client)
        return {};
    const QPoint local(at.x, at.y);
    // childAt() finds the innermost widget at the point, which may be nested several levels deep;
    // mapFrom() below accepts any such descendant. For a child placed at (10, 20), client point
    // (15, 30) becomes (5, 10).
    QWidget* child = client->childAt(local);
    if (!child)
        return {client, local};
    return {child, child->mapFrom(client, local)};
}

}  // namespace

void UserMovesPointer(HWND window, POINT at)
{
    const PointerTarget target = TargetAt(window, at);
    if (!target.widget)
        return;
    // The widget under the pointer hears of the move, and the pointer itself moves there
    // (GetCursorPos reads it); the window system's echo of that move comes at once and is no
    // second move.
    const QPoint global = target.widget->mapToGlobal(target.local);
    // A plain move: no button caused it and none is held. UserDrags builds its own moves, which
    // carry the held button.
    QMouseEvent move(QEvent::MouseMove, target.local, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target.widget, &move);
    QCursor::setPos(global);
    // Delivers the echo here, so that it cannot turn up in the middle of the test's next step.
    QCoreApplication::processEvents();
}

void UserMovesPointerAway(POINT screen)
{
    QCursor::setPos(screen.x, screen.y);
    QCoreApplication::processEvents();
}

void UserClicks(HWND window, POINT at, PointerButton button, unsigned modifiers)
{
    const PointerTarget target = TargetAt(window, at);
    if (target.widget)
        QTest::mouseClick(target.widget, QtButton(button), QtModifiers(modifiers), target.local);
}

void UserTurnsWheel(HWND window, POINT at, int notches)
{
    const PointerTarget target = TargetAt(window, at);
    if (!target.widget)
        return;
    const QPoint global = target.widget->mapToGlobal(target.local);
    // Qt counts a wheel turn in eighths of a degree, 120 to a notch, so two notches away from the
    // user give 240. The pixel delta stays empty, as for a wheel that reports only notches.
    QWheelEvent wheel(QPointF(target.local), QPointF(global), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target.widget, &wheel);
    QCoreApplication::processEvents();
}

void UserDrags(HWND window, POINT from, POINT to, PointerButton button)
{
    const PointerTarget start = TargetAt(window, from);
    if (!start.widget)
        return;
    // Each event of the drag goes to the widget that took the press, even when the pointer leaves
    // it, as Qt's own mouse grab does.
    QWidget* widget = start.widget;
    const Qt::MouseButton qtButton = QtButton(button);
    const auto send = [&](QEvent::Type type, QPoint local, Qt::MouseButtons held) {
        const QPoint global = widget->mapToGlobal(local);
        // Qt separates the button that caused an event from those held after it: a move has no
        // causing button but names the held one, and the release names its button with none held.
        QMouseEvent event(type, local, global, type == QEvent::MouseMove ? Qt::NoButton : qtButton,
                          held, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
        QCursor::setPos(global);
        QCoreApplication::processEvents();
    };
    send(QEvent::MouseButtonPress, start.local, qtButton);
    constexpr int kSteps = 4;
    QPoint local = start.local;
    for (int i = 1; i <= kSteps; ++i) {
        // Multiplying before dividing makes the last step land exactly on the target: a distance
        // of 10 gives 2, 5, 7 and 10. The distance is measured in client pixels but holds for the
        // child too, since its coordinates are only shifted.
        local = start.local + QPoint((to.x - from.x) * i / kSteps, (to.y - from.y) * i / kSteps);
        send(QEvent::MouseMove, local, qtButton);
    }
    // After the loop, local is the end point, so the release comes where the last move went.
    send(QEvent::MouseButtonRelease, local, Qt::NoButton);
}

void UserPressesKey(HWND window, WORD virtualKey, unsigned modifiers)
{
    QWidget* client = ClientWidget(window);
    const int key = QtKeyOf(virtualKey);
    // QtKeyOf answers 0 for a virtual key it has no Qt key for; nothing is sent then.
    if (!client || key == 0)
        return;
    QTest::sendKeyEvent(QTest::Click, client, static_cast<Qt::Key>(key),
                        TypedText(virtualKey, modifiers), QtModifiers(modifiers));
}

void UserPressesKeyOnFocus(WORD virtualKey, unsigned modifiers)
{
    // The target can still be null when no window of the program is active; the key is then
    // dropped.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    const int key = QtKeyOf(virtualKey);
    if (!target || key == 0)
        return;
    QTest::sendKeyEvent(QTest::Click, target, static_cast<Qt::Key>(key),
                        TypedText(virtualKey, modifiers), QtModifiers(modifiers));
}

void UserPressesKeyTyping(HWND window, WORD virtualKey, const std::string& text)
{
    QWidget* client = ClientWidget(window);
    const int key = QtKeyOf(virtualKey);
    if (!client || key == 0)
        return;
    // The given text replaces what TypedText would work out, and no modifier is reported, so the
    // receiver sees only the key and its finished character.
    QTest::sendKeyEvent(QTest::Click, client, static_cast<Qt::Key>(key), QString::fromStdString(text),
                        Qt::NoModifier);
}

void UserResizes(HWND window, int width, int height)
{
    if (QWidget* widget = WindowWidget(window))
        widget->resize(width, height);
}

void UserMinimizes(HWND window)
{
    if (QWidget* widget = WindowWidget(window))
        widget->showMinimized();
}

void UserRestores(HWND window)
{
    if (QWidget* widget = WindowWidget(window))
        widget->showNormal();
}

void UserCloses(HWND window)
{
    // close() sends a close event that the window may refuse, so the window can still be open
    // afterwards.
    if (QWidget* widget = WindowWidget(window))
        widget->close();
}

bool UserChoosesMenuItem(HWND window, WORD command)
{
    QMenu* popup = nullptr;
    // Looks up the action and the pop-up that holds it; both are needed, since the pop-up has to
    // open before the item is chosen.
    QAction* action = CommandAction(GetMenu(window), command, &popup);
    if (!action || !popup)
        return false;
    popup->popup(QPoint(0, 0));   // the user opens the pop-up: WM_INITMENU comes now
    // Read only now, because the program may grey or enable the item while it handles WM_INITMENU.
    const bool enabled = action->isEnabled();
    if (enabled)
        action->activate(QAction::Trigger);
    popup->hide();
    return enabled;
}

int PumpMessages(int limit)
{
    int dispatched = 0;
    MSG msg;
    // The limit is tested first, so a message beyond it stays in the queue. PeekMessage returns at
    // once when there is nothing to take, which ends the loop.
    while (dispatched < limit && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // PM_REMOVE has already taken WM_QUIT off the queue, so it is posted again with the
            // same exit code for whoever pumps next. It is not counted as dispatched.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
        ++dispatched;
    }
    return dispatched;
}

WindowPixels ReadWindowPixels(HWND window)
{
    WindowPixels result;
    const QImage* surface = WindowSurface(window);
    if (!surface)
        return result;
    // Painting still open on the surface is ended before its pixels are read.
    EndWindowSurfacePainting(window);
    result.width = surface->width();
    result.height = surface->height();
    result.pixels.reserve(static_cast<std::size_t>(result.width * result.height));
    for (int y = 0; y < result.height; ++y)
        for (int x = 0; x < result.width; ++x) {
            // QRgb holds red in the high colour byte and COLORREF in the low one, so the channels
            // are repacked and alpha is dropped. The row-by-row order is what WindowPixels::At
            // relies on.
            const QRgb pixel = surface->pixel(x, y);
            result.pixels.push_back(RGB(qRed(pixel), qGreen(pixel), qBlue(pixel)));
        }
    return result;
}

void SetWindowPixel(HWND window, int x, int y, COLORREF colour)
{
    QImage* surface = WindowSurface(window);
    // A point outside the surface, or a window without one, is ignored.
    if (surface && surface->rect().contains(x, y)) {
        EndWindowSurfacePainting(window);
        surface->setPixel(x, y, qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
        // Writing to the image goes past the drawing calls, so the window has to be told of the
        // change.
        WindowSurfaceChanged(window);
    }
}

HCURSOR CursorShownIn(HWND window)
{
    return ShownCursor(window);
}

std::vector<std::string> CursorPicture(HCURSOR cursor)
{
    const QCursor* shape = CursorShape(cursor);
    // A cursor with one of Qt's standard shapes has no bitmap and gives an empty picture, as an
    // unknown cursor does.
    if (shape == nullptr || shape->bitmap().isNull())
        return {};
    const QImage bits = shape->bitmap().toImage().convertToFormat(QImage::Format_Mono);
    const QImage mask = shape->mask().toImage().convertToFormat(QImage::Format_Mono);
    std::vector<std::string> rows;
    for (int y = 0; y < bits.height(); ++y) {
        // The mask decides first: where it is 0 the screen shows, whatever the bitmap holds. Mask
        // bits 0, 1, 1 over bitmap bits 1, 1, 0 give ".#o".
        std::string row;
        for (int x = 0; x < bits.width(); ++x)
            row += mask.pixelIndex(x, y) == 0 ? '.' : bits.pixelIndex(x, y) ? '#' : 'o';
        rows.push_back(row);
    }
    return rows;
}

std::string WindowTitle(HWND window)
{
    QWidget* widget = WindowWidget(window);
    return widget ? widget->windowTitle().toStdString() : std::string();
}

void LetTimePass(int milliseconds)
{
    QTest::qWait(milliseconds);
}
