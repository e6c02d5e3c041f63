// The device context into which every element's Draw renders: the main window's for the
// screen, a printer's while printing, a memory or file device for offscreen pictures.
#pragma once

#include "platform/types.h"

HDC CurrentDevice();
void SetCurrentDevice(HDC device);
