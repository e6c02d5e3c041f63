// The menu-enabling rules, recomputed from the current state before every menu and accelerator.
#pragma once

#include "platform/types.h"

void ApplyMenuEnabling(HMENU menu);
