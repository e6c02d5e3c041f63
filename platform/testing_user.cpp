// The scripted user: answers each modal from the test's queue of expectations, acting on the
// real widgets through the paths real input takes, and fails the test on anything unscripted.
#include "platform/testing_user.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QWidget>
#include <cstdio>

#include <gtest/gtest.h>

#include "platform/dialog.h"
#include "platform/dialog_controls.h"
#include "platform/dialog_manager.h"
#include "platform/modal_loop.h"
#include "platform/testing_input.h"
#include "platform/widget_window.h"
#include "platform/window.h"

// Plays the user for modals during a test. The Expect methods queue expectations, and the observer
// installed by the constructor is told of each modal shown, logs it and compares it with the front
// of the queue. A match yields an actor that works the real widgets one turn at a time; a mismatch
// records a test failure and yields an actor that closes the modal. Actors are called again while
// their modal stays up, so they keep their progress in shared state. The destructor hands modals
// back to a static guard and reports expectations still queued, so the user object must outlive
// the modals it answers.
struct ScriptedUser::Expectation {
    SeenKind kind = SeenKind::MessageBox;
    std::string text;      // message box text; dialog template name or shown text; file path
    std::string caption;
    // Compared only in its button-set and icon bits; see kStyleBits.
    UINT style = 0;
    // The id of the button to press, or kPressEscape for the Esc key. Only message boxes read it.
    int answer = 0;
    std::function<bool(HWND)> matches;   // dialogs matched by the test's own rule
    DialogScript script;
    bool cancel = false;                 // file dialogs
};

namespace {

// Default-button and modality bits fall outside this mask, so they may differ between expectation
// and box: MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 is 0x124, masks to 0x24 and matches a box
// scripted without MB_DEFBUTTON2.
constexpr UINT kStyleBits = MB_TYPEMASK | MB_ICONMASK;

const char* KindName(SeenKind kind)
{
    switch (kind) {
    case SeenKind::MessageBox: return "message box";
    case SeenKind::Dialog: return "dialog";
    case SeenKind::OpenFile: return "Open file dialog";
    case SeenKind::SaveFile: return "Save file dialog";
    }
    // Reached only by a value outside the enumeration. With no default label above, compilers can
    // warn when a new kind is not handled.
    return "modal";
}

SeenKind KindOf(ModalKind kind)
{
    switch (kind) {
    case ModalKind::MessageBox: return SeenKind::MessageBox;
    case ModalKind::Dialog: return SeenKind::Dialog;
    case ModalKind::OpenFile: return SeenKind::OpenFile;
    case ModalKind::SaveFile: return SeenKind::SaveFile;
    }
    return SeenKind::MessageBox;
}

// Pads to four digits, so 0x24 prints as 0x0024. Sixteen characters hold the longest 32-bit
// result, ten characters and the terminator.
std::string Hex(UINT value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

// Copies everything out while the modal is still up, so a test can read it through Seen() after
// the widget is gone. The file fields stay empty unless the widget is a QFileDialog.
SeenModal Describe(const ModalDescription& modal)
{
    SeenModal seen;
    seen.kind = KindOf(modal.kind);
    seen.text = modal.text;
    seen.caption = modal.caption;
    seen.style = modal.style;
    seen.flags = modal.flags;
    seen.templateName = modal.templateName;
    if (auto* files = qobject_cast<QFileDialog*>(modal.widget)) {
        for (const QString& filter : files->nameFilters())
            seen.filters.push_back(filter.toStdString());
        seen.selectedFilter = files->selectedNameFilter().toStdString();
        seen.directory = files->directory().absolutePath().toStdString();
        const QStringList chosen = files->selectedFiles();
        // Only the last path component is kept, so a selection of /tmp/a.txt gives a.txt; no
        // selection gives an empty name.
        seen.proposedName = chosen.isEmpty() ? std::string() : QFileInfo(chosen.first()).fileName().toStdString();
    }
    return seen;
}

// The texts a dialog shows, for matching in-memory templates and for failure reports.
std::vector<std::string> DialogTexts(HWND dialog)
{
    std::vector<std::string> texts;
    // A window without dialog state gives an empty list, which callers treat as a dialog showing
    // no texts.
    if (const DialogState* state = DialogStateOf(dialog))
        for (HWND item : state->items)
            texts.push_back(ControlText(item).toStdString());
    return texts;
}

// Reads the dialog's controls live, so it has to run before the modal is closed.
std::string DescribeModal(const ModalDescription& modal)
{
    std::string text = std::string(KindName(KindOf(modal.kind)));
    switch (modal.kind) {
    case ModalKind::MessageBox:
        return text + " \"" + modal.text + "\", caption \"" + modal.caption + "\", style " + Hex(modal.style);
    case ModalKind::Dialog:
        text += modal.templateName.empty() ? " (in memory)" : " \"" + modal.templateName + "\"";
        text += ", caption \"" + modal.caption + "\", controls:";
        for (const std::string& control : DialogTexts(modal.dialog))
            text += " \"" + control + "\"";
        return text;
    default:
        return text + " \"" + modal.text + "\"";
    }
}

// Buttons are found by their id property, not by label. A button without the property reads as 0,
// a value no standard ID constant such as IDOK uses. Null means the box has no such button.
QAbstractButton* MessageBoxButton(QWidget* box, int id)
{
    for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
        if (button->property("qmapButtonId").toInt() == id)
            return button;
    return nullptr;
}

// Ends a modal the way a user who wants out would: Cancel where there is one.
class Dismisser {
public:
    explicit Dismisser(const ModalDescription& modal) : modal_(modal) {}

    // First as the user would (Cancel, else No or OK); a modal that stays is ended by force.
    void Dismiss()
    {
        // The counter is raised after the comparison, so only the first call is gentle; the second
        // and later ones use force.
        const bool force = attempts_++ > 0;
        switch (modal_.kind) {
        case ModalKind::MessageBox:
            // The order decides which button wins: a Yes/No box gets No, a box with OK alone gets
            // OK. If none of these buttons exists, control falls through to reject().
            if (!force)
                for (int id : {IDCANCEL, IDNO, IDOK, IDABORT, IDRETRY, IDIGNORE, IDYES})
                    if (QAbstractButton* button = MessageBoxButton(modal_.widget, id)) {
                        button->click();
                        return;
                    }
            static_cast<QDialog*>(modal_.widget)->reject();
            return;
        case ModalKind::Dialog:
            // Posted rather than sent, so this returns before the dialog procedure sees the
            // command. The control's handle number and the notification code travel together in
            // the last argument, the id in the one before.
            if (!force)
                PostMessage(modal_.dialog, WM_COMMAND, IDCANCEL,
                            MAKELONG(WindowHandleNumber(GetDlgItem(modal_.dialog, IDCANCEL)), BN_CLICKED));
            else
                EndDialog(modal_.dialog, IDCANCEL);
            return;
        default:
            // File dialogs are rejected on the first call already; there is no gentler step for
            // them.
            static_cast<QDialog*>(modal_.widget)->reject();
            return;
        }
    }

private:
    // Held by value, because the actor using it runs after the ModalShown call that received the
    // description has returned.
    ModalDescription modal_;
    int attempts_ = 0;
};

// Turns a callable into an actor. Act() may run several times for one modal, so the callable
// itself has to tell a first call from a repeat.
class FunctionActor : public ModalActor {
public:
    // std::function needs a copyable callable, so state that actors change or own is captured
    // through shared_ptr.
    explicit FunctionActor(std::function<void()> act) : act_(std::move(act)) {}
    void Act() override { act_(); }

private:
    std::function<void()> act_;
};

// Records the failure at once, while the modal can still be described, and leaves the closing to
// the returned actor. ADD_FAILURE does not end the test, so execution goes on after the modal
// closes.
std::unique_ptr<ModalActor> FailAndDismiss(const ModalDescription& modal, const std::string& why)
{
    ADD_FAILURE() << why << ": " << DescribeModal(modal);
    // One Dismisser serves all turns of the actor, so its attempt count carries over and a second
    // turn uses force.
    auto dismisser = std::make_shared<Dismisser>(modal);
    return std::make_unique<FunctionActor>([dismisser] { dismisser->Dismiss(); });
}

// Stands in whenever no ScriptedUser is installed. It has no queue to consult, so any modal fails
// the test.
class UnscriptedGuard : public ModalObserver {
public:
    std::unique_ptr<ModalActor> ModalShown(const ModalDescription& modal) override
    {
        return FailAndDismiss(modal, "A modal was shown while no scripted user was active");
    }
};

// Static, so the pointer given to SetModalObserver stays valid between tests, when no ScriptedUser
// exists.
UnscriptedGuard guard;

// Reports a missing control and returns null. Callers pass the result through qobject_cast, which
// accepts null, and then add their own failure naming the step.
QWidget* ControlWidget(HWND dialog, int id, const std::string& what)
{
    QWidget* widget = WindowWidget(GetDlgItem(dialog, id));
    if (widget == nullptr)
        ADD_FAILURE() << what << ": the dialog has no control " << id;
    return widget;
}

}  // namespace

// Decides how each modal is answered. It works directly on its user's queue and log and owns
// neither.
class ScriptedUser::Observer : public ModalObserver {
public:
    explicit Observer(ScriptedUser& user) : user_(user) {}

    std::unique_ptr<ModalActor> ModalShown(const ModalDescription& modal) override
    {
        // Logged before any matching, so unscripted modals appear in Seen() too.
        user_.seen_.push_back(Describe(modal));
        // An index stays good if seen_ grows and moves its elements; a reference would not.
        const std::size_t seenIndex = user_.seen_.size() - 1;
        std::unique_ptr<Expectation> expectation = TakeMatching(modal);
        // Asked only after the front expectation has failed to match, and that expectation stays
        // queued. With a dialog scripted next, a stray message box is answered here and the dialog
        // is still awaited.
        if (!expectation && modal.kind == ModalKind::MessageBox && user_.otherMessageBoxes_) {
            expectation = std::make_unique<Expectation>();
            expectation->answer = user_.otherMessageBoxes_(user_.seen_[seenIndex]);
        }
        if (!expectation) {
            // A differing modal uses up the expectation it was shown in place of.
            const std::string why = NextDescription(user_.expected_.empty() ? "An unscripted modal was shown"
                                                                            : "A modal other than the scripted one was shown");
            // The pop follows the building of the message, which reads the front expectation.
            // Dropping it lets the next modal be compared with the next expectation, so one
            // surprise does not shift all that follow.
            if (!user_.expected_.empty())
                user_.expected_.pop_front();
            return FailAndDismiss(modal, why);
        }
        // Also set when the answer came from otherMessageBoxes_ and not from the queue.
        user_.seen_[seenIndex].scripted = true;
        switch (modal.kind) {
        case ModalKind::MessageBox: return AnswerMessageBox(modal, std::move(expectation));
        case ModalKind::Dialog: return ActDialog(modal, std::move(expectation));
        default: return AnswerFileDialog(modal, std::move(expectation));
        }
    }

private:
    // The kind must agree first; what else counts depends on the kind.
    bool Matches(const Expectation& expected, const ModalDescription& modal) const
    {
        if (expected.kind != KindOf(modal.kind))
            return false;
        switch (modal.kind) {
        case ModalKind::MessageBox:
            return expected.text == modal.text && expected.caption == modal.caption
                && (expected.style & kStyleBits) == (modal.style & kStyleBits);
        case ModalKind::Dialog: {
            // The test's own rule replaces the name and text comparison entirely; the
            // expectation's text then serves failure messages only.
            if (expected.matches)
                return expected.matches(modal.dialog);
            // A dialog with a template name is matched by that name alone, ignoring case. Its
            // visible texts are not consulted.
            if (!modal.templateName.empty())
                return QString::fromStdString(expected.text)
                           .compare(QString::fromStdString(modal.templateName), Qt::CaseInsensitive) == 0;
            // In-memory dialogs need an exact, case-sensitive match with one control's text or,
            // failing that, with the caption.
            for (const std::string& text : DialogTexts(modal.dialog))
                if (text == expected.text)
                    return true;
            return expected.text == modal.caption;
        }
        default:
            // File dialogs match by kind alone. The expectation's path is what will be entered,
            // not a condition.
            return true;
        }
    }

    // Looks at the front only, so modals must come in scripted order. Null leaves the queue
    // untouched; otherwise the caller owns the expectation.
    std::unique_ptr<Expectation> TakeMatching(const ModalDescription& modal)
    {
        if (user_.expected_.empty() || !Matches(*user_.expected_.front(), modal))
            return nullptr;
        // Moved out before the pop, which would otherwise destroy the expectation with its queue
        // slot.
        std::unique_ptr<Expectation> front = std::move(user_.expected_.front());
        user_.expected_.pop_front();
        return front;
    }

    // Adds to the reason what the queue waits for. The style is masked as in Matches, so the
    // message shows only bits that were compared.
    std::string NextDescription(const std::string& why) const
    {
        if (user_.expected_.empty())
            return why + " (nothing more was expected)";
        const Expectation& next = *user_.expected_.front();
        std::string text = why + " (expected next: " + KindName(next.kind) + " \"" + next.text + "\"";
        if (next.kind == SeenKind::MessageBox)
            text += ", caption \"" + next.caption + "\", style " + Hex(next.style & kStyleBits);
        return text + ")";
    }

    // The actor presses on its first turn. A further turn means the box survived the press, so it
    // reports that and dismisses.
    std::unique_ptr<ModalActor> AnswerMessageBox(const ModalDescription& modal, std::unique_ptr<Expectation> expected)
    {
        auto dismisser = std::make_shared<Dismisser>(modal);
        auto acted = std::make_shared<bool>(false);
        QWidget* box = modal.widget;
        if (expected->answer == kPressEscape)
            return std::make_unique<FunctionActor>([box, modal, dismisser, acted] {
                // The flag is set before the key goes out, so a turn arriving while the key is
                // handled counts as a repeat and does not press again.
                if (!*acted) {
                    *acted = true;
                    QTest::keyClick(box, Qt::Key_Escape);
                    return;
                }
                ADD_FAILURE() << "A message box stayed open after Esc: " << DescribeModal(modal);
                dismisser->Dismiss();
            });
        // Looked up before the actor exists, so an answer the box does not offer fails immediately
        // and the box is dismissed instead of waiting.
        QAbstractButton* button = MessageBoxButton(box, expected->answer);
        if (button == nullptr)
            return FailAndDismiss(modal, "The scripted answer " + std::to_string(expected->answer) + " is not a button of");
        return std::make_unique<FunctionActor>([button, modal, dismisser, acted] {
            if (!*acted) {
                *acted = true;
                button->click();
                return;
            }
            ADD_FAILURE() << "A message box stayed open after its button was pressed: " << DescribeModal(modal);
            dismisser->Dismiss();
        });
    }

    std::unique_ptr<ModalActor> AnswerFileDialog(const ModalDescription& modal, std::unique_ptr<Expectation> expected)
    {
        auto* files = qobject_cast<QFileDialog*>(modal.widget);
        auto dismisser = std::make_shared<Dismisser>(modal);
        auto acted = std::make_shared<bool>(false);
        // Path and cancel flag are copied into the callable because the expectation is destroyed
        // when this method returns.
        return std::make_unique<FunctionActor>([files, dismisser, acted, modal, path = expected->text,
                                                cancel = expected->cancel] {
            // A second turn means the dialog refused the path or stayed up after the cancel.
            if (*acted) {
                ADD_FAILURE() << "The file dialog did not take the path \"" << path << "\": " << DescribeModal(modal);
                dismisser->Dismiss();
                return;
            }
            *acted = true;
            if (cancel) {
                files->reject();
                return;
            }
            // The user writes the path into the name field and confirms.
            if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(QString::fromStdString(path));
            else
                files->selectFile(QString::fromStdString(path));
            // QFileDialog::accept() is protected, QDialog's is public. The call is virtual, so the
            // file dialog's own checks of the path still run.
            static_cast<QDialog*>(files)->accept();
        });
    }

    // Runs the script's steps one per idle turn; when they are done and the dialog is still up,
    // a following script for the same dialog carries on.
    std::unique_ptr<ModalActor> ActDialog(const ModalDescription& modal, std::unique_ptr<Expectation> expected)
    {
        // Shared by all turns of one dialog: the script in hand, the index of its next step and
        // whether the failure has been reported.
        struct Progress {
            std::unique_ptr<Expectation> expectation;
            std::size_t next = 0;
            bool failed = false;
            Dismisser dismisser;
        };
        auto progress = std::make_shared<Progress>(Progress{std::move(expected), 0, false, Dismisser(modal)});
        // With two steps, turns one and two run them. Turn three takes a further matching script
        // or fails and posts Cancel, and turn four, if the dialog is still up, ends it by force.
        return std::make_unique<FunctionActor>([this, progress, modal] {
            // The failure was reported on an earlier turn; repeating it would only clutter the
            // output.
            if (progress->failed) {
                progress->dismisser.Dismiss();
                return;
            }
            const auto& steps = progress->expectation->script.steps;
            if (progress->next < steps.size()) {
                // The index moves on before the step runs. If the step opens a nested modal and
                // this actor gets a turn meanwhile, the next step follows instead of the same one
                // again.
                steps[progress->next++].act(modal.dialog);
                return;
            }
            // Taking over a script uses up this turn; its first step runs on the next one.
            if (std::unique_ptr<Expectation> more = TakeMatching(modal)) {
                progress->expectation = std::move(more);
                progress->next = 0;
                return;
            }
            ADD_FAILURE() << NextDescription("A dialog stayed open after its scripted steps") << ": "
                          << DescribeModal(modal);
            progress->failed = true;
            progress->dismisser.Dismiss();
        });
    }

    ScriptedUser& user_;
};

using Script = ScriptedUser::DialogScript;

// Steps only store what to do. The control is looked up when the step runs, so it need not exist
// while the script is written.
Script& Script::Type(int id, const std::string& text)
{
    steps.push_back({"type", [id, text](HWND dialog) {
        QWidget* control = ControlWidget(dialog, id, "Type");
        auto* edit = qobject_cast<QLineEdit*>(control);
        if (auto* combo = qobject_cast<QComboBox*>(control))
            edit = combo->lineEdit();   // the field of an editable combo box
        // Null for a missing control, a control of another type and a combo box that is not
        // editable.
        if (edit == nullptr) {
            ADD_FAILURE() << "Type: control " << id << " is no edit field";
            return;
        }
        QTest::mouseClick(edit, Qt::LeftButton);   // the field takes the focus as on a click
        // With everything selected, the first typed character replaces the old text.
        edit->selectAll();
        // Empty text would send no key at all and leave the old text standing, so Delete removes
        // the selection.
        if (text.empty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, QString::fromStdString(text));
    }});
    return *this;
}

Script& Script::Click(int id)
{
    steps.push_back({"click", [id](HWND dialog) {
        auto* button = qobject_cast<QAbstractButton*>(ControlWidget(dialog, id, "Click"));
        if (button == nullptr) {
            ADD_FAILURE() << "Click: control " << id << " is no button";
            return;
        }
        // As a click does: the button takes the focus, then it is pressed and released.
        button->setFocus(Qt::MouseFocusReason);
        // Has no effect on a disabled button, just as a real click would not.
        button->click();
    }});
    return *this;
}

// The dialog argument goes unused: the key goes to the focus, so an earlier Click or Type decides
// who receives it.
Script& Script::Press(WORD virtualKey, unsigned modifiers)
{
    steps.push_back({"key", [virtualKey, modifiers](HWND) { UserPressesKeyOnFocus(virtualKey, modifiers); }});
    return *this;
}

Script& Script::Select(int id, const std::string& item)
{
    steps.push_back({"select", [id, item](HWND dialog) {
        QWidget* control = ControlWidget(dialog, id, "Select");
        const QString text = QString::fromStdString(item);
        if (auto* list = qobject_cast<QListView*>(control)) {
            // Searches from the first row for one hit. MatchFixedString compares the whole text
            // and ignores case, so "ok" finds "OK" but not "OK all".
            const QModelIndexList found = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole,
                                                              text, 1, Qt::MatchFixedString);
            if (found.isEmpty()) {
                ADD_FAILURE() << "Select: list " << id << " has no item \"" << item << "\"";
                return;
            }
            // As a click on the item does: the list takes the focus and selects it.
            list->setFocus(Qt::MouseFocusReason);
            // Scrolling comes first, since visualRect depends on the scroll position and the click
            // must land inside the viewport.
            list->scrollTo(found.first());
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(found.first()).center());
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            const int row = combo->findText(text, Qt::MatchFixedString);
            if (row < 0) {
                ADD_FAILURE() << "Select: combo box " << id << " has no item \"" << item << "\"";
                return;
            }
            // As choosing it from the dropped-down list does.
            combo->setFocus(Qt::MouseFocusReason);
            combo->setCurrentIndex(row);
            // setCurrentIndex() does not emit activated, which Qt reserves for a choice by the
            // user, so it is emitted by hand after the index has changed.
            emit combo->activated(row);
        } else {
            ADD_FAILURE() << "Select: control " << id << " is no list or combo box";
        }
    }});
    return *this;
}

Script& Script::PressEnter()
{
    steps.push_back({"Enter", [](HWND dialog) {
        QWidget* focus = QApplication::focusWidget();
        // With no focus widget the key goes to the dialog window itself.
        QTest::keyClick(focus ? focus : WindowWidget(dialog), Qt::Key_Return);
    }});
    return *this;
}

Script& Script::PressEscape()
{
    steps.push_back({"Esc", [](HWND dialog) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : WindowWidget(dialog), Qt::Key_Escape);
    }});
    return *this;
}

// The string is written when the step runs, not when the script is built, so it must live until
// the dialog has been worked through.
Script& Script::ReadText(int id, std::string* out)
{
    steps.push_back({"read text", [id, out](HWND dialog) {
        // Longer text is cut to what the buffer holds, 1023 characters and the terminator.
        char buffer[1024];
        GetDlgItemText(dialog, id, buffer, sizeof buffer);
        *out = buffer;
    }});
    return *this;
}

// As with ReadText, the target must still exist when the step runs.
Script& Script::ReadCheck(int id, UINT* out)
{
    steps.push_back({"read check", [id, out](HWND dialog) { *out = IsDlgButtonChecked(dialog, id); }});
    return *this;
}

Script& Script::Inspect(std::function<void(HWND dialog)> look)
{
    steps.push_back({"inspect", std::move(look)});
    return *this;
}

ScriptedUser::ScriptedUser() : observer_(std::make_unique<Observer>(*this))
{
    // Replaces whichever observer was active, so of two living users only the newer one is told of
    // modals.
    SetModalObserver(observer_.get());
}

ScriptedUser::~ScriptedUser()
{
    // Installed before the members go away, so no pointer to the dying observer remains. The guard
    // takes over even if another user was active earlier, so users do not nest.
    SetModalObserver(&guard);
    for (const auto& expected : expected_)
        ADD_FAILURE() << "The scripted " << KindName(expected->kind) << " \"" << expected->text
                      << "\" was never shown";
}

ScriptedUser& ScriptedUser::ExpectMessageBox(const std::string& text, const std::string& caption, UINT style,
                                             int answer)
{
    auto expected = std::make_unique<Expectation>();
    expected->kind = SeenKind::MessageBox;
    expected->text = text;
    expected->caption = caption;
    expected->style = style;
    expected->answer = answer;
    expected_.push_back(std::move(expected));
    return *this;
}

// The returned script lives inside a heap-allocated expectation, so the reference survives further
// Expect calls. It ends with the expectation, once the dialog has been handled.
ScriptedUser::DialogScript& ScriptedUser::ExpectDialog(const std::string& templateNameOrText)
{
    auto expected = std::make_unique<Expectation>();
    expected->kind = SeenKind::Dialog;
    expected->text = templateNameOrText;
    expected_.push_back(std::move(expected));
    return expected_.back()->script;
}

// The description is stored as the expectation's text and shows up in failure messages; only the
// given rule decides the match.
ScriptedUser::DialogScript& ScriptedUser::ExpectDialogWhere(const std::string& description,
                                                            std::function<bool(HWND dialog)> matches)
{
    ExpectDialog(description);
    expected_.back()->matches = std::move(matches);
    return expected_.back()->script;
}

namespace {
// For a cancel, the text is a placeholder that lets failure messages say what was expected.
std::unique_ptr<ScriptedUser::Expectation> FileExpectation(SeenKind kind, const std::string& path, bool cancel)
{
    auto expected = std::make_unique<ScriptedUser::Expectation>();
    expected->kind = kind;
    expected->text = cancel ? "(cancel)" : path;
    expected->cancel = cancel;
    return expected;
}
}  // namespace

ScriptedUser& ScriptedUser::ExpectOpenFile(const std::string& path)
{
    expected_.push_back(FileExpectation(SeenKind::OpenFile, path, false));
    return *this;
}

ScriptedUser& ScriptedUser::ExpectSaveFile(const std::string& path)
{
    expected_.push_back(FileExpectation(SeenKind::SaveFile, path, false));
    return *this;
}

ScriptedUser& ScriptedUser::ExpectOpenFileCancel()
{
    expected_.push_back(FileExpectation(SeenKind::OpenFile, {}, true));
    return *this;
}

ScriptedUser& ScriptedUser::ExpectSaveFileCancel()
{
    expected_.push_back(FileExpectation(SeenKind::SaveFile, {}, true));
    return *this;
}

// A later call replaces the earlier function, and an empty one turns the fallback off. The
// returned value must be the id of a button in the box, or kPressEscape.
ScriptedUser& ScriptedUser::AnswerOtherMessageBoxes(std::function<int(const SeenModal& box)> answer)
{
    otherMessageBoxes_ = std::move(answer);
    return *this;
}

int ScriptedUser::Pending() const
{
    return static_cast<int>(expected_.size());
}

// A reference to the live log, which grows with each further modal; copy it to keep a snapshot.
const std::vector<SeenModal>& ScriptedUser::Seen() const
{
    return seen_;
}

// Takes over from a ScriptedUser too, if one is active, so call it before creating one.
void GuardUnscriptedModals()
{
    SetModalObserver(&guard);
}
