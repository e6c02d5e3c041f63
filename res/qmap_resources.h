// Registers every resource of the drafting program, once at start-up.
#pragma once

#include "platform/types.h"

void RegisterQmapResources(HINSTANCE instance);
