// Input held back while earlier input waits in the queue, and handed on in its order when the
// program is ready for it: keys to the focus of that moment, pointer input to the widget it came
// to.
#include "platform/held_input.h"

#include <deque>
#include <memory>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/widget_window.h"
#include "platform/window.h"
#include "platform/window_object.h"

namespace {

bool IsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

bool IsKey(QEvent::Type type) { return type == QEvent::KeyPress || type == QEvent::KeyRelease; }

// What tells one input event from another: Qt hands an event the first widget did not take on
// to its parents (pointer events as new copies), and those are not new input.
struct InputSignature {
    QEvent::Type type = QEvent::None;
    quint64 timestamp = 0;
    int key = 0;
    QPointF where;

    explicit InputSignature(const QInputEvent& event)
        : type(event.type()), timestamp(event.timestamp())
    {
        if (IsKey(type))
            key = static_cast<const QKeyEvent&>(event).key();
        else
            where = static_cast<const QSinglePointEvent&>(event).globalPosition();
    }
    InputSignature() = default;
    bool operator==(const InputSignature&) const = default;
};

struct HeldEvent {
    QPointer<QWidget> receiver;
    std::unique_ptr<QInputEvent> event;
};

struct HeldInput {
    std::deque<HeldEvent> events;
    InputSignature passing;   // the input being delivered now, at its first widget or a parent
    QElapsedTimer waitingForFocus;
    QPointer<QWidget> notWaitedFor;   // the window whose activation was waited for in vain
};

HeldInput& Held()
{
    static HeldInput held;
    return held;
}

// Only the window system's input for our windows' widgets; what is handed on is sent, not
// spontaneous, and Qt's own windows (menus, the file dialogs) keep their input as it comes.
class InputHolder : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!IsInput(event->type()) || !event->spontaneous() || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        const auto& input = static_cast<const QInputEvent&>(*event);
        HeldInput& held = Held();
        const InputSignature signature(input);
        if ((signature == held.passing && held.events.empty()) || !WindowOfWidget(widget))
            return false;
        if (held.events.empty() && !InputMessageQueued()) {
            held.passing = signature;
            return false;
        }
        held.events.push_back({widget, std::unique_ptr<QInputEvent>(input.clone())});
        return true;
    }
};

// Keys go to the window that has the focus when they are handed on: a box that an earlier key
// opened has it as soon as it is made.
QWidget* KeyTarget(const HeldEvent& held)
{
    // An open pop-up (a completer's list) takes the keys, as Qt gives them to it; a box of Qt's
    // own (a file dialog) is no window of ours, and its focus widget takes them.
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && !WindowOfWidget(modal))
        return modal->focusWidget() ? modal->focusWidget() : modal;
    if (const WindowObject* focus = FindWindowObject(GetFocus())) {
        QWidget* widget = focus->client ? focus->client : focus->widget;
        // Within that window, the widget Qt gives the focus to (a combo box's edit, say).
        QWidget* inner = widget ? widget->window()->focusWidget() : nullptr;
        return inner && (inner == widget || widget->isAncestorOf(inner)) ? inner : widget;
    }
    return held.receiver.data();
}

// Keys wait while that window is disabled, or while it is another window than the one they came
// to and not yet the active one (a box an earlier key is opening), so that its keyboard interface
// sees them as it sees typed keys. A window system that never activates it is not waited for
// long, and only once; then the keys go where they would go.
constexpr int kFocusWaitMilliseconds = 250;

// Whether the widget takes keys: a window of ours that is disabled does not; a widget of Qt's own
// box (which is no window of ours but lies in one) goes by Qt's state alone.
bool TakesKeys(const QWidget& target)
{
    const HWND window = WindowOfWidget(&target);
    const QWidget* own = WindowWidget(window);
    return target.isEnabled() && (!own || own->window() != target.window() || IsWindowEnabled(window));
}

bool FocusSettled(const HeldEvent& next, const QWidget* target)
{
    HeldInput& held = Held();
    const bool moved = !next.receiver || !target || next.receiver->window() != target->window();
    const bool active = target && (QApplication::activeWindow() == target->window() ||
                                   held.notWaitedFor == target->window());
    if (target && TakesKeys(*target) && (!moved || active)) {
        held.waitingForFocus.invalidate();
        return true;
    }
    if (!held.waitingForFocus.isValid()) {
        held.waitingForFocus.start();
        // Wakes a wait for messages when the time is up.
        QTimer::singleShot(kFocusWaitMilliseconds + 1, [] {});
        return false;
    }
    if (held.waitingForFocus.elapsed() <= kFocusWaitMilliseconds)
        return false;
    held.waitingForFocus.invalidate();
    held.notWaitedFor = target ? target->window() : nullptr;
    return true;
}

// A pointer event goes to the widget it came to, if that is still there (a disabled window's
// widget drops it, as a click on a disabled window is lost).
QWidget* PointerTarget(const HeldEvent& held)
{
    QWidget* receiver = held.receiver.data();
    return receiver && receiver->isVisible() ? receiver : nullptr;
}

}  // namespace

void ReleaseHeldInput()
{
    static InputHolder* holder = nullptr;
    if (!holder && qApp) {
        holder = new InputHolder;
        qApp->installEventFilter(holder);
    }
    HeldInput& held = Held();
    while (!held.events.empty() && !InputMessageQueued()) {
        const bool key = IsKey(held.events.front().event->type());
        QWidget* target = key ? KeyTarget(held.events.front()) : PointerTarget(held.events.front());
        if (key && !FocusSettled(held.events.front(), target))
            return;
        const HeldEvent next = std::move(held.events.front());
        held.events.pop_front();
        if (target)
            QCoreApplication::sendEvent(target, next.event.get());
    }
}
