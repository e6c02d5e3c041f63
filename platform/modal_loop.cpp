// The nested loop of modals: our queue keeps being dispatched while a modal is up, so posted
// messages and repaints of the windows behind it go on.
#include "platform/modal_loop.h"

#include <QCoreApplication>
#include <QWidget>

#include "platform/dialog.h"
#include "platform/widget_window.h"
#include "platform/window.h"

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
    if (!saved.owner || !IsWindow(saved.owner))
        return;
    if (saved.wasEnabled)
        EnableWindow(saved.owner, TRUE);
    if (QWidget* widget = WindowWidget(saved.owner)) {
        widget->window()->activateWindow();
        widget->window()->raise();
    }
    SetFocus(saved.focus && IsWindow(saved.focus) ? saved.focus : saved.owner);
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
