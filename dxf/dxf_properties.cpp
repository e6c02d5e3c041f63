// The DXF colour palette, line types, line weights and units.
#include "dxf/dxf_properties.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "settings/current_settings.h"

namespace dxf {
namespace {

// Translates between DXF's ways of stating colour, line type, lineweight and unit and the ones
// this program uses. Most functions are plain lookups or arithmetic over constant tables; the
// colour palette is computed once on first use and then shared by both directions of index
// conversion. Lineweights are paper sizes and widths are drawing sizes, so the conversions between
// them take the plot scale. Values outside a table get a fixed fallback or -1 instead of an error.
struct Rgb {
    int r, g, b;
};

// Indexes 10 to 249 run through 24 hues in steps of 15 degrees; each hue has five shades, each
// once at full saturation and once half way to grey.
constexpr std::array<int, 5> kShadeValues = {255, 165, 127, 76, 38};
// Indexes 0 to 9 follow no hue rule. Index 7 is listed as black, though viewers show it in
// whatever contrasts with the background.
constexpr std::array<Rgb, 10> kBaseColors = {{{0, 0, 0},       {255, 0, 0},     {255, 255, 0},
                                              {0, 255, 0},     {0, 255, 255},   {0, 0, 255},
                                              {255, 0, 255},   {0, 0, 0},       {65, 65, 65},
                                              {128, 128, 128}}};
constexpr std::array<int, 6> kGreys = {51, 91, 132, 173, 214, 255};

// Expects 0 to 255. Index 33 has hue 30 and shade value 165 and is pale: full saturation gives
// 165, 82.5, 0, and moving each channel half way to 165 gives 165, 123, 82 after truncation.
Rgb PaletteColor(int index)
{
    if (index < 10)
        return kBaseColors[static_cast<std::size_t>(index)];
    if (index >= 250)
        return {kGreys[static_cast<std::size_t>(index - 250)], kGreys[static_cast<std::size_t>(index - 250)],
                kGreys[static_cast<std::size_t>(index - 250)]};
    // The integer division comes first on purpose: 30 to 39 all give hue 30.
    const int hue = (index - 10) / 10 * 15;
    // The last digit holds both choices: its half picks the shade, and an odd digit means pale.
    const int shade = (index % 10) / 2;
    const bool pale = index % 2 == 1;
    const double value = kShadeValues[static_cast<std::size_t>(shade)];
    // The hue at full saturation and this value.
    const double sector = hue / 60.0;
    const double fraction = sector - std::floor(sector);
    double channels[3] = {0, 0, 0};
    // Each 60 degree sector has one channel full, one at zero and one rising or falling with the
    // fraction. The largest hue is 345, which lands in the default case.
    switch (static_cast<int>(sector)) {
    case 0: channels[0] = 1; channels[1] = fraction; break;
    case 1: channels[0] = 1 - fraction; channels[1] = 1; break;
    case 2: channels[1] = 1; channels[2] = fraction; break;
    case 3: channels[1] = 1 - fraction; channels[2] = 1; break;
    case 4: channels[0] = fraction; channels[2] = 1; break;
    default: channels[0] = 1; channels[2] = 1 - fraction; break;
    }
    int out[3];
    for (int i = 0; i < 3; ++i) {
        double c = channels[i] * value;
        if (pale)
            c += (value - c) / 2;
        out[i] = static_cast<int>(c);
    }
    return {out[0], out[1], out[2]};
}

const std::array<Rgb, 256>& Palette()
{
    // A static local is initialised on the first call only, which matters as NearestAci asks for
    // the palette in its loop.
    static const std::array<Rgb, 256> palette = [] {
        std::array<Rgb, 256> colors{};
        for (int i = 0; i < 256; ++i)
            colors[static_cast<std::size_t>(i)] = PaletteColor(i);
        return colors;
    }();
    return palette;
}

// Positive lengths are dashes, negative ones gaps and zero a dot.
constexpr double kDashed[] = {0.5, -0.25};
constexpr double kDot[] = {0.0, -0.25};
constexpr double kDashDot[] = {0.5, -0.25, 0.0, -0.25};
constexpr double kDivide[] = {0.5, -0.25, 0.0, -0.25, 0.0, -0.25};

// The position in this table is the line type code that LinetypeFor takes, so entries cannot be
// reordered freely.
constexpr LinetypeEntry kLinetypes[] = {
    {"CONTINUOUS", "Solid line", {}},
    {"DASHED", "Dashed __ __ __ __", kDashed},
    {"DOT", "Dot . . . . . . . .", kDot},
    {"DASHDOT", "Dash dot __ . __ . __", kDashDot},
    {"DIVIDE", "Divide __ . . __ . .", kDivide},
};

// Matching by prefix lets variants such as DASHED2 share the entry of DASHED.
struct NamePrefix {
    const char* prefix;
    std::int16_t lineType;
};
// Checked in order: a longer prefix before the shorter one it starts with.
constexpr NamePrefix kNamePrefixes[] = {
    {"CONTINUOUS", LineTypeCode::kSolid}, {"DASHDOTDOT", LineTypeCode::kDashDotDot},
    {"DASHDOT", LineTypeCode::kDashDot},  {"DASH DOT", LineTypeCode::kDashDot},
    {"DASHED", LineTypeCode::kDash},      {"DASH", LineTypeCode::kDash},
    {"DIVIDE", LineTypeCode::kDashDotDot}, {"DOT", LineTypeCode::kDot},
    {"CENTER", LineTypeCode::kDashDot},   {"CENTRE", LineTypeCode::kDashDot},
    {"BORDER", LineTypeCode::kDashDot},   {"PHANTOM", LineTypeCode::kDashDotDot},
    {"HIDDEN", LineTypeCode::kDash},      {"SOLID", LineTypeCode::kSolid},
};

// ACAD_ISO02W100 to ACAD_ISO15W100, by their number.
constexpr std::int16_t kIsoLinetypes[] = {
    LineTypeCode::kDash,       LineTypeCode::kDash,       LineTypeCode::kDashDot,
    LineTypeCode::kDashDotDot, LineTypeCode::kDashDotDot, LineTypeCode::kDot,
    LineTypeCode::kDash,       LineTypeCode::kDash,       LineTypeCode::kDashDot,
    LineTypeCode::kDashDot,    LineTypeCode::kDashDotDot, LineTypeCode::kDashDotDot,
    LineTypeCode::kDashDotDot, LineTypeCode::kDashDotDot,
};

// The lineweights DXF allows, in hundredths of a millimetre; a value between two of them has to be
// rounded.
constexpr int kLineweights[] = {0,  5,  9,  13, 15, 18, 20,  25,  30,  35,  40,  50,
                                53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
constexpr double kHundredthsOfMmPerInch = 2540.0;

}  // namespace

COLORREF AciColor(int index)
{
    // Index 0 means by block and 256 by layer, neither a colour of its own, so both give black
    // here.
    if (index < 1 || index > 255)
        return 0;
    const Rgb c = Palette()[static_cast<std::size_t>(index)];
    return RGB(c.r, c.g, c.b);
}

int NearestAci(COLORREF color)
{
    const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    // Pure black and pure white both become the foreground index, which stays visible on a dark or
    // a light background.
    if ((r == 0 && g == 0 && b == 0) || (r == 255 && g == 255 && b == 255))
        return kAciForeground;
    int best = 1;
    long bestDistance = LONG_MAX;
    for (int i = 1; i < 256; ++i) {
        // Skipped because its palette entry is black, and very dark colours would otherwise turn
        // into the foreground colour.
        if (i == kAciForeground)
            continue;
        const Rgb c = Palette()[static_cast<std::size_t>(i)];
        const long distance = long(c.r - r) * (c.r - r) + long(c.g - g) * (c.g - g) +
                              long(c.b - b) * (c.b - b);
        // The strict comparison keeps the lowest index on a tie: pure red matches 1 and 10
        // exactly, and 1 is returned.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

COLORREF ColorFromTrueColor(int value)
{
    // DXF puts red in the high byte and COLORREF puts it in the low one, so the bytes change
    // places: 0xFF8000 is red 255, green 128, blue 0.
    return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

int TrueColorFromColor(COLORREF color)
{
    return (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
}

LinetypeEntry LinetypeFor(std::int16_t lineType)
{
    // Also guards against negative codes; anything outside the table is drawn as a continuous
    // line.
    if (lineType < 0 || lineType >= static_cast<std::int16_t>(std::size(kLinetypes)))
        return kLinetypes[0];
    return kLinetypes[lineType];
}

std::span<const LinetypeEntry> ProgramLinetypes() { return kLinetypes; }

int LineTypeFromName(std::string_view name)
{
    std::string upper(name);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // An entity without a line type name counts as solid, whereas an unrecognised name gives -1.
    if (upper.empty())
        return LineTypeCode::kSolid;
    constexpr std::string_view kIso = "ACAD_ISO";
    if (upper.starts_with(kIso)) {
        // atoi stops at the W, so "ACAD_ISO04W100" gives 4 and the third entry, dash dot. Without
        // digits it gives 0, which the range test turns away.
        const int number = std::atoi(upper.c_str() + kIso.size());
        if (number >= 2 && number <= 15)
            return kIsoLinetypes[number - 2];
        return -1;
    }
    for (const NamePrefix& entry : kNamePrefixes)
        if (upper.starts_with(entry.prefix))
            return entry.lineType;
    return -1;
}

std::int16_t LineTypeFromPattern(std::span<const double> pattern)
{
    int dashes = 0;
    int dots = 0;
    // Gaps are not counted. One dash and two dots give dash dot dot, two dashes and one dot give
    // dash dot, and an empty pattern is solid.
    for (double length : pattern) {
        if (length > 0)
            ++dashes;
        else if (length == 0)
            ++dots;
    }
    if (dashes > 0 && dots == 0)
        return LineTypeCode::kDash;
    if (dashes == 0 && dots > 0)
        return LineTypeCode::kDot;
    if (dashes > 0 && dots > 0)
        return dots > dashes ? LineTypeCode::kDashDotDot : LineTypeCode::kDashDot;
    return LineTypeCode::kSolid;
}

int NearestLineweight(double millimetresTimes100)
{
    int best = kLineweights[0];
    // The strict comparison over ascending weights keeps the lighter one on a tie, so 7 becomes 5.
    // Anything above 211 becomes 211.
    for (int weight : kLineweights)
        if (std::abs(weight - millimetresTimes100) < std::abs(best - millimetresTimes100))
            best = weight;
    return best;
}

double WidthFromLineweight(int lineweight, double plotScale)
{
    // Negative lineweights are DXF's markers for by layer, by block and default, so they carry no
    // width of their own. A lineweight of 25 at scale 48 gives about 0.47.
    return lineweight <= 0 ? 0.0 : lineweight / kHundredthsOfMmPerInch * plotScale;
}

int LineweightFromWidth(double width, double plotScale)
{
    // Written as negated comparisons so that a NaN is caught too, and a zero scale never reaches
    // the division.
    if (!(width > 0) || !(plotScale > 0))
        return 0;
    // Dividing by the scale returns to paper size: 0.48 at scale 48 is 0.01 inch, or 25.4
    // hundredths of a millimetre, and rounds to 25.
    return NearestLineweight(width / plotScale * kHundredthsOfMmPerInch);
}

double InchesPerUnit(int insunits)
{
    // The metric cases state the unit in millimetres and divide by 25.4, so a metre is 1000 /
    // 25.4, about 39.37 inches. An unknown code leaves lengths as they are.
    switch (insunits) {
    case 1: return 1.0;                     // inches
    case 2: return 12.0;                    // feet
    case 3: return 63360.0;                 // miles
    case 4: return 1.0 / 25.4;              // millimetres
    case 5: return 1.0 / 2.54;              // centimetres
    case 6: return 1000.0 / 25.4;           // metres
    case 7: return 1000000.0 / 25.4;        // kilometres
    case 8: return 1e-6;                    // microinches
    case 9: return 1e-3;                    // mils
    case 10: return 36.0;                   // yards
    case 11: return 1e-7 / 25.4;            // angstroms
    case 12: return 1e-6 / 25.4;            // nanometres
    case 13: return 1e-3 / 25.4;            // microns
    case 14: return 100.0 / 25.4;           // decimetres
    case 15: return 10000.0 / 25.4;         // decametres
    case 16: return 100000.0 / 25.4;        // hectometres
    case 17: return 1e12 / 25.4;            // gigametres
    case 18: return 1.495978707e14 / 25.4;  // astronomical units
    case 19: return 9.4607304725808e18 / 25.4;   // light years
    case 20: return 3.08567758149137e19 / 25.4;  // parsecs
    case 21: return 1200.0 / 3937.0 * 1000.0 / 25.4;   // US survey feet
    default: return 1.0;                    // unitless or unknown
    }
}

}  // namespace dxf
