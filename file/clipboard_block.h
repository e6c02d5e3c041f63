// The block of the clipboard's drawing format: the font table (a count, then font records), the
// figure records (name, origin, element records, a zero type code) with the selection last and
// every figure after those it places, and a record with an empty name at the end. Element and
// font records are the bytes of their file form.
#pragma once

#include <cstddef>

#include "db/figure_name_list.h"
#include "platform/types.h"

class FigureTable;

// The largest block the format allows: its readers address it with 16-bit offsets.
inline constexpr DWORD kMaxClipboardBlockBytes = 65535;

// The figures a copy of the selection writes, and the size of its block.
struct ClipboardCopy {
    FigureNameList names;
    DWORD size = 0;
    ClipboardCopy() = default;
    ClipboardCopy(const ClipboardCopy&) = delete;
    ClipboardCopy& operator=(const ClipboardCopy&) = delete;
    ~ClipboardCopy();
};

// Collects the selection and the figures its inserts place, and sizes the block. 0 when nothing
// is selected, a placed figure cannot be collected (one that places the selection, nesting
// deeper than 11, no memory) or the block would pass kMaxClipboardBlockBytes.
int PrepareClipboardBlock(FigureTable& table, ClipboardCopy& copy);
// Writes the prepared block into copy.size zeroed bytes, with the selection's origin set to the
// reference point; 0 when a figure is missing or an element cannot be written.
int WriteClipboardBlock(FigureTable& table, const ClipboardCopy& copy, double referenceX,
                        double referenceY, BYTE* block);
// Reads a block into the drawing: fonts found or added, figures the drawing lacks created, the
// selection's elements appended to "MAIN" moved from the reference point to (x, y), in one new
// edit group, each drawn. 1 when the font table was read (a damaged record then ends the
// reading and what came before it stays), 0 when it was not. Never reads past `size` bytes.
int ReadClipboardBlock(FigureTable& table, const BYTE* block, std::size_t size, double x, double y);
