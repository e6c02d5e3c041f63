// The drafting program's dialog templates: coordinate input, About, the Options dialogs, the
// property list of Change, the plot scale, the printing cancel box and the print preview.
#pragma once

#include <span>

#include "platform/dialog.h"

std::span<const DialogResource> QmapDialogs();
