// The program-wide record of current drawing settings and the code tables of its coded fields.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"

// Line type codes are the pen styles of the graphics interface.
namespace LineTypeCode {
inline constexpr std::int16_t kSolid = 0;
inline constexpr std::int16_t kDash = 1;
inline constexpr std::int16_t kDot = 2;
inline constexpr std::int16_t kDashDot = 3;
inline constexpr std::int16_t kDashDotDot = 4;
}

// Point type codes; any code outside 2..4 is a plus.
namespace PointTypeCode {
inline constexpr std::int16_t kPlus = 1;
inline constexpr std::int16_t kX = 2;
inline constexpr std::int16_t kCircle = 3;
inline constexpr std::int16_t kBox = 4;
}

// Snap modes are the button numbers of the snap dialog; callers snap only above kNone.
namespace SnapModeCode {
inline constexpr std::int16_t kNone = 101;
inline constexpr std::int16_t kEnd = 102;
inline constexpr std::int16_t kCenter = 103;
inline constexpr std::int16_t kPoint = 104;
}

// Text justification: the text-alignment flag word of the graphics interface.
namespace JustificationFlag {
inline constexpr std::int16_t kLeft = 0;
inline constexpr std::int16_t kRight = 2;
inline constexpr std::int16_t kCenter = 6;
inline constexpr std::int16_t kTop = 0;
inline constexpr std::int16_t kBottom = 8;
inline constexpr std::int16_t kBaseline = 24;
}

struct CodeName {
    std::int16_t code;
    const char* name;
    int button;   // dialog button of the code, 0 where there is none
};

inline constexpr CodeName kLineTypes[] = {
    {LineTypeCode::kSolid,       "Solid",        101},
    {LineTypeCode::kDash,        "Dash",         102},
    {LineTypeCode::kDot,         "Dot",          103},
    {LineTypeCode::kDashDot,     "Dash-Dot",     104},
    {LineTypeCode::kDashDotDot,  "Dash-Dot-Dot", 105},
};

inline constexpr CodeName kPointTypes[] = {
    {PointTypeCode::kPlus,    "Plus",   101},
    {PointTypeCode::kX,       "X",      102},
    {PointTypeCode::kCircle,  "Circle", 103},
    {PointTypeCode::kBox,     "Box",    104},
};

// Names of the snap modes as the status pane shows them.
inline constexpr CodeName kSnapModes[] = {
    {SnapModeCode::kNone,    "NONE",   101},
    {SnapModeCode::kEnd,     "END",    102},
    {SnapModeCode::kCenter,  "CENTER", 103},
    {SnapModeCode::kPoint,   "POINT",  104},
};

// The shape a point type code is drawn, shown and listed as.
constexpr std::int16_t EffectivePointType(std::int16_t code)
{
    return code >= PointTypeCode::kX && code <= PointTypeCode::kBox ? code : PointTypeCode::kPlus;
}

enum class HorizontalJustification { Left, Right, Center };
enum class VerticalJustification { Top, Bottom, Baseline };

// Centre when bits 2 and 4 are set, else right when bit 2 is, else left.
constexpr HorizontalJustification DecodeHorizontal(std::int16_t flags)
{
    return (flags & 6) == 6 ? HorizontalJustification::Center
           : (flags & 2)    ? HorizontalJustification::Right
                            : HorizontalJustification::Left;
}

// Baseline when bits 8 and 16 are set, else bottom when bit 8 is, else top.
constexpr VerticalJustification DecodeVertical(std::int16_t flags)
{
    return (flags & 24) == 24 ? VerticalJustification::Baseline
           : (flags & 8)      ? VerticalJustification::Bottom
                              : VerticalJustification::Top;
}

// The table row of a code, or null.
template <std::size_t N>
constexpr const CodeName* FindCode(const CodeName (&table)[N], std::int16_t code)
{
    for (const CodeName& row : table)
        if (row.code == code)
            return &row;
    return nullptr;
}

struct CurrentSettings {
    COLORREF LineColor = RGB(0, 0, 0);
    std::int16_t LineType = LineTypeCode::kSolid;
    double LineWidth = 0.0;
    std::int16_t FontCount = 0;
    std::int16_t TextFont = -1;   // -1: the system font
    double TextHeight = 0.2;      // inches of plotted paper
    COLORREF TextColor = RGB(0, 0, 0);
    double TextAngle = 0.0;         // degrees
    double TextOrientation = 0.0;   // degrees
    std::int16_t TextJustification = JustificationFlag::kLeft | JustificationFlag::kTop;
    COLORREF PointColor = RGB(0, 0, 0);
    std::int16_t PointType = 0;   // counts as plus
    double PointSize = 2.0;
    std::int16_t SnapMode = SnapModeCode::kNone;
    COLORREF SelectionColor = RGB(192, 192, 192);
    std::int16_t TrueTypeOnly = 1;
};

// The one record of the program.
CurrentSettings& Settings();
