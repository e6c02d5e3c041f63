// The drafting program's menu bar "QMAP" and its accelerator table "QMAP", as data.
#pragma once

#include <span>

#include "platform/window.h"

inline constexpr const char* kQmapMenuName = "QMAP";

MenuTemplate QmapMenu();
std::span<const AcceleratorEntry> QmapAccelerators();
