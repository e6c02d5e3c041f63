// The device context into which every element's Draw renders: the main window's for the
// screen, a printer's while printing, a memory or file device for offscreen pictures.
#pragma once

#include "platform/types.h"

// Drawing paints; measuring only widens the drawing extents as drawing would (texts are still
// measured with their fonts selected in the device), with no pen made and nothing painted.
enum class DeviceUse { Draw, Measure };

HDC CurrentDevice();
void SetCurrentDevice(HDC device, DeviceUse use = DeviceUse::Draw);
// False while the current device only measures: Draw stops once the extents are widened.
bool CurrentDeviceDraws();
