// An icon resource as a picture file for the desktop's icon theme (not in the Windows set).
#pragma once

#include "platform/types.h"

struct IconResource;

// Writes the icon as a PNG of size x size pixels, each icon pixel a square of them and the
// transparent ones kept. FALSE when the icon is unusable or the file cannot be written.
BOOL WriteIconPng(const IconResource& icon, int size, const char* hostPath);
