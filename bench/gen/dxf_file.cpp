// An R12-style ASCII DXF: a header with the extents and the point marker style, the tables a
// reader expects (line type, layer "0", text style), then one entity per benchmark entity.
#include "bench/gen/dxf_file.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>

namespace bench_gen {
namespace {

// A plus marker, as the QM1 drawing's point type 1; its size in drawing units.
constexpr int kPlusMarkerMode = 2;

// This is a printf format, not plain text. It takes an int for $PDMODE, then two doubles for
// $PDSIZE and the text style's height group 42, in that order, so a conversion added or moved here
// needs the same change in WriteDxfFile's call.
constexpr const char kPrologue[] =
    "0\nSECTION\n2\nHEADER\n"
    "9\n$ACADVER\n1\nAC1009\n"
    "9\n$EXTMIN\n10\n0.0\n20\n0.0\n30\n0.0\n"
    "9\n$EXTMAX\n10\n1000.0\n20\n1000.0\n30\n0.0\n"
    "9\n$PDMODE\n70\n%d\n"
    "9\n$PDSIZE\n40\n%.3f\n"
    "0\nENDSEC\n"
    "0\nSECTION\n2\nTABLES\n"
    "0\nTABLE\n2\nLTYPE\n70\n1\n"
    "0\nLTYPE\n2\nCONTINUOUS\n70\n0\n3\nSolid line\n72\n65\n73\n0\n40\n0.0\n"
    "0\nENDTAB\n"
    "0\nTABLE\n2\nLAYER\n70\n1\n"
    "0\nLAYER\n2\n0\n70\n0\n62\n7\n6\nCONTINUOUS\n"
    "0\nENDTAB\n"
    "0\nTABLE\n2\nSTYLE\n70\n1\n"
    "0\nSTYLE\n2\nSTANDARD\n70\n0\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n%.3f\n3\ntxt\n4\n\n"
    "0\nENDTAB\n"
    "0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n";

constexpr const char kEpilogue[] = "0\nENDSEC\n0\nEOF\n";

// Entities keep arc angles in radians while DXF groups 50 and 51 hold degrees; pi / 2 comes out as
// 90.000.
double Degrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

// Passes on fprintf's result, negative on failure; a kind outside the enum gives -1, so the caller
// has one test for both.
int WriteEntity(std::FILE* out, const Entity& e)
{
    // e.color is a position in kColors, not a DXF colour: position 0 is written as colour 1.
    const int color = kColors[e.color].index;
    switch (e.kind) {
    case EntityKind::Line:
        return std::fprintf(out, "0\nLINE\n8\n0\n62\n%d\n10\n%.3f\n20\n%.3f\n30\n0.0\n11\n%.3f\n21\n%.3f\n31\n0.0\n",
                            color, e.x, e.y, e.x2, e.y2);
    case EntityKind::Arc:
        return std::fprintf(out, "0\nARC\n8\n0\n62\n%d\n10\n%.3f\n20\n%.3f\n30\n0.0\n40\n%.3f\n50\n%.3f\n51\n%.3f\n",
                            color, e.x, e.y, e.radius, Degrees(e.start), Degrees(e.end));
    case EntityKind::Circle:
        return std::fprintf(out, "0\nCIRCLE\n8\n0\n62\n%d\n10\n%.3f\n20\n%.3f\n30\n0.0\n40\n%.3f\n",
                            color, e.x, e.y, e.radius);
    case EntityKind::Point:
        return std::fprintf(out, "0\nPOINT\n8\n0\n62\n%d\n10\n%.3f\n20\n%.3f\n30\n0.0\n", color, e.x, e.y);
    case EntityKind::Text:
        // The text is written unescaped on a line of its own, so it must not contain a line break,
        // which would shift the group code and value pairs after it.
        return std::fprintf(out, "0\nTEXT\n8\n0\n62\n%d\n10\n%.3f\n20\n%.3f\n30\n0.0\n40\n%.3f\n1\n%s\n7\nSTANDARD\n",
                            color, e.x, e.y, kTextHeight, e.text.c_str());
    }
    return -1;
}

// Closes the file on the early returns, where the result of fclose no longer matters.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

int WriteDxfFile(const char* path, const std::vector<Entity>& entities)
{
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(path, "w"));
    if (!out)
        return 0;
    if (std::fprintf(out.get(), kPrologue, kPlusMarkerMode, kPointSize, kTextHeight) < 0)
        return 0;
    for (const Entity& e : entities)
        if (WriteEntity(out.get(), e) < 0)
            return 0;
    if (std::fputs(kEpilogue, out.get()) < 0)
        return 0;
    // Buffered output may reach the disk only at the close, so its result decides success.
    // release() hands the file over first; otherwise FileCloser would close it a second time.
    return std::fclose(out.release()) == 0 ? 1 : 0;
}

} // namespace bench_gen
