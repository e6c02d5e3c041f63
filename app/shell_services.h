// What the menu commands outside app/ may ask of the shell: its handles, its busy cursor, real
// numbers shown, read and asked for in the [intl] format, the prompt, installing an
// interaction mode and the two-point picker.
// The command files of db/, file/, geom/, render/ and settings/ include this header and no
// other of app/, so the shell's internals stay its own.
#pragma once

#include <cstddef>

#include "geom/world_point.h"
#include "platform/types.h"

HINSTANCE QmapInstance();
HWND MainWindow();
// The folder of the program file, with its trailing separator: the help and symbol files lie
// there. Empty before start-up.
const char* ProgramFolder();

// The hourglass around long operations (repaint, undo, loading and saving). Shows it and
// remembers the cursor it replaced; raises the pointer display count so the hourglass shows
// without a mouse. Calls do not nest: one remembered cursor.
void ShowBusyCursor();
// Lowers the display count again and puts the remembered cursor back.
void RestoreCursor();

// The prompt of a command that waits for a point: sets line 1 to what it wants and lines 2
// and 3 to the standard mouse and keyboard lines, and repaints the prompt pane.
void ShowPointPrompt(const char* want);
// Empties the three prompt lines and repaints the prompt pane.
void ClearPrompt();

// ---- Interaction modes ----
// Events a mode receives besides WM_MOUSEMOVE, WM_LBUTTONDOWN and WM_RBUTTONDOWN.
// Both reach a mode only through direct calls, with both parameters 0; they are never posted.
constexpr UINT UM_CANCEL = 0x0401;     // another command was chosen, or the window was resized
constexpr UINT UM_REPAINTED = 0x0402;  // the client area was repainted: any rubber band is gone

// Answers 0 when the interaction has ended, anything else to keep it. The long parameter is a
// point packed as in pointer messages (client pixels).
using ModeHandler = LRESULT (*)(HWND window, UINT event, WPARAM wParam, LPARAM lParam);

// A command installs its handler after setting the prompt lines and repainting the prompt
// pane; a new one simply replaces the old.
void SetCurrentMode(ModeHandler handler);

// ---- Points ----
// A point picked for a command: where it stands in logical units and, when it came from an
// element snap or from typed coordinates, the exact point in drawing units.
struct PickedPoint {
    POINT logical;
    bool exact = false;
    WorldPoint exactPoint;

    // The exact point when there is one, else the logical point in drawing units.
    WorldPoint Drawing() const;
};

// A click at the packed client point, pulled onto an element's snap point when element snap
// is on and one is found near it.
PickedPoint ClickedPoint(HWND window, LPARAM packedPoint);

// The "Coordinate Input" box, opened by the right button or F2. Its answers are its button
// numbers: Ok sets point to the typed coordinates; Cancel (also when the box cannot be shown)
// and End leave it alone. The box opens with both fields at 0 in the current number format, and
// OK closes it only when both fields hold numbers. When the running interaction was cancelled
// while the box was open (the window was resized), the answer is End whatever the user pressed.
enum class CoordinateAnswer : int { Ok = 1, Cancel = 2, End = 103 };
CoordinateAnswer CoordinateBox(HWND owner, WorldPoint& point);

// ---- The two-point picker ----
enum class BandShape { Line, Rectangle };
enum class PickerResult : int { Waiting = 0, PairComplete = 1, Ended = 2 };

// Handles one mode event. On PairComplete first and second hold the pair (exact where they
// came from a snap or typed coordinates) and the picker has already taken the second point as
// the first of the next pair. A command that wants one pair only then sends UM_CANCEL to it,
// which also clears the prompt. A click completes a pair only once the band has been drawn,
// that is after the pointer moved since the first point (or since the last repaint); a typed
// second point completes it at once. One picker exists for the program.
PickerResult TwoPointPicker(BandShape shape, HWND window, UINT event, LPARAM packedPoint,
                            WorldPoint& first, WorldPoint& second);

// The mode of a command that acts on one pair of points (Select, Zoom Window, Pan): hands the
// event to the picker; once a pair is complete calls act with it, resets the picker (which
// clears the prompt) and answers 0. Until then answers 1, or 0 when the entry ended.
using PairAction = void (*)(HWND window, const WorldPoint& first, const WorldPoint& second);
LRESULT PickOnePair(BandShape shape, HWND window, UINT event, LPARAM packedPoint,
                    PairAction act);

// ---- Real numbers ----
// Formats value with the [intl] digit count and decimal separator; answers 1, or 0 when
// nothing fits.
int FormatReal(double value, char* out, std::size_t outSize);
// Reads one real from text, written with the [intl] decimal separator or with "."; the first
// separator in text is replaced by "." (the caller's text changes). Answers 1 with out set,
// else 0 (out unchanged); infinities and not-a-number are refused.
int ParseReal(char* text, double& out);

// The one-value box: 1 when confirmed and the text reads as a finite real number (value set),
// else 0 (value unchanged). The number is shown and read in the [intl] format.
int InputReal(HWND owner, const char* prompt, double& value);
