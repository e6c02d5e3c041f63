// The properties of the Change command, by the numbers of its choices; they pick the setter
// that ChangeSelectionColor, ChangeSelectionCode and ChangeSelectionReal call.
#pragma once

namespace ChangeId {
inline constexpr int kLineColor = 101;
inline constexpr int kLineType = 102;
inline constexpr int kLineWidth = 103;
inline constexpr int kTextFont = 104;   // text colour, font number and height, one after another
inline constexpr int kTextAngle = 105;
inline constexpr int kTextOrientation = 106;
inline constexpr int kTextJustification = 107;
inline constexpr int kPointColor = 108;
inline constexpr int kPointType = 109;
inline constexpr int kPointSize = 110;
}
