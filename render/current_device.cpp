// The device context into which every element's Draw renders.
#include "render/current_device.h"

namespace {

HDC currentDevice = nullptr;

} // namespace

HDC CurrentDevice()
{
    return currentDevice;
}

void SetCurrentDevice(HDC device)
{
    currentDevice = device;
}
