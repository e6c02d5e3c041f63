// Big test drawings written straight to a file, fast enough for a million elements.
#include "lines_drawing.h"

#include <cstdint>
#include <cstring>
#include <fstream>

// Builds a complete drawing in one memory string and writes it out in a single call. Small helpers
// append each value's raw bytes, so the order of the calls is the file's layout.
void WriteLinesDrawing(const std::string& path, int count)
{
    std::string bytes;
    const auto raw = [&](const void* value, std::size_t size) {
        bytes.append(static_cast<const char*>(value), size);   // little-endian, as the file is
    };
    const auto int16 = [&](std::int16_t v) { raw(&v, 2); };
    const auto real = [&](double v) { raw(&v, 8); };
    const auto name = [&](const char* text) {
        char field[9] = {};
        // At most eight characters are copied into the zeroed field, so the ninth byte stays null.
        std::strncpy(field, text, sizeof field - 1);
        raw(field, sizeof field);
    };
    bytes += "Quillmap    1.10c             ";
    for (double v : {1.0, 0.0, 0.0, 1000.0, 1000.0, 0.0, 0.0, 0.0, 0.0})
        real(v);
    int16(4);
    name("MAIN");
    real(0);
    real(0);
    // One line record takes 50 bytes; reserving them avoids repeated copying as the string grows.
    bytes.reserve(bytes.size() + static_cast<std::size_t>(count) * 50 + 64);
    for (int i = 0; i < count; ++i) {
        // The products need 64 bits: 999999 * 104729 is about 105 billion.
        const double x = static_cast<double>((std::int64_t{i} * 7919) % 1000);
        const double y = static_cast<double>((std::int64_t{i} * 104729) % 1000);
        const std::uint32_t color = static_cast<std::uint32_t>(i) & 0xFFFFFF;
        int16(1);
        int16(0);
        raw(&color, 4);
        real(x);
        real(y);
        int16(0);
        real(0.0);
        real(x + 3.0);
        real(y + 2.0);
    }
    int16(5);
    name("FONT");
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
