// Timers: a QTimer per (window, id) that posts WM_TIMER unless one is still waiting in the queue.
#include <algorithm>
#include <memory>
#include <vector>

#include <QTimer>

#include "platform/window.h"
#include "platform/window_object.h"
#include "platform/window_timer.h"

namespace {

// Each record is held through a unique_ptr, so its address stays the same while the vector grows;
// the timeout handler below relies on that because it captures the raw pointer.
struct Timer {
    HWND window = nullptr;
    UINT id = 0;
    TIMERPROC proc = nullptr;
    // True from the moment a timeout posts WM_TIMER until NoteTimerMessageTaken sees that message;
    // timeouts in between post nothing, so a slow program finds one message rather than a backlog.
    bool queued = false;
    std::unique_ptr<QTimer> clock;
};

std::vector<std::unique_ptr<Timer>>& Timers()
{
    // Never destroyed: a QTimer must not outlive the application, which goes first.
    static auto* timers = new std::vector<std::unique_ptr<Timer>>;
    return *timers;
}

Timer* FindTimer(HWND window, UINT id)
{
    for (auto& timer : Timers())
        if (timer->window == window && timer->id == id)
            return timer.get();
    return nullptr;
}

// Timers without a window get ids of their own, as the caller's id is ignored for them.
UINT FreshThreadTimerId()
{
    static UINT next = 0;
    // The 16-bit counter wraps from 65535 to 0, and 0 is SetTimer's failure answer, so it is
    // skipped along with ids still in use.
    do
        next = static_cast<UINT>(next + 1);
    while (next == 0 || FindTimer(nullptr, next));
    return next;
}

void Remove(Timer* timer)
{
    // The waiting message goes first, while the record can still supply its window and id; the
    // erase destroys the record and its QTimer, so the caller's pointer dangles afterwards.
    RemoveQueuedMessage(timer->window, WM_TIMER, timer->id);
    std::erase_if(Timers(), [timer](const auto& t) { return t.get() == timer; });
}

}  // namespace

UINT SetTimer(HWND window, UINT timerId, UINT elapseMs, TIMERPROC proc)
{
    if (window && !FindWindowObject(window))
        return 0;
    if (!window)
        timerId = FreshThreadTimerId();
    Timer* timer = FindTimer(window, timerId);
    if (!timer) {
        auto created = std::make_unique<Timer>();
        created->window = window;
        created->id = timerId;
        created->clock = std::make_unique<QTimer>();
        timer = created.get();
        Timers().push_back(std::move(created));
        // Connected only when the record is created: setting the same window and id again reuses
        // it, and a second connection would run the handler twice per period.
        QObject::connect(timer->clock.get(), &QTimer::timeout, [timer] {
            if (timer->queued)
                return;
            timer->queued = true;
            PostMessage(timer->window, WM_TIMER, timer->id, 0);
        });
    }
    timer->proc = proc;
    // Starting a running QTimer restarts it, so a repeated SetTimer replaces the period as well as
    // the procedure.
    timer->clock->start(static_cast<int>(elapseMs));
    return timerId;
}

BOOL KillTimer(HWND window, UINT timerId)
{
    Timer* timer = FindTimer(window, timerId);
    if (!timer)
        return FALSE;
    Remove(timer);
    return TRUE;
}

void KillWindowTimers(HWND window)
{
    while (!Timers().empty()) {
        auto found = std::find_if(Timers().begin(), Timers().end(),
                                  [window](const auto& t) { return t->window == window; });
        if (found == Timers().end())
            return;
        // Erasing invalidates iterators into the vector, so the search starts afresh after each
        // removal.
        Remove(found->get());
    }
}

void NoteTimerMessageTaken(const MSG& msg)
{
    if (msg.message != WM_TIMER)
        return;
    if (Timer* timer = FindTimer(msg.hwnd, msg.wParam))
        timer->queued = false;
}

bool DispatchTimerProc(const MSG& msg)
{
    Timer* timer = FindTimer(msg.hwnd, msg.wParam);
    if (!timer || !timer->proc)
        return false;
    // The procedure may kill its own timer, which destroys the record, so nothing reads it after
    // this call.
    timer->proc(msg.hwnd, WM_TIMER, timer->id, MessageTime());
    return true;
}
