// Mapping modes: window and viewport origins and extents, and the conversions between logical
// and device coordinates (integer, rounding half away from zero).
#include <algorithm>
#include <cstdlib>

#include "platform/gdi_state.h"

namespace {

// a × b / c rounded half away from zero, in 64 bits.
std::int64_t MulDivRound(std::int64_t a, std::int64_t b, std::int64_t c)
{
    const std::int64_t product = a * b;
    // Adding half the divisor before dividing rounds halves up in magnitude: 5 × 1 / 2 gives (10 +
    // 2) / 4 = 3, and -5 gives -3 once the sign is back. The divisor c must not be 0.
    const std::int64_t magnitude = (2 * std::llabs(product) + std::llabs(c)) / (2 * std::llabs(c));
    return (product < 0) != (c < 0) ? -magnitude : magnitude;
}

// x goes into the low word and y into the high word, each cut to 16 bits.
DWORD Pack(POINT p) { return static_cast<DWORD>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y))); }

bool KeepsExtents(int mode) { return mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC; }

// Logical units per inch of the fixed-scale modes.
int UnitsPerInch(int mode)
{
    // The 0 for other modes doubles as SetMapMode's test for a fixed scale.
    switch (mode) {
    case MM_LOMETRIC: return 254;
    case MM_HIMETRIC: return 2540;
    case MM_LOENGLISH: return 100;
    case MM_HIENGLISH: return 1000;
    case MM_TWIPS: return 1440;
    default: return 0;
    }
}

// Isotropic mapping keeps logical units square: the viewport extent shrinks to the smaller scale,
// but never to 0, which the conversions divide by.
void MakeIsotropic(DeviceContext* dc)
{
    POINT& w = dc->s.windowExt;
    POINT& v = dc->s.viewportExt;
    // Compares device pixels per logical unit on both axes and shrinks the viewport on the larger
    // one. A window of 100 × 100 on a viewport of 200 × 50 has scales 2 and 0.5, so the viewport
    // becomes 50 × 50. Only the viewport extent changes.
    const double sx = std::abs(static_cast<double>(v.x) / w.x);
    const double sy = std::abs(static_cast<double>(v.y) / w.y);
    const auto shrunk = [](int keptSign, std::int64_t magnitude) {
        // The magnitude comes in without a sign, so the old extent's sign is put back to keep the
        // axis direction: an extent of -100 whose magnitude rounds to 0 becomes -1.
        return static_cast<int>((keptSign < 0 ? -1 : 1) * std::max<std::int64_t>(magnitude, 1));
    };
    if (sx < sy)
        v.y = shrunk(v.y, MulDivRound(std::abs(v.x), std::abs(w.y), std::abs(w.x)));
    else if (sy < sx)
        v.x = shrunk(v.x, MulDivRound(std::abs(v.y), std::abs(w.x), std::abs(w.y)));
}

}   // namespace

// Must run after every change of mode, origin or extent, since ToDevice and ToLogical return their
// input untouched while the flag is set. Equal extents count as identity in any mode, because
// their ratio is 1.
void UpdateMappingCache(DeviceContext* dc)
{
    const DcState& s = dc->s;
    const bool noOffset = s.windowOrg.x == 0 && s.windowOrg.y == 0 && s.viewportOrg.x == 0 &&
                          s.viewportOrg.y == 0;
    dc->identityMapping = noOffset && (s.mapMode == MM_TEXT || (s.windowExt.x == s.viewportExt.x &&
                                                                 s.windowExt.y == s.viewportExt.y));
}

POINT ToDevice(const DeviceContext* dc, int x, int y)
{
    if (dc->identityMapping)
        return {x, y};
    const DcState& s = dc->s;
    if (s.mapMode == MM_TEXT)
        return {x - s.windowOrg.x + s.viewportOrg.x, y - s.windowOrg.y + s.viewportOrg.y};
    // The window origin comes off before scaling and the viewport origin goes on after it. With
    // window extent 254 and viewport extent 96, logical 100 becomes 37.8, rounded to 38.
    return {static_cast<int>(MulDivRound(x - s.windowOrg.x, s.viewportExt.x, s.windowExt.x) + s.viewportOrg.x),
            static_cast<int>(MulDivRound(y - s.windowOrg.y, s.viewportExt.y, s.windowExt.y) + s.viewportOrg.y)};
}

// ToDevice with the roles of window and viewport exchanged. Rounding means a round trip need not
// return the same number: with extents 254 and 96, logical 100 maps to 38, and 38 maps back to
// 101.
POINT ToLogical(const DeviceContext* dc, int x, int y)
{
    if (dc->identityMapping)
        return {x, y};
    const DcState& s = dc->s;
    if (s.mapMode == MM_TEXT)
        return {x - s.viewportOrg.x + s.windowOrg.x, y - s.viewportOrg.y + s.windowOrg.y};
    return {static_cast<int>(MulDivRound(x - s.viewportOrg.x, s.windowExt.x, s.viewportExt.x) + s.windowOrg.x),
            static_cast<int>(MulDivRound(y - s.viewportOrg.y, s.windowExt.y, s.viewportExt.y) + s.windowOrg.y)};
}

// Device pixels per logical unit, without a sign, so it suits widths such as the pen's even where
// an axis is flipped.
double DeviceScaleX(const DeviceContext* dc)
{
    if (dc->s.mapMode == MM_TEXT)
        return 1.0;
    return std::abs(static_cast<double>(dc->s.viewportExt.x) / dc->s.windowExt.x);
}

double DeviceScaleY(const DeviceContext* dc)
{
    if (dc->s.mapMode == MM_TEXT)
        return 1.0;
    return std::abs(static_cast<double>(dc->s.viewportExt.y) / dc->s.windowExt.y);
}

// For distances rather than positions: origins play no part, and the absolute extents keep a
// flipped axis from turning a length negative.
int LengthToLogicalX(const DeviceContext* dc, int deviceLength)
{
    if (dc->s.mapMode == MM_TEXT)
        return deviceLength;
    return static_cast<int>(MulDivRound(deviceLength, std::abs(dc->s.windowExt.x), std::abs(dc->s.viewportExt.x)));
}

int LengthToLogicalY(const DeviceContext* dc, int deviceLength)
{
    if (dc->s.mapMode == MM_TEXT)
        return deviceLength;
    return static_cast<int>(MulDivRound(deviceLength, std::abs(dc->s.windowExt.y), std::abs(dc->s.viewportExt.y)));
}

int SetMapMode(HDC dc, int mode)
{
    // A null device or unknown mode answers 0, which is no valid mode, and changes nothing.
    if (!dc || mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    const int previous = dc->s.mapMode;
    dc->s.mapMode = mode;
    if (const int perInch = UnitsPerInch(mode)) {
        // Fixed scales: y grows upward, as on paper.
        dc->s.windowExt = {perInch, perInch};
        // The negative height is what turns the y axis upward; one inch of logical units spans one
        // inch of device dots.
        dc->s.viewportExt = {dc->dpiX, -dc->dpiY};
    } else if (mode == MM_TEXT) {
        dc->s.windowExt = {1, 1};
        dc->s.viewportExt = {1, 1};
    } else if (mode == MM_ISOTROPIC) {
        // Here the extents of the previous mode stay and are only made square; MM_ANISOTROPIC
        // keeps them as they are.
        MakeIsotropic(dc);
    }
    UpdateMappingCache(dc);
    return previous;
}

int GetMapMode(HDC dc) { return dc ? dc->s.mapMode : 0; }

namespace {

// Sets one extent in the modes that keep extents; the previous value packed.
DWORD SetExtent(HDC dc, POINT DcState::*extent, int x, int y)
{
    // A zero extent is refused because both conversion directions divide by one of the extents.
    if (!dc || x == 0 || y == 0)
        return 0;
    // Taken before the mode check, so the fixed modes also report their extent although they
    // ignore the new one.
    const DWORD previous = Pack(dc->s.*extent);
    if (!KeepsExtents(dc->s.mapMode))
        return previous;
    dc->s.*extent = {x, y};
    // Repeated after either extent changes. The shrunk viewport is stored, so a later SetWindowExt
    // starts from that and not from the size first asked for.
    if (dc->s.mapMode == MM_ISOTROPIC)
        MakeIsotropic(dc);
    UpdateMappingCache(dc);
    return previous;
}

// Origins apply in every mode, so unlike SetExtent there is no mode check, and zero is a normal
// value.
DWORD SetOrigin(HDC dc, POINT DcState::*origin, int x, int y)
{
    if (!dc)
        return 0;
    const DWORD previous = Pack(dc->s.*origin);
    dc->s.*origin = {x, y};
    UpdateMappingCache(dc);
    return previous;
}

}   // namespace

// The member pointer tells the shared helper which field of the state to replace.
DWORD SetWindowExt(HDC dc, int x, int y) { return SetExtent(dc, &DcState::windowExt, x, y); }
DWORD SetViewportExt(HDC dc, int x, int y) { return SetExtent(dc, &DcState::viewportExt, x, y); }
DWORD SetWindowOrg(HDC dc, int x, int y) { return SetOrigin(dc, &DcState::windowOrg, x, y); }
DWORD SetViewportOrg(HDC dc, int x, int y) { return SetOrigin(dc, &DcState::viewportOrg, x, y); }

DWORD GetWindowExt(HDC dc) { return dc ? Pack(dc->s.windowExt) : 0; }
DWORD GetViewportExt(HDC dc) { return dc ? Pack(dc->s.viewportExt) : 0; }
// An origin at (0, 0) also packs to 0, so this result alone does not tell it from a null device.
DWORD GetWindowOrg(HDC dc) { return dc ? Pack(dc->s.windowOrg) : 0; }
DWORD GetViewportOrg(HDC dc) { return dc ? Pack(dc->s.viewportOrg) : 0; }

BOOL DPtoLP(HDC dc, POINT* points, int count)
{
    // A null array is accepted when there are no points to convert, and the call then succeeds.
    if (!dc || (!points && count > 0))
        return FALSE;
    for (int i = 0; i < count; ++i)
        points[i] = ToLogical(dc, points[i].x, points[i].y);
    return TRUE;
}

BOOL LPtoDP(HDC dc, POINT* points, int count)
{
    if (!dc || (!points && count > 0))
        return FALSE;
    // Each point is overwritten in the caller's array with its device position.
    for (int i = 0; i < count; ++i)
        points[i] = ToDevice(dc, points[i].x, points[i].y);
    return TRUE;
}
