// Finding the user's symbols and drawing their icons.
#include "settings/user_symbols.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <system_error>
#include <utility>

#include "db/figure_table.h"
#include "file/drawing_file.h"
#include "platform/kernel.h"
#include "platform/message_box_console.h"
#include "render/plot_scale.h"
#include "render/symbol_icon.h"
#include "res/symbol_icons.h"
#include "settings/current_settings.h"

namespace fs = std::filesystem;

namespace {

struct CachedIcon {
    fs::file_time_type written;
    std::vector<std::string> icon;
};

// Icons by file, so that a dialog opened again reads nothing new.
std::map<std::string, CachedIcon> iconCache;

bool IsSymbolFile(const fs::path& file)
{
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const std::string stem = file.stem().string();
    return extension == ".SYM" && !stem.empty() && stem.size() <= 8;
}

// Reads the drawing into a table of its own and draws its icon; empty when it cannot be read.
// Its messages go to standard error: a broken file in the folder is left out, not reported at
// every opening of the library.
std::vector<std::string> ReadIcon(const std::string& path)
{
    const double plotScale = PlotScale();
    const std::int16_t fontCount = Settings().FontCount;
    SetMessageBoxConsole(TRUE);
    std::vector<std::string> icon;
    {
        std::unique_ptr<FigureTable> table(new (std::nothrow) FigureTable);
        Settings().FontCount = 0;
        if (table && LoadFigureTable(nullptr, path.c_str(), *table, LoadMode::Open))
            icon = DrawSymbolIcon(*table, kSymbolIconSide);
    }
    SetMessageBoxConsole(FALSE);
    Settings().FontCount = fontCount;
    SetPlotScale(plotScale);
    return icon;
}

}  // namespace

std::string UserSymbolFolder()
{
    return UserDataFolder() + "/quillmap/symbols";
}

std::vector<UserSymbol> FindUserSymbols()
{
    std::vector<fs::path> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(UserSymbolFolder(), error))
        if (entry.is_regular_file(error) && IsSymbolFile(entry.path()))
            files.push_back(entry.path());
    // By name as a person reads it: without regard to case.
    const auto folded = [](const fs::path& file) {
        std::string name = file.filename().string();
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        return name;
    };
    std::sort(files.begin(), files.end(),
              [&folded](const fs::path& a, const fs::path& b) { return folded(a) < folded(b); });
    std::vector<UserSymbol> symbols;
    for (const fs::path& file : files) {
        if (symbols.size() == kMostUserSymbols)
            break;
        const std::string host = file.string();
        const fs::file_time_type written = fs::last_write_time(file, error);
        CachedIcon& cached = iconCache[host];
        if (cached.icon.empty() || cached.written != written)
            cached = {written, ReadIcon(ProgramPathForHostPath(host.c_str()))};
        if (cached.icon.empty())
            continue;   // not a readable drawing
        symbols.push_back({file.stem().string(), ProgramPathForHostPath(host.c_str()), cached.icon});
    }
    return symbols;
}
