// qmap-icons FOLDER: the program icon at the icon theme's usual sizes, as
// FOLDER/hicolor/NxN/apps/quillmap.png, for the desktop entry and the drawing file types.
#include <cstdio>
#include <string>

#include "platform/dos_paths.h"
#include "platform/icon_file.h"
#include "res/qmap_icon.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: qmap-icons FOLDER\n");
        return 2;
    }
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string folder = std::string(argv[1]) + "/hicolor/" + std::to_string(size) + "x" +
                                   std::to_string(size) + "/apps";
        const std::string path = folder + "/quillmap.png";
        if (!CreateFolders(folder) || !WriteIconPng(ProgramIcon(), size, path.c_str())) {
            std::fprintf(stderr, "qmap-icons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
