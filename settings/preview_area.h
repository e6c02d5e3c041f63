// The live preview of the line and point type dialogs: a control of the dialog that is erased,
// then drawn into.
#pragma once

#include "platform/types.h"

// Erases the dialog's preview control (it repaints itself white at once) and answers its
// context and its client rectangle; release the context with EndPreview.
HDC BeginPreview(HWND dialog, int previewId, RECT& area);
void EndPreview(HWND dialog, int previewId, HDC dc);
