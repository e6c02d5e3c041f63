// What the menu commands outside app/ may ask of the shell: its handles, its busy cursor, and
// real numbers shown, read and asked for in the [intl] format.
// The command files of db/, file/, geom/, render/ and settings/ include this header and no
// other of app/, so the shell's internals stay its own.
#pragma once

#include <cstddef>

#include "platform/types.h"

HINSTANCE QmapInstance();
HWND MainWindow();

// The hourglass around long operations (repaint, undo, loading and saving). Shows it and
// remembers the cursor it replaced; raises the pointer display count so the hourglass shows
// without a mouse. Calls do not nest: one remembered cursor.
void ShowBusyCursor();
// Lowers the display count again and puts the remembered cursor back.
void RestoreCursor();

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
