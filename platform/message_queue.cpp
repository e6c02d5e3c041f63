// The posted-message queue: PostMessage, the quit flag, GetMessage and PeekMessage with their
// filters, TranslateMessage and DispatchMessage.
#include <algorithm>
#include <deque>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>

#include "platform/held_input.h"
#include "platform/input_mapping.h"
#include "platform/other_task.h"
#include "platform/window.h"
#include "platform/window_object.h"
#include "platform/window_timer.h"

namespace {

struct MessageQueue {
    std::deque<MSG> posted;
    bool quitPending = false;
    int quitCode = 0;
    unsigned takenSinceQtRan = 0;
};

MessageQueue& Queue()
{
    static MessageQueue queue;
    return queue;
}

// Qt input and timers get a turn at least this often while the queue never runs dry.
constexpr unsigned kTakesBetweenQtTurns = 32;

bool InRange(UINT message, UINT filterMin, UINT filterMax)
{
    return (filterMin == 0 && filterMax == 0) || (message >= filterMin && message <= filterMax);
}

bool Matches(const MSG& msg, HWND window, UINT filterMin, UINT filterMax)
{
    return InRange(msg.message, filterMin, filterMax) &&
           (!window || IsSelfOrDescendant(msg.hwnd, window));
}

void Taken(const MSG& msg)
{
    NoteTimerMessageTaken(msg);
    NoteKeyMessageTaken(msg.message, msg.wParam, msg.lParam);
}

// Posted messages first, then a pending quit, then WM_PAINT for an invalid window (which stays
// until the window is validated).
bool FindMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax, bool remove)
{
    MessageQueue& queue = Queue();
    for (auto it = queue.posted.begin(); it != queue.posted.end(); ++it) {
        if (!Matches(*it, window, filterMin, filterMax))
            continue;
        *msg = *it;
        if (remove) {
            queue.posted.erase(it);
            Taken(*msg);
        }
        return true;
    }
    if (queue.quitPending && InRange(WM_QUIT, filterMin, filterMax)) {
        *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0, MessageTime(),
                   PointerPosition()};
        if (remove)
            queue.quitPending = false;
        return true;
    }
    if (InRange(WM_PAINT, filterMin, filterMax)) {
        if (HWND dirty = FirstWindowToPaint(window)) {
            *msg = MSG{dirty, WM_PAINT, 0, 0, MessageTime(), PointerPosition()};
            return true;
        }
    }
    return false;
}

// Lets the tasks of the system run: their posted messages are handled before the caller's are
// looked at. Not re-entered: a task's handler that waits for messages waits for the program's.
// Set once a window of another task exists; a program without one never looks.
bool otherTasksExist = false;

void RunOtherTasks()
{
    static bool running = false;
    if (running || !otherTasksExist)
        return;
    running = true;
    MessageQueue& queue = Queue();
    for (auto it = queue.posted.begin(); it != queue.posted.end();) {
        WindowObject* target = FindWindowObject(it->hwnd);
        if (!target || !target->otherTask) {
            ++it;
            continue;
        }
        const MSG msg = *it;
        queue.posted.erase(it);
        Taken(msg);
        DispatchMessage(&msg);
        it = queue.posted.begin();   // the handler may have posted or removed messages
    }
    running = false;
}

void LetQtRun(QEventLoop::ProcessEventsFlags flags)
{
    Queue().takenSinceQtRan = 0;
    QCoreApplication::processEvents(flags);
    // Without a running event loop, deferred deletions would wait forever.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Called at every take, so that a queue that never runs dry does not starve Qt.
void LetQtRunNowAndThen()
{
    if (++Queue().takenSinceQtRan >= kTakesBetweenQtTurns)
        LetQtRun(QEventLoop::AllEvents);
}

}  // namespace

DWORD MessageTime()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return static_cast<DWORD>(clock.elapsed());
}

void MarkAsOtherTask(HWND window)
{
    if (WindowObject* w = FindWindowObject(window)) {
        w->otherTask = true;
        otherTasksExist = true;
    }
}

bool InputMessageQueued()
{
    // A menu's command (no control in the long parameter) is input too: what was typed after
    // it is for what the command opens.
    const auto isInput = [](const MSG& msg) {
        return (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) ||
               (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
               (msg.message == WM_COMMAND && msg.lParam == 0);
    };
    return std::any_of(Queue().posted.begin(), Queue().posted.end(), isInput);
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (window == HWND_BROADCAST) {
        for (HWND each : TopLevelWindows())
            PostMessage(each, message, wParam, lParam);
        return TRUE;
    }
    if (window && !FindWindowObject(window))
        return FALSE;
    Queue().posted.push_back(MSG{window, message, wParam, lParam, MessageTime(), PointerPosition()});
    return TRUE;
}

void PostQuitMessage(int exitCode)
{
    Queue().quitPending = true;
    Queue().quitCode = exitCode;
}

void RemoveQueuedMessages(HWND window)
{
    std::erase_if(Queue().posted, [window](const MSG& msg) { return msg.hwnd == window; });
}

void RemoveQueuedMessage(HWND window, UINT message, WPARAM wParam)
{
    std::erase_if(Queue().posted, [&](const MSG& msg) {
        return msg.hwnd == window && msg.message == message && msg.wParam == wParam;
    });
}

BOOL GetMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax)
{
    if (!msg || (window && !FindWindowObject(window)))
        return -1;
    LetQtRunNowAndThen();
    RunOtherTasks();
    ReleaseHeldInput();
    while (!FindMessage(msg, window, filterMin, filterMax, true)) {
        LetQtRun(QEventLoop::WaitForMoreEvents);
        RunOtherTasks();
        ReleaseHeldInput();
        if (window && !FindWindowObject(window))
            return -1;
    }
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    if (!msg || (window && !FindWindowObject(window)))
        return FALSE;
    const bool remove = (removeFlags & PM_REMOVE) != 0;
    LetQtRunNowAndThen();
    RunOtherTasks();
    ReleaseHeldInput();
    if (FindMessage(msg, window, filterMin, filterMax, remove))
        return TRUE;
    LetQtRun(QEventLoop::AllEvents);
    RunOtherTasks();
    ReleaseHeldInput();
    return FindMessage(msg, window, filterMin, filterMax, remove) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* msg)
{
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    const std::u16string text = KeyMessageText(msg->wParam, msg->lParam);
    const UINT charMessage = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    // Characters are Latin-1 bytes; one the character set lacks types nothing.
    bool typed = false;
    for (char16_t unit : text)
        if (unit <= 0xFF) {
            PostMessage(msg->hwnd, charMessage, static_cast<WPARAM>(unit), msg->lParam);
            typed = true;
        }
    return typed ? TRUE : FALSE;
}

LRESULT DispatchMessage(const MSG* msg)
{
    if (!msg)
        return 0;
    if (msg->message == WM_TIMER && DispatchTimerProc(*msg))
        return 0;
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}
