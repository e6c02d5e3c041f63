// The icons of the library symbols, made at build time from the symbol drawings themselves.
#pragma once

#include <span>

// Rows of 32 characters, '#' drawn and ' ' transparent, top row first.
struct SymbolIcon {
    const char* stem;              // the symbol file stem
    const char* const* rows;       // 32 rows
};
inline constexpr int kSymbolIconSide = 32;

std::span<const SymbolIcon> SymbolIcons();
