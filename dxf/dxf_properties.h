// The DXF side of this program's element properties: the 256 indexed colours, line type names
// and patterns, line weights and drawing units.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/types.h"

namespace dxf {

// Index 7 shows black on a white background, which is this program's background.
inline constexpr int kAciForeground = 7;
inline constexpr int kAciByBlock = 0;
inline constexpr int kAciByLayer = 256;

// The colour of an index 1 to 255 (7 as black); other indexes give black.
COLORREF AciColor(int index);
// The index 1 to 255 nearest to a colour; black and white give 7.
int NearestAci(COLORREF color);
// DXF true colours (group 420) are 0xRRGGBB.
COLORREF ColorFromTrueColor(int value);
int TrueColorFromColor(COLORREF color);

// The name, description and pattern (dashes positive, gaps negative, dots 0, in inches) of each
// of this program's line types, by code.
struct LinetypeEntry {
    const char* name;
    const char* description;
    std::span<const double> pattern;
};
LinetypeEntry LinetypeFor(std::int16_t lineType);
std::span<const LinetypeEntry> ProgramLinetypes();

// A line type name of another program as one of ours: the usual names and their ISO and scaled
// variants; -1 for a name we do not know.
int LineTypeFromName(std::string_view name);
// A pattern as one of ours by its dashes and dots: solid when nothing matches.
std::int16_t LineTypeFromPattern(std::span<const double> pattern);

// Line weights are hundredths of a millimetre of paper, from a fixed list.
int NearestLineweight(double millimetresTimes100);
double WidthFromLineweight(int lineweight, double plotScale);   // drawing units
int LineweightFromWidth(double width, double plotScale);

// Inches per unit of $INSUNITS; 1 for unitless and unknown codes.
double InchesPerUnit(int insunits);

}  // namespace dxf
