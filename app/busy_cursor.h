// The hourglass around long operations (repaint, undo, loading and saving).
#pragma once

// Shows the hourglass and remembers the cursor it replaced; raises the pointer display count so
// the hourglass shows without a mouse. Calls do not nest: one remembered cursor.
void ShowBusyCursor();
// Lowers the display count again and puts the remembered cursor back.
void RestoreCursor();
