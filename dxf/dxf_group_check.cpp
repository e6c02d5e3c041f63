// The group structure of an ASCII DXF: pairs of a group code line and a value line.
#include "dxf/dxf_group_check.h"

#include <algorithm>
#include <charconv>

#include <dxflib/dl_codes.h>

namespace dxf {
namespace {

constexpr std::string_view kBinarySentinel = "AutoCAD Binary DXF";
constexpr int kLowestGroupCode = -5;

// The entity kinds the library reads (and reports, kept or not), and those that are part of
// another entity; anything else in the ENTITIES section is counted here.
constexpr std::string_view kLibraryKinds[] = {
    "POINT", "LINE", "XLINE", "RAY", "ARC", "CIRCLE", "ELLIPSE", "POLYLINE", "LWPOLYLINE",
    "VERTEX", "SEQEND", "SPLINE", "INSERT", "MTEXT", "TEXT", "ATTRIB", "ATTDEF", "DIMENSION",
    "LEADER", "HATCH", "IMAGE", "TRACE", "SOLID", "3DFACE", "ARCALIGNEDTEXT", "VIEWPORT",
    "ENDSEC"};
constexpr std::string_view kThreeDKinds[] = {
    "3DSOLID", "BODY", "REGION", "MESH", "SURFACE", "PLANESURFACE", "EXTRUDEDSURFACE",
    "LOFTEDSURFACE", "REVOLVEDSURFACE", "SWEPTSURFACE", "NURBSURFACE", "POLYFACE"};

// The counts the library sizes its buffers by: vertices of a polyline, knots, control and fit
// points of a spline, vertices of a leader. None can exceed what the file could list.
bool IsBufferCount(std::string_view entity, int code)
{
    return (entity == "LWPOLYLINE" && code == 90) ||
           (entity == "SPLINE" && (code == 72 || code == 73 || code == 74)) ||
           (entity == "LEADER" && code == 76);
}

// Every listed item takes at least a group code and a value line of its own.
constexpr std::size_t kLeastBytesPerItem = 8;

std::string_view Trimmed(std::string_view line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    return line;
}

bool ParseGroupCode(std::string_view line, int& code)
{
    line = Trimmed(line);
    if (line.empty())
        return false;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), code);
    return error == std::errc() && end == line.data() + line.size() && code >= kLowestGroupCode &&
           code < DL_DXF_MAXGROUPCODE;
}

template <std::size_t N>
bool IsOneOf(std::string_view value, const std::string_view (&names)[N])
{
    return std::find(std::begin(names), std::end(names), value) != std::end(names);
}

}  // namespace

GroupCheck CheckGroups(std::string_view bytes)
{
    GroupCheck check;
    if (bytes.starts_with(kBinarySentinel)) {
        check.problem = GroupProblem::Binary;
        return check;
    }
    std::size_t at = 0;
    long long lineNumber = 0;
    // The next line of the file, without its line break; false at the end.
    auto nextLine = [&](std::string_view& line) {
        if (at >= bytes.size())
            return false;
        const std::size_t end = std::min(bytes.find('\n', at), bytes.size());
        line = bytes.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        return true;
    };
    std::string_view entity;   // the kind of the entity being read
    bool inEntities = false;
    bool sectionNameNext = false;
    bool sawEof = false;
    bool sawAnyPair = false;
    std::string_view codeLine;
    while (nextLine(codeLine)) {
        if (sawEof) {
            // Whatever follows the EOF group is not read; blank lines are common there.
            continue;
        }
        int code = 0;
        if (codeLine.size() > DL_DXF_MAXLINE || !ParseGroupCode(codeLine, code)) {
            if (Trimmed(codeLine).empty() && at >= bytes.size())
                break;   // a last empty line
            check.problem = sawAnyPair ? GroupProblem::BadGroupCode : GroupProblem::NotDxf;
            check.line = lineNumber;
            return check;
        }
        std::string_view valueLine;
        if (!nextLine(valueLine)) {
            check.problem = GroupProblem::CutShort;
            check.line = lineNumber;
            return check;
        }
        if (valueLine.size() > DL_DXF_MAXLINE) {
            check.problem = GroupProblem::LineTooLong;
            check.line = lineNumber;
            return check;
        }
        sawAnyPair = true;
        const std::string_view value = Trimmed(valueLine);
        if (IsBufferCount(entity, code)) {
            long long count = -1;
            std::from_chars(value.data(), value.data() + value.size(), count);
            if (count < 0 || static_cast<unsigned long long>(count) > bytes.size() / kLeastBytesPerItem) {
                check.problem = GroupProblem::BadCount;
                check.line = lineNumber;
                return check;
            }
        }
        if (code == 2 && sectionNameNext)
            inEntities = value == "ENTITIES";
        sectionNameNext = code == 0 && value == "SECTION";
        if (code != 0)
            continue;
        entity = value;
        if (value == "EOF") {
            sawEof = true;
        } else if (value == "ENDSEC") {
            inEntities = false;
        } else if (inEntities && !IsOneOf(value, kLibraryKinds)) {
            const Dropped kind = IsOneOf(value, kThreeDKinds) ? Dropped::ThreeD : Dropped::Other;
            ++check.unreported[static_cast<std::size_t>(kind)];
        }
    }
    if (!sawEof) {
        check.problem = sawAnyPair ? GroupProblem::CutShort : GroupProblem::NotDxf;
        check.line = lineNumber;
    }
    return check;
}

}  // namespace dxf
