// Importing a DXF: the file's bytes checked, read by the library, built into the drawing, and
// what could not be kept reported.
#include <algorithm>
#include <array>
#include <new>
#include <string>

#include "db/message_owner.h"
#include "dxf/dxf_collector.h"
#include "dxf/dxf_file.h"
#include "dxf/dxf_group_check.h"
#include "file/file_messages.h"
#include "platform/dialog.h"
#include "platform/kernel.h"

namespace dxf {
namespace {

// Reads a DXF file into memory, has its group structure checked, lets the library turn it into
// Content and builds the drawing from that, with one message for a refusal or for what was
// dropped. ImportDxf supplies the bytes and ImportDxfBytes does the rest in a fixed order, each
// step relying on the one before. Counts of dropped entities come from both the group check and
// the library, and are merged before building so that a single report covers them.
struct Noun {
    const char* one;
    const char* many;
};
// Indexed by Dropped, so the order must follow that enumeration. A missing entry would still
// compile and leave null pointers.
constexpr std::array<Noun, static_cast<std::size_t>(Dropped::Count)> kNouns = {{
    {"hatch", "hatches"},
    {"dimension", "dimensions"},
    {"spline", "splines"},
    {"ellipse", "ellipses"},
    {"3D entity", "3D entities"},
    {"leader", "leaders"},
    {"image", "images"},
    {"solid fill", "solid fills"},
    {"trace", "traces"},
    {"construction line", "construction lines"},
    {"mirrored insert", "mirrored inserts"},
    {"insert of a missing block", "inserts of missing blocks"},
    {"empty entity", "empty entities"},
    {"other entity", "other entities"},
}};

void Warn(HWND owner, const std::string& text)
{
    MessageBox(owner, text.c_str(), kProgramCaption, MB_ICONEXCLAMATION | MB_OK);
}

std::string Refusal(const char* path, const std::string& reason)
{
    return std::string("Cannot import ") + path + ": " + reason;
}

std::string GroupReason(const GroupCheck& check)
{
    // Without a default label, compilers can warn when a new problem has no wording. A line number
    // is given only for damage that sits at a particular line.
    switch (check.problem) {
    case GroupProblem::Binary:
        return "it is a binary DXF file; save it as an ASCII DXF file and import that.";
    case GroupProblem::NotDxf:
        return "it is not a DXF file.";
    case GroupProblem::CutShort:
        return "the file is cut short.";
    case GroupProblem::BadGroupCode:
    case GroupProblem::LineTooLong:
    case GroupProblem::BadCount:
        return "the file is damaged at line " + std::to_string(check.line) + ".";
    case GroupProblem::None:
        break;
    }
    return {};
}

// "12 hatches and 3 splines were not imported." or empty when everything was kept.
std::string DroppedReport(const DroppedCounts& counts)
{
    std::vector<std::string> parts;
    long long total = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] == 0)
            continue;
        total += counts[i];
        // The noun follows its own count, as in "1 hatch" and "2 hatches", while the verb at the
        // end follows the total.
        parts.push_back(std::to_string(counts[i]) + " " + (counts[i] == 1 ? kNouns[i].one : kNouns[i].many));
    }
    if (parts.empty())
        return {};
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Three parts read "a, b and c" and two read "a and b".
        if (i > 0)
            text += i + 1 == parts.size() ? " and " : ", ";
        text += parts[i];
    }
    return text + (total == 1 ? " was not imported." : " were not imported.");
}

bool ReadWholeFile(const char* path, std::string& bytes)
{
    const HFILE file = _lopen(path, OF_READ);
    if (file == HFILE_ERROR)
        return false;
    // Seeking to the end yields the size; a negative result is an error and must not reach resize.
    const LONG size = _llseek(file, 0, FILE_END);
    bool read = size >= 0 && _llseek(file, 0, FILE_BEGIN) == 0;
    if (read) {
        try {
            bytes.resize(static_cast<std::size_t>(size));
        } catch (const std::bad_alloc&) {
            // Caught here so that the handle is still closed below; the caller then reports the
            // file as one it cannot open.
            read = false;
        }
    }
    // A transfer count is 16 bits wide.
    constexpr std::size_t kChunk = 0x8000;
    for (std::size_t at = 0; read && at < bytes.size(); at += kChunk) {
        const UINT count = static_cast<UINT>(std::min(kChunk, bytes.size() - at));
        // Fewer bytes than asked for means failure, so a partly read file is not passed on.
        read = _lread(file, bytes.data() + at, count) == count;
    }
    _lclose(file);
    return read;
}

}  // namespace

int ImportDxfBytes(HWND owner, const char* path, const std::string& bytes, FigureTable& table,
                   ImportTarget target)
{
    // Must precede ReadContent, because the library sizes buffers by counts found in the file, and
    // this check bounds them.
    const GroupCheck check = CheckGroups(bytes);
    if (check.problem != GroupProblem::None) {
        Warn(owner, Refusal(path, GroupReason(check)));
        return 0;
    }
    // Declared outside the try block because its status and counts are read after the content has
    // been released.
    BuildReport report;
    try {
        Content content;
        if (!ReadContent(bytes, content)) {
            Warn(owner, Refusal(path, "the file is damaged or too big to read."));
            return 0;
        }
        // Entity kinds the library has no call for were counted from the ENTITIES section, so they
        // are added to model space.
        for (std::size_t i = 0; i < check.unreported.size(); ++i)
            content.model.dropped[i] += check.unreported[i];
        report = BuildDrawing(content, table, target);
    } catch (const std::bad_alloc&) {
        Warn(owner, Refusal(path, "there is not enough memory to read it."));
        return 0;
    }
    switch (report.status) {
    case BuildStatus::Cyclic:
        Warn(owner, Refusal(path, "its block \"" + report.block + "\" inserts itself."));
        return 0;
    case BuildStatus::TooDeep:
        Warn(owner, Refusal(path, "its blocks nest more than 11 levels deep."));
        return 0;
    case BuildStatus::NoMemory:
        return 0;   // the arena has said so
    case BuildStatus::Built:
        break;
    }
    // Dropped entities do not make the import fail: the user is told and the result is still 1.
    const std::string dropped = DroppedReport(report.dropped);
    if (!dropped.empty())
        Warn(owner, dropped);
    return 1;
}

int ImportDxf(HWND owner, const char* path, FigureTable& table, ImportTarget target)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        drawing_file::ShowFileMessage(owner, drawing_file::kCannotOpen, path);
        return 0;
    }
    return ImportDxfBytes(owner, path, bytes, table, target);
}

}  // namespace dxf
