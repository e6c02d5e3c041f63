// Inside the platform layer: the picture of an icon handle, for the families that show icons
// (window icons, icon controls of dialogs, DrawIcon).
#pragma once

#include "platform/types.h"

class QImage;

const QImage* IconImage(HICON icon);   // null for no icon

// The picture of a character-row resource (icons and bitmaps); characters the palette lacks are
// transparent. A null image when the table is unusable (no rows, wrong count, over 256 pixels).
struct IconResource;
QImage ImageFromRows(const IconResource& icon);
