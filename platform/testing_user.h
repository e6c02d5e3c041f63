// The scripted user: a queue of expected modal interactions and the answers to give.
// Linked into tests only. A modal that nobody scripted fails the running test at once, with its
// text, and is dismissed, so a test never hangs.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/types.h"

enum class SeenKind { MessageBox, Dialog, OpenFile, SaveFile };

// A modal as the user saw it.
struct SeenModal {
    SeenKind kind = SeenKind::MessageBox;
    std::string text;           // message box text; file dialog title
    std::string caption;        // message box and dialog caption
    UINT style = 0;             // message box style
    DWORD flags = 0;            // file dialog OFN_ flags
    std::string templateName;   // dialogs from resources
    std::vector<std::string> filters;   // file dialogs: the type list, and the one preselected
    std::string selectedFilter;
    std::string directory;      // file dialogs: the folder shown, and the name proposed
    std::string proposedName;
    bool scripted = false;      // an expectation answered it
};

// The answer of a message box expectation when the user presses Esc instead of a button.
constexpr int kPressEscape = -1;

class ScriptedUser {
public:
    ScriptedUser();    // becomes the active scripted user
    ~ScriptedUser();   // fails the test for every expectation that was never met

    ScriptedUser(const ScriptedUser&) = delete;
    ScriptedUser& operator=(const ScriptedUser&) = delete;

    // What the user does in a dialog, step by step, on its real controls.
    class DialogScript {
    public:
        // Types into an edit field or an editable combo box (replacing its text) so that it
        // notifies as typing does.
        DialogScript& Type(int id, const std::string& text);
        // Clicks a push, radio or check button.
        DialogScript& Click(int id);
        // A key on whatever has the focus, as the keyboard delivers it (letters are 'A' to 'Z').
        DialogScript& Press(WORD virtualKey, unsigned modifiers = 0);
        // Selects the item with this text (case-insensitive) in a list box or combo box, as
        // a click on it does.
        DialogScript& Select(int id, const std::string& item);
        DialogScript& PressEnter();
        DialogScript& PressEscape();
        // Reads a control's text or a button's check state into the test.
        DialogScript& ReadText(int id, std::string* out);
        DialogScript& ReadCheck(int id, UINT* out);
        // Runs any check of the test on the dialog window.
        DialogScript& Inspect(std::function<void(HWND dialog)> look);

        struct Step {
            std::string what;
            std::function<void(HWND dialog)> act;
        };
        std::vector<Step> steps;
    };

    // A message box with exactly this text and caption, and this icon and button set
    // (the MB_ICON* and MB_* type bits of the style); the user presses `answer` (IDYES, IDOK, ...).
    ScriptedUser& ExpectMessageBox(const std::string& text, const std::string& caption, UINT style,
                                   int answer);

    // A dialog from the template of that name (case-insensitive), or one built in memory that
    // shows this text in one of its controls or its caption (a prompt). The steps run one at a
    // time, each once everything the last one caused has been dispatched. A message box the
    // dialog shows meanwhile takes the next expectation; when the steps are done and the dialog
    // is still up, a further script for it carries on; otherwise the test fails and the dialog
    // is cancelled (ended by force if its procedure ignores Cancel).
    DialogScript& ExpectDialog(const std::string& templateNameOrText);
    DialogScript& ExpectDialogWhere(const std::string& description, std::function<bool(HWND dialog)> matches);

    // The Open or Save As dialog; the user chooses this path (a host path), or cancels.
    ScriptedUser& ExpectOpenFile(const std::string& path);
    ScriptedUser& ExpectSaveFile(const std::string& path);
    ScriptedUser& ExpectOpenFileCancel();
    ScriptedUser& ExpectSaveFileCancel();

    // A message box that no expectation is waiting for gets the answer this gives (a user who
    // clicks through whatever comes); without it such a box fails the test.
    ScriptedUser& AnswerOtherMessageBoxes(std::function<int(const SeenModal& box)> answer);

    // How many expectations are still waiting.
    int Pending() const;
    // Every modal shown while this user was active, in order.
    const std::vector<SeenModal>& Seen() const;

    struct Expectation;
    class Observer;

private:
    std::deque<std::unique_ptr<Expectation>> expected_;
    std::vector<SeenModal> seen_;
    std::unique_ptr<Observer> observer_;
    std::function<int(const SeenModal&)> otherMessageBoxes_;
};

// Installed by the test main: a modal shown while no scripted user is active fails the test.
void GuardUnscriptedModals();
