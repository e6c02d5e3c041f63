// What an X screen shows, read by a client of its own: the pointer's shape now and where a
// program's top-level window is. Xlib stays in the source file, its macros away from ours.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CursorImage {
    std::string name;   // the theme's name of the shape, empty when it has none
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;   // ARGB, rows top to bottom

    bool SameShape(const CursorImage& other) const
    {
        return width == other.width && height == other.height && pixels == other.pixels;
    }
};

class ScreenReader {
public:
    explicit ScreenReader(const std::string& display);
    ~ScreenReader();
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    bool Connected() const { return display_ != nullptr; }
    CursorImage Cursor() const;
    // The screen position of the mapped top-level window whose name begins with `prefix`.
    bool FindWindow(const std::string& prefix, int& x, int& y) const;

private:
    void* display_ = nullptr;
};
