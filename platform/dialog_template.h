// Inside the platform layer: a dialog template as the dialog manager builds it, read from the
// program's declared resources or from a Windows 3.x binary template in memory.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialog.h"

struct DialogTemplateItem {
    std::string className;   // predefined classes by their names ("BUTTON", "EDIT", "STATIC", ...)
    int id = 0;
    std::string text;
    DWORD style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
};

struct DialogTemplate {
    std::string name;   // resource name; empty for in-memory templates
    DWORD style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::string menu;
    std::string className;
    std::string caption;
    int pointSize = 0;   // with DS_SETFONT
    std::string fontFace;
    std::vector<DialogTemplateItem> items;
};

// Reads a binary template: nothing when it runs past `size` or is otherwise malformed.
std::optional<DialogTemplate> ReadDialogTemplate(const std::byte* bytes, std::size_t size);

DialogTemplate TemplateFromResource(const DialogResource& resource);
// The registered template of that name (case-insensitive), or null.
const DialogResource* FindDialogResource(const char* name);
