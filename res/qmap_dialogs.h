// The drafting program's dialog templates: "LOC_DLG", "AboutBox", "ElemSnapDlg" and
// "EditTypeDlg".
#pragma once

#include <span>

#include "platform/dialog.h"

std::span<const DialogResource> QmapDialogs();
