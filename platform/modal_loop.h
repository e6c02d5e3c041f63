// Inside the platform layer: the nested message loop that every modal runs, and the hook through
// which the test harness's scripted user watches and answers modals (null outside tests).
#pragma once

#include <memory>
#include <string>

#include "platform/types.h"

class QWidget;

// What the user sees of a modal, for the scripted user.
enum class ModalKind { MessageBox, Dialog, OpenFile, SaveFile };

struct ModalDescription {
    ModalKind kind = ModalKind::MessageBox;
    QWidget* widget = nullptr;     // the shown widget (a QMessageBox, a dialog, a QFileDialog)
    HWND dialog = nullptr;         // the dialog's window, for dialogs
    std::string text;              // message box text; file dialog title
    std::string caption;           // message box and dialog caption
    UINT style = 0;                // message box style; file dialog OFN_ flags are in `flags`
    DWORD flags = 0;
    std::string templateName;      // dialogs from resources; empty for in-memory templates
};

// Acts for the user while the modal's loop has nothing to dispatch. It must make progress:
// each call either acts or ends the modal.
class ModalActor {
public:
    virtual ~ModalActor() = default;
    virtual void Act() = 0;
};

class ModalObserver {
public:
    virtual ~ModalObserver() = default;
    virtual std::unique_ptr<ModalActor> ModalShown(const ModalDescription& modal) = 0;
};

void SetModalObserver(ModalObserver* observer);   // null: nobody watches (the program's case)

struct ModalRun {
    bool finished = false;
};

// The owner of a modal: disabled while the modal runs (when it was enabled before), then enabled
// again and given back the activation and the keyboard focus it had, as a closed dialog does.
struct ModalOwner {
    HWND owner = nullptr;
    bool wasEnabled = false;
    HWND focus = nullptr;
};
ModalOwner DisableOwnerForModal(HWND owner);
void ReturnToOwner(const ModalOwner& owner);

// Ends the modal's loop: sets the flag and wakes the loop.
void FinishModal(ModalRun& run);

// Shows the widget application-modal and dispatches messages until the run finishes (true), or
// until a quit message arrives (false; the quit is posted again for the outer loop). Messages
// for `dialog` go through the dialog manager first. Never call it from a Qt event handler.
bool RunModalLoop(ModalRun& run, const ModalDescription& modal);
