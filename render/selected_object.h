// Graphics objects selected into a device for one drawing call: the previous object is put
// back when the scope ends, and an object the renderer created is deleted after that.
#pragma once

#include "platform/gdi.h"

enum class Ownership { Stock, Created };

template <typename Handle>
class SelectedObject {
public:
    SelectedObject(HDC device, Handle object, Ownership ownership)
        : device_(device), object_(object), ownership_(ownership),
          previous_(SelectObject(device, object))
    {
    }
    ~SelectedObject()
    {
        if (previous_ != nullptr)
            SelectObject(device_, previous_);
        if (ownership_ == Ownership::Created && object_ != nullptr)
            DeleteObject(object_);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

private:
    HDC device_;
    Handle object_;
    Ownership ownership_;
    Handle previous_;
};

using SelectedPen = SelectedObject<HPEN>;
using SelectedBrush = SelectedObject<HBRUSH>;
using SelectedFont = SelectedObject<HFONT>;

// The stock hollow brush, for circles and markers.
inline HBRUSH HollowBrush()
{
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}
