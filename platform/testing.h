// Test harness of the platform layer (linked into tests only): the scripted user, the device
// trace, the window's pixels and input synthesis through the same path that Qt input takes.
#pragma once

#include "platform/testing_clipboard.h"
#include "platform/testing_display_list.h"
#include "platform/testing_help.h"
#include "platform/testing_input.h"
#include "platform/testing_kernel.h"
#include "platform/testing_trace.h"
#include "platform/testing_user.h"
