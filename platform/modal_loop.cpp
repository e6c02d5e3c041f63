// The nested loop of modals: our queue keeps being dispatched while a modal is up, so posted
// messages and repaints of the windows behind it go on.
#include "platform/modal_loop.h"

#include <QCoreApplication>
#include <QWidget>

#include "platform/dialog.h"
#include "platform/widget_window.h"
#include "platform/window.h"
#include "platform/window_object.h"

namespace {
ModalObserver* observer = nullptr;
}

void SetModalObserver(ModalObserver* newObserver)
{
    observer = newObserver;
}

ModalOwner DisableOwnerForModal(HWND owner)
{
    ModalOwner saved{owner, owner && IsWindowEnabled(owner), GetFocus()};
    if (saved.wasEnabled)
        EnableWindow(owner, FALSE);
    return saved;
}

void ReturnToOwner(const ModalOwner& saved)
{
    const bool hasOwner = saved.owner && IsWindow(saved.owner);
    const bool hadFocus = saved.focus && IsWindow(saved.focus);
    // Without an owner the keyboard goes back to where it was (a modeless box, say).
    if (!hasOwner && !hadFocus)
        return;
    if (hasOwner && saved.wasEnabled)
        EnableWindow(saved.owner, TRUE);
    if (QWidget* widget = WindowWidget(hasOwner ? saved.owner : saved.focus)) {
        widget->window()->activateWindow();
        widget->window()->raise();
    }
    HWND target = hadFocus ? saved.focus : saved.owner;
    SetFocus(target);
    // SetFocus does nothing when the focus window never changed, but Qt's focus moved with the
    // modal: put it back on the window's widget.
    if (const WindowObject* window = FindWindowObject(target); window && window->client)
        window->client->setFocus(Qt::OtherFocusReason);
}

void FinishModal(ModalRun& run)
{
    run.finished = true;
    PostMessage(nullptr, WM_NULL, 0, 0);
}

bool RunModalLoop(ModalRun& run, const ModalDescription& modal)
{
    modal.widget->setWindowModality(Qt::ApplicationModal);
    modal.widget->show();
    modal.widget->activateWindow();
    std::unique_ptr<ModalActor> actor = observer ? observer->ModalShown(modal) : nullptr;
    while (!run.finished) {
        if (actor) {
            // The scripted user acts only when everything it caused has been dispatched.
            QCoreApplication::processEvents();
            MSG waiting;
            if (!PeekMessage(&waiting, nullptr, 0, 0, PM_NOREMOVE)) {
                actor->Act();
                continue;
            }
        }
        MSG message;
        if (!GetMessage(&message, nullptr, 0, 0)) {
            PostQuitMessage(message.wParam);
            return false;
        }
        if (modal.dialog && IsDialogMessage(modal.dialog, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    return true;
}
