// The device context into which every element's Draw renders.
#include "render/current_device.h"

namespace {

HDC currentDevice = nullptr;
DeviceUse currentUse = DeviceUse::Draw;

} // namespace

HDC CurrentDevice()
{
    return currentDevice;
}

void SetCurrentDevice(HDC device, DeviceUse use)
{
    currentDevice = device;
    currentUse = use;
}

bool CurrentDeviceDraws()
{
    return currentUse == DeviceUse::Draw;
}
