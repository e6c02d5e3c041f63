// MessageBox: a Qt message box run through our modal loop, answering the Windows button ids.
#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include "platform/dialog.h"
#include "platform/message_box_console.h"
#include "platform/modal_loop.h"
#include "platform/widget_window.h"
#include "platform/window.h"

namespace {

// Turns a Windows message box request into a QMessageBox and returns the id of the chosen button.
// Tables map the type bits to buttons and an icon, and each button carries its id as a property. A
// click, Esc or the close box leads to one answering method, which stores the id and finishes the
// modal run that the calling function is waiting in. In console mode the request is handed over
// before a box is made.
struct ButtonRow {
    int id;
    const char* label;
    QMessageBox::ButtonRole role;
};

constexpr ButtonRow kOk = {IDOK, "OK", QMessageBox::AcceptRole};
constexpr ButtonRow kCancel = {IDCANCEL, "Cancel", QMessageBox::RejectRole};
constexpr ButtonRow kAbort = {IDABORT, "&Abort", QMessageBox::RejectRole};
constexpr ButtonRow kRetry = {IDRETRY, "&Retry", QMessageBox::AcceptRole};
constexpr ButtonRow kIgnore = {IDIGNORE, "&Ignore", QMessageBox::AcceptRole};
constexpr ButtonRow kYes = {IDYES, "&Yes", QMessageBox::YesRole};
constexpr ButtonRow kNo = {IDNO, "&No", QMessageBox::NoRole};

struct ButtonSet {
    UINT type;
    // Shorter sets leave the last slots zeroed, so only the first `count` entries may be read.
    ButtonRow buttons[3];
    int count;
};

// The order within a row matters: index 1 is the button that MB_DEFBUTTON2 selects.
constexpr ButtonSet kButtonSets[] = {
    {MB_OK,               {kOk},                   1},
    {MB_OKCANCEL,         {kOk, kCancel},          2},
    {MB_ABORTRETRYIGNORE, {kAbort, kRetry, kIgnore}, 3},
    {MB_YESNOCANCEL,      {kYes, kNo, kCancel},    3},
    {MB_YESNO,            {kYes, kNo},             2},
    {MB_RETRYCANCEL,      {kRetry, kCancel},       2},
};

struct IconRow {
    UINT icon;
    QMessageBox::Icon qtIcon;
};

constexpr IconRow kIcons[] = {
    {MB_ICONHAND,        QMessageBox::Critical},
    {MB_ICONQUESTION,    QMessageBox::Question},
    {MB_ICONEXCLAMATION, QMessageBox::Warning},
    {MB_ICONASTERISK,    QMessageBox::Information},
};

const ButtonSet* FindButtonSet(UINT type)
{
    // The mask drops icon and default-button bits, so MB_YESNO | MB_ICONQUESTION finds the
    // MB_YESNO row.
    for (const ButtonSet& set : kButtonSets)
        if (set.type == (type & MB_TYPEMASK))
            return &set;
    return nullptr;
}

// Esc and the close box answer the escape id: Cancel where there is one, OK on an OK-only box,
// and nothing otherwise (Qt would answer No on a Yes/No box).
class WindowsMessageBox : public QMessageBox {
public:
    explicit WindowsMessageBox(QWidget* parent) : QMessageBox(parent) {}

    ModalRun run;
    int answer = 0;
    int escapeId = 0;

    void Answer(int id)
    {
        // The first answer stands; a later signal or event cannot overwrite it.
        if (run.finished)
            return;
        answer = id;
        hide();
        FinishModal(run);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape) {
            if (escapeId != 0)
                Answer(escapeId);
            // Accepted even without an escape id, so that Esc ends here and Qt's own handling does
            // not run.
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override
    {
        // Qt must not close the box itself: either Answer hides it, or it stays up because it has
        // no escape id.
        event->ignore();
        if (escapeId != 0)
            Answer(escapeId);
    }
};

}  // namespace

int MessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    const ButtonSet* set = FindButtonSet(type);
    // An unknown button type returns 0 before anything is shown or printed.
    if (set == nullptr)
        return 0;
    if (MessageBoxConsole())
        return ConsoleMessageBox(text, caption, type);   // no window: standard error
    // No Qt parent: disabling the owner would disable the box with it.
    WindowsMessageBox box(nullptr);
    box.setWindowTitle(QString::fromLatin1(caption ? caption : "Error"));
    box.setText(QString::fromLatin1(text ? text : ""));
    // Without this Qt would guess the format and could render text that looks like markup.
    box.setTextFormat(Qt::PlainText);
    for (const IconRow& row : kIcons)
        if (row.icon == (type & MB_ICONMASK))
            box.setIcon(row.qtIcon);
    // MB_YESNO with MB_DEFBUTTON2 makes No the default; an OK-only box has no second button and
    // keeps index 0.
    const int defaultIndex = (type & MB_DEFBUTTON2) && set->count > 1 ? 1 : 0;
    for (int i = 0; i < set->count; ++i) {
        const ButtonRow& row = set->buttons[i];
        QPushButton* button = box.addButton(QString::fromLatin1(row.label), row.role);
        button->setProperty("qmapButtonId", row.id);
        if (i == defaultIndex)
            box.setDefaultButton(button);
        // Abort/Retry/Ignore and Yes/No sets match neither case, which leaves the escape id at 0.
        if (row.id == IDCANCEL || (set->type == MB_OK && row.id == IDOK))
            box.escapeId = row.id;
    }
    // A button ends Qt's box; anything else that ends it counts as Esc.
    QObject::connect(&box, &QDialog::finished, &box, [&box] {
        const QAbstractButton* button = box.clickedButton();
        box.Answer(button ? button->property("qmapButtonId").toInt() : box.escapeId);
    });

    // Done before the box is shown, since it also saves the focus that ReturnToOwner gives back.
    const ModalOwner savedOwner = DisableOwnerForModal(owner);
    ModalDescription modal;
    modal.kind = ModalKind::MessageBox;
    modal.widget = &box;
    modal.text = text ? text : "";
    modal.caption = caption ? caption : "";
    modal.style = type;
    const bool ended = RunModalLoop(box.run, modal);
    ReturnToOwner(savedOwner);
    // A run ended by a quit message has no answer and returns 0.
    return ended ? box.answer : 0;
}
