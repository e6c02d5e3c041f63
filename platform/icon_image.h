// Inside the platform layer: the picture of an icon handle, for the families that show icons
// (window icons, icon controls of dialogs, DrawIcon).
#pragma once

#include "platform/types.h"

class QImage;

const QImage* IconImage(HICON icon);   // null for no icon
