// What other programs do with the desktop's clipboard, and what they would paste from it.
// Linked into tests only.
#pragma once

#include <string>

#include "platform/types.h"

// Another program copies a text: whatever was on the clipboard is gone.
void CopyTextAsAnotherProgram(const std::string& text);
std::string ClipboardText();
// The picture on the clipboard, as an image editor would paste it; false when there is none.
bool ClipboardPictureSize(int& width, int& height);
COLORREF ClipboardPicturePixel(int x, int y);
