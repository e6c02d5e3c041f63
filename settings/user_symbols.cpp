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

bool HasSymbolExtension(const fs::path& file)
{
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return extension == ".SYM";
}

// The figure name of a symbol file: its name as the program spells it (a Latin-1 letter is one
// byte, as in every text the program shows), without ".SYM"; empty when no figure can bear it.
std::string FigureNameOf(const std::string& programPath)
{
    const std::size_t start = programPath.find_last_of('/') + 1;
    const std::size_t length = programPath.size() - start - 4;
    return length >= 1 && length <= 8 ? programPath.substr(start, length) : std::string();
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
        if (entry.is_regular_file(error) && HasSymbolExtension(entry.path()))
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
        const std::string path = ProgramPathForHostPath(host.c_str());
        std::string stem = FigureNameOf(path);
        if (stem.empty())
            continue;
        const fs::file_time_type written = fs::last_write_time(file, error);
        CachedIcon& cached = iconCache[host];
        if (cached.icon.empty() || cached.written != written)
            cached = {written, ReadIcon(path)};
        if (cached.icon.empty())
            continue;   // not a readable drawing
        symbols.push_back({std::move(stem), path, cached.icon});
    }
    return symbols;
}
