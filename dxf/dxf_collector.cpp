// The library's reading calls, gathered into a Content.
#include "dxf/dxf_collector.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <new>
#include <set>
#include <numbers>
#include <sstream>
#include <vector>

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include "dxf/dxf_properties.h"
#include "dxf/dxf_text.h"
#include "dxf/dxf_xdata.h"
#include "settings/current_settings.h"

namespace dxf {
namespace {

// Turns dxflib's parsing callbacks into plain shapes in a Content, settling colour, line type,
// width and font as entities arrive. ReadContent feeds the bytes through a Collector. Its table
// and header callbacks fill maps and settings that the entity callbacks then look up, so an entry
// helps only what follows it in the file. Shapes and drop counts go to the block current_ points
// at: the model, a named block or a discarded one. Extended data waits in xdata_ for its owner,
// and a polyline waits in polyline_ until a later callback or Finish writes it out.
constexpr double kDegrees = std::numbers::pi / 180.0;
// A repeated insert (MINSERT) is kept as its copies up to this many; bigger arrays are counted
// as not kept, so a file cannot ask for unbounded memory with two numbers.
constexpr long long kMaxInsertCopies = 10000;
// Text lines of this program hold at most 128 characters.
constexpr std::size_t kMaxTextLength = 128;
// Line spacing of MTEXT: 5/3 of the character height.
constexpr double kMTextLineSpacing = 5.0 / 3.0;

// Layer, line type, style and block names pass through here before they are stored or looked up,
// so "Walls" and "WALLS" meet in one entry. The cast to unsigned char matters because toupper is
// undefined for the negative values a plain char can hold.
std::string Upper(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// What an entity inherits when its own properties say "by layer". The zero defaults also serve
// entities whose layer has no entry.
struct LayerStyle {
    COLORREF color = 0;
    std::int16_t lineType = 0;
    int lineweight = 0;
};

// Keeps a reference to the caller's Content, which must outlive it. Callbacks without an override
// fall to the adapter's empty bodies and leave neither a shape nor a count. Finish must follow the
// last callback, since a polyline at the very end has nothing after it to write it out.
class Collector : public DL_CreationAdapter {
public:
    explicit Collector(Content& content) : content_(content), current_(&content.model) {}

    void Finish() { FlushPolyline(); }

    // ---- header ----
    void setVariableInt(const std::string& key, int value, int) override
    {
        if (key == "$INSUNITS")
            content_.unitsToInches = InchesPerUnit(value);
        else if (key == "$PDMODE")
            pdmode_ = value;
    }
    void setVariableDouble(const std::string& key, double value, int) override
    {
        if (key == "$DIMSCALE" && std::isfinite(value) && value > 0) {
            content_.hasDimScale = true;
            content_.dimScale = value;
        } else if (key == "$VIEWSIZE" && std::isfinite(value) && value > 0) {
            content_.viewHeight = value;
            viewParts_ |= 1;
        } else if (key == "$PDSIZE" && std::isfinite(value)) {
            pdsize_ = value;
        }
        // The height sets bit 1 and the centre bit 2, so the two may come in either order. With
        // $VIEWSIZE alone viewParts_ stays 1 and there is no view; only 3 means both are known.
        content_.hasView = viewParts_ == 3;
    }
    void setVariableVector(const std::string& key, double x, double y, double, int) override
    {
        if (key == "$VIEWCTR" && std::isfinite(x) && std::isfinite(y)) {
            content_.viewCentreX = x;
            content_.viewCentreY = y;
            viewParts_ |= 2;
        }
        content_.hasView = viewParts_ == 3;
    }
    void setVariableString(const std::string& key, const std::string& value, int) override
    {
        // Version codes have equal length, so comparing them as text orders them: "AC1018" gives
        // false, "AC1032" true. From AC1021 on, DXF text is UTF-8. The flag is read when a text is
        // decoded, so it has to be set before the first one.
        if (key == "$ACADVER")
            utf8_ = value >= "AC1021";
    }

    // ---- tables ----
    void addLayer(const DL_LayerData& data) override
    {
        xdata_.Clear();
        LayerStyle style;
        // An empty LayerStyle takes the place of the parent, so a layer that itself says "by
        // layer" ends at the zero defaults. The next line searches linetypes_, so a custom pattern
        // must be read before the layer naming it, or the layer becomes solid.
        style.color = EntityColor(attributes.getColor(), attributes.getColor24(), LayerStyle{});
        style.lineType = NamedLineType(attributes.getLinetype(), LayerStyle{});
        style.lineweight = attributes.getWidth() > 0 ? attributes.getWidth() : 0;
        // emplace leaves an existing entry alone: the first definition of a layer wins.
        layers_.emplace(Upper(data.name), style);
    }

    void addLinetype(const DL_LinetypeData& data) override
    {
        xdata_.Clear();
        // A line type defined twice keeps the later pattern, because the entry is reused and
        // cleared, unlike layers and styles.
        std::vector<double>& pattern = linetypes_[Upper(data.name)];
        pattern.clear();
        if (data.pattern)
            for (int i = 0; i < data.numberOfDashes && i < kMaxDashes; ++i)
                pattern.push_back(data.pattern[i]);
        // Dashes come either as an array here or one by one through addLinetypeDash. A null
        // currentPattern_ makes the second path do nothing, so dashes are not stored twice. The
        // pointer stays valid as more line types are added because map nodes do not move.
        currentPattern_ = data.pattern ? nullptr : &pattern;
    }
    void addLinetypeDash(double length) override
    {
        if (currentPattern_ && currentPattern_->size() < static_cast<std::size_t>(kMaxDashes))
            currentPattern_->push_back(length);
    }

    void addTextStyle(const DL_StyleData& data) override
    {
        LOGFONT font{};
        // A font recorded in the extended data comes first. Failing that, FamilyFont may replace
        // the file name and the bold and italic flags before FontFromFile judges them. xdata_ is
        // cleared only after both have read it.
        bool hasFont = xdata_.ProgramFont(font);
        if (!hasFont) {
            std::string file = data.primaryFontFile;
            bool bold = data.bold;
            bool italic = data.italic;
            xdata_.FamilyFont(file, bold, italic);
            hasFont = FontFromFile(file, bold, italic, font);
        }
        xdata_.Clear();
        int index = -1;
        if (hasFont) {
            index = static_cast<int>(content_.fonts.size());
            content_.fonts.push_back(font);
        }
        // An index of -1 marks a style without a usable font, the same answer StyleFont gives for
        // an unknown style. Otherwise it is a position in content_.fonts, so that list must not be
        // reordered.
        styles_.emplace(Upper(data.name), index);
    }

    // ---- blocks ----
    void addBlock(const DL_BlockData& data) override
    {
        // Must come before current_ changes, or a pending polyline would be written into the new
        // block instead of the one it was read in.
        FlushPolyline();
        xdata_.Clear();
        const std::string upper = Upper(data.name);
        if (upper.starts_with("*MODEL_SPACE") || upper.starts_with("*PAPER_SPACE") ||
            !blockNames_.insert(upper).second) {
            current_ = &ignored_;   // layouts and second definitions of a name are not kept
            return;
        }
        Block& block = content_.blocks.emplace_back();
        block.name = data.name;
        block.baseX = data.bpx;
        block.baseY = data.bpy;
        current_ = &block;
    }
    void endBlock() override
    {
        FlushPolyline();
        // Shapes of skipped definitions are let go at each block end, so they do not pile up while
        // reading. The drop counts gathered in ignored_ are never passed on to content_.
        ignored_.shapes.clear();
        current_ = &content_.model;
    }
    void endSection() override { FlushPolyline(); }
    void endSequence() override { FlushPolyline(); }

    // ---- kept entities ----
    void addLine(const DL_LineData& data) override
    {
        Shape shape = Begin(ShapeKind::Line);
        if (!Planar())
            return;
        shape.x = data.x1;
        shape.y = data.y1;
        shape.x2 = data.x2;
        shape.y2 = data.y2;
        Keep(shape);
    }

    void addArc(const DL_ArcData& data) override
    {
        Shape shape = Begin(ShapeKind::Arc);
        bool mirrored = false;
        if (!Planar(&mirrored))
            return;
        shape.x = data.cx;
        shape.y = data.cy;
        shape.radius = data.radius;
        shape.start = data.angle1 * kDegrees;
        shape.end = data.angle2 * kDegrees;
        // A view from below flips x, which turns angle t into pi - t and reverses the sweep, so
        // start and end also trade places to keep the arc counter-clockwise. An arc from 0 to 90
        // degrees becomes one from 90 to 180.
        if (mirrored) {
            shape.x = -shape.x;
            const double start = std::numbers::pi - shape.end;
            shape.end = std::numbers::pi - shape.start;
            shape.start = start;
        }
        Keep(shape);
    }

    void addCircle(const DL_CircleData& data) override
    {
        Shape shape = Begin(ShapeKind::Circle);
        bool mirrored = false;
        if (!Planar(&mirrored))
            return;
        shape.x = mirrored ? -data.cx : data.cx;
        shape.y = data.cy;
        shape.radius = data.radius;
        Keep(shape);
    }

    void addPoint(const DL_PointData& data) override
    {
        Shape shape = Begin(ShapeKind::Point);
        shape.x = data.x;
        shape.y = data.y;
        // The drawing-wide $PDMODE applies only when the point's extended data named no type. The
        // order of the tests decides combined values: 35 is 32 + 3 and gives a circle, not an X,
        // and 96 is 64 + 32 and gives a box.
        if (!entityData_.HadPointType())
            shape.pointType = (pdmode_ & 64)        ? PointTypeCode::kBox
                              : (pdmode_ & 32)      ? PointTypeCode::kCircle
                              : (pdmode_ & 15) == 3 ? PointTypeCode::kX
                                                    : PointTypeCode::kPlus;
        if (!entityData_.HadPointSize()) {
            // Only a positive $PDSIZE is a length in the file's units. The fallback from the
            // settings is not, and the flag on the next line tells the two apart.
            shape.pointSize = pdsize_ > 0 ? pdsize_ : Settings().PointSize;
            shape.pointSizeInFileUnits = pdsize_ > 0;
        }
        Keep(shape);
    }

    void addText(const DL_TextData& data) override { KeepText(data); }
    void addAttribute(const DL_AttributeData& data) override { KeepText(data); }

    void addMTextChunk(const std::string& text) override { mtextChunks_ += text; }
    void addMText(const DL_MTextData& data) override
    {
        const std::string value = mtextChunks_ + data.text;
        // Cleared before the plane test, so the chunks of a refused MTEXT cannot run into the next
        // one.
        mtextChunks_.clear();
        Shape shape = Begin(ShapeKind::Text);
        bool mirrored = false;
        if (!Planar(&mirrored))
            return;
        const double angle = (data.dirx != 0 || data.diry != 0) ? std::atan2(data.diry, data.dirx)
                                                                 : data.angle;
        // Attachment points count 1 to 9 along the rows from the top left, so 5 becomes 4, which
        // is column 1 and row 1: centred both ways. Values out of range fall back to top left.
        const int attachment = data.attachmentPoint >= 1 && data.attachmentPoint <= 9
                                   ? data.attachmentPoint - 1 : 0;
        const int column = attachment % 3;   // left, centre, right
        const int row = attachment / 3;      // top, middle, bottom
        using namespace JustificationFlag;
        static constexpr std::int16_t kHorizontal[] = {kLeft, kCenter, kRight};
        static constexpr std::int16_t kVertical[] = {kTop, kBaseline, kBottom};
        shape.justification = static_cast<std::int16_t>(kHorizontal[column] + kVertical[row]);
        shape.height = data.height;
        shape.angle = angle;
        shape.orientation = angle;
        shape.font = StyleFont(data.style);
        const std::vector<std::string> lines = DecodeMText(value, utf8_);
        const double spacing = kMTextLineSpacing * data.height *
                               (data.lineSpacingFactor > 0 ? data.lineSpacingFactor : 1.0);
        // The block of lines hangs from, centres on or stands on the attachment point.
        const double count = static_cast<double>(lines.size());
        // How far the first line lies above the attachment point. Three lines of height 3 at
        // factor 1 are 5 apart: in the middle row the offset is 5 and the lines fall at -5, 0 and
        // 5; in the bottom row it is 10 and they fall at -10, -5 and 0.
        const double firstOffset = row == 0 ? 0.0 : row == 1 ? (count - 1) / 2 * spacing
                                                             : (count - 1) * spacing;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // An empty line makes no shape, but it still counts in i and in the offset, so the gap
            // it leaves is kept.
            if (lines[i].empty())
                continue;
            Shape line = shape;
            const double down = static_cast<double>(i) * spacing - firstOffset;
            // The step down runs at a right angle to the text direction, so the lines of a rotated
            // MTEXT stay stacked under each other. At angle 0 only y changes.
            line.x = data.ipx + down * std::sin(angle);
            line.y = data.ipy - down * std::cos(angle);
            if (mirrored) {
                line.x = -line.x;
                line.angle = std::numbers::pi - line.angle;
                line.orientation = line.angle;
            }
            line.characters = lines[i].substr(0, kMaxTextLength);
            current_->shapes.push_back(std::move(line));
        }
    }

    void addPolyline(const DL_PolylineData& data) override
    {
        FlushPolyline();
        Shape shape = Begin(ShapeKind::Line);
        constexpr int kThreeDFlags = 8 | 16 | 64;
        // In DXF these bits mark 3D polylines, polygon meshes and polyface meshes. Begin has
        // already ended the previous polyline, so returning here leaves polyline_ inactive and
        // addVertex ignores the vertices that follow.
        if (data.flags & kThreeDFlags) {
            Drop(Dropped::ThreeD);
            return;
        }
        bool mirrored = false;
        if (!Planar(&mirrored))
            return;
        polyline_.active = true;
        polyline_.closed = (data.flags & 1) != 0;
        polyline_.mirrored = mirrored;
        polyline_.style = shape;
        polyline_.vertices.clear();
    }
    void addVertex(const DL_VertexData& data) override
    {
        // Mirroring reverses the direction of turn, so the bulge changes sign along with x.
        if (polyline_.active)
            polyline_.vertices.push_back({polyline_.mirrored ? -data.x : data.x, data.y,
                                          polyline_.mirrored ? -data.bulge : data.bulge});
    }

    void addInsert(const DL_InsertData& data) override
    {
        Shape shape = Begin(ShapeKind::Insert);
        bool mirrored = false;
        if (!Planar(&mirrored))
            return;
        double angle = data.angle * kDegrees;
        const double sx = data.sx == 0 ? 1.0 : data.sx;
        const double sy = data.sy == 0 ? sx : data.sy;
        // Scales of opposite sign mirror the block, as does a view from below, and such inserts
        // are counted rather than kept. Two negative scales only rotate it by half a turn, which
        // the angle can hold.
        if (mirrored || (sx < 0) != (sy < 0)) {
            Drop(Dropped::MirroredInsert);
            return;
        }
        if (sx < 0)
            angle += std::numbers::pi;   // both negative: a half turn
        // Zero or negative counts mean a single copy. The product is taken in long long because
        // two large int counts would overflow before the limit could refuse them.
        const long long columns = data.cols > 1 ? data.cols : 1;
        const long long rows = data.rows > 1 ? data.rows : 1;
        if (columns * rows > kMaxInsertCopies) {
            Drop(Dropped::Other);
            return;
        }
        shape.blockName = data.name;
        shape.angle = angle;
        shape.scale = std::abs(sx);
        // Taken from the file's angle, not from the one with the half turn added: the half turn
        // rotates each copy in place, while the grid keeps its direction. With spacing 10 at 90
        // degrees, column 1 lands 10 above the insertion point.
        const double c = std::cos(data.angle * kDegrees);
        const double s = std::sin(data.angle * kDegrees);
        for (long long row = 0; row < rows; ++row)
            for (long long column = 0; column < columns; ++column) {
                Shape copy = shape;
                const double dx = static_cast<double>(column) * data.colSp;
                const double dy = static_cast<double>(row) * data.rowSp;
                copy.x = data.ipx + dx * c - dy * s;
                copy.y = data.ipy + dx * s + dy * c;
                current_->shapes.push_back(std::move(copy));
            }
    }

    // ---- entities that cannot be kept ----
    void addHatch(const DL_HatchData&) override { Drop(Dropped::Hatch); }
    void addDimAlign(const DL_DimensionData&, const DL_DimAlignedData&) override { Drop(Dropped::Dimension); }
    void addDimLinear(const DL_DimensionData&, const DL_DimLinearData&) override { Drop(Dropped::Dimension); }
    void addDimRadial(const DL_DimensionData&, const DL_DimRadialData&) override { Drop(Dropped::Dimension); }
    void addDimDiametric(const DL_DimensionData&, const DL_DimDiametricData&) override { Drop(Dropped::Dimension); }
    void addDimAngular(const DL_DimensionData&, const DL_DimAngular2LData&) override { Drop(Dropped::Dimension); }
    void addDimAngular3P(const DL_DimensionData&, const DL_DimAngular3PData&) override { Drop(Dropped::Dimension); }
    void addDimOrdinate(const DL_DimensionData&, const DL_DimOrdinateData&) override { Drop(Dropped::Dimension); }
    void addSpline(const DL_SplineData&) override { Drop(Dropped::Spline); }
    void addEllipse(const DL_EllipseData&) override { Drop(Dropped::Ellipse); }
    void add3dFace(const DL_3dFaceData&) override { Drop(Dropped::ThreeD); }
    void addLeader(const DL_LeaderData&) override { Drop(Dropped::Leader); }
    void addImage(const DL_ImageData&) override { Drop(Dropped::Image); }
    void addSolid(const DL_SolidData&) override { Drop(Dropped::Solid); }
    void addTrace(const DL_TraceData&) override { Drop(Dropped::Trace); }
    void addXLine(const DL_XLineData&) override { Drop(Dropped::ConstructionLine); }
    void addRay(const DL_RayData&) override { Drop(Dropped::ConstructionLine); }
    void addArcAlignedText(const DL_ArcAlignedTextData&) override { Drop(Dropped::Other); }

    // ---- extended data: kept until the entity or table entry it belongs to ends ----
    void addXDataApp(const std::string& appId) override { xdata_.App(appId); }
    void addXDataString(int code, const std::string& value) override { xdata_.String(code, value); }
    void addXDataReal(int code, double value) override { xdata_.Real(code, value); }
    void addXDataInt(int code, int value) override { xdata_.Int(code, value); }

private:
    static constexpr int kMaxDashes = 12;

    struct Vertex {
        double x, y, bulge;
    };
    // A polyline between its header and its last vertex. The style is taken once from the header
    // and copied to every segment; the vertices are stored already mirrored.
    struct PendingPolyline {
        bool active = false;
        bool closed = false;
        bool mirrored = false;
        Shape style;
        std::vector<Vertex> vertices;
    };

    const LayerStyle& Layer(const std::string& name) const
    {
        static const LayerStyle kDefault;
        const auto found = layers_.find(Upper(name));
        return found == layers_.end() ? kDefault : found->second;
    }

    static COLORREF EntityColor(int aci, int trueColor, const LayerStyle& layer)
    {
        // A true colour of 0 or more overrides the indexed colour and the layer. A negative value
        // means none was given.
        if (trueColor >= 0)
            return ColorFromTrueColor(trueColor);
        if (aci == kAciByLayer)
            return layer.color;
        // The sign is dropped because a layer that is switched off stores its colour number as
        // negative. The foreground index is passed on as 0.
        return AciColor(std::abs(aci) == kAciForeground ? 0 : std::abs(aci));
    }

    std::int16_t NamedLineType(const std::string& name, const LayerStyle& layer) const
    {
        const std::string upper = Upper(name);
        if (upper.empty() || upper == "BYLAYER")
            return layer.lineType;
        if (upper == "BYBLOCK")
            return LineTypeCode::kSolid;
        // Names this program knows come before the file's own definition of the same name. Other
        // names are matched by their dashes, and a name with no definition is drawn solid.
        const int byName = LineTypeFromName(upper);
        if (byName >= 0)
            return static_cast<std::int16_t>(byName);
        const auto pattern = linetypes_.find(upper);
        return pattern == linetypes_.end() ? LineTypeCode::kSolid : LineTypeFromPattern(pattern->second);
    }

    int StyleFont(const std::string& name) const
    {
        const auto found = styles_.find(Upper(name));
        return found == styles_.end() ? -1 : found->second;
    }

    // A TrueType or OpenType font file (or family) as a font; shape fonts and no font at all
    // leave the system font.
    static bool FontFromFile(const std::string& file, bool bold, bool italic, LOGFONT& font)
    {
        // The folder is removed before the extension is sought, so a dot in a folder name does no
        // harm. "fonts/arial.ttf" gives the face "arial", "txt.shx" is refused, and a name without
        // a dot is taken as a family.
        const std::size_t folder = file.find_last_of("/\\");
        std::string face = folder == std::string::npos ? file : file.substr(folder + 1);
        const std::size_t dot = face.rfind('.');
        if (dot != std::string::npos) {
            const std::string extension = Upper(face.substr(dot));
            if (extension != ".TTF" && extension != ".TTC" && extension != ".OTF")
                return false;
            face.resize(dot);
        }
        if (face.empty())
            return false;
        font = LOGFONT{};
        font.lfWeight = bold ? 700 : 400;
        font.lfItalic = italic ? 1 : 0;
        // Copies at most one byte less than the field; the record was zeroed above, so a long name
        // is cut but still terminated.
        std::strncpy(font.lfFaceName, face.c_str(), sizeof(font.lfFaceName) - 1);
        return true;
    }

    // A new shape with the entity's colour, line type and width.
    Shape Begin(ShapeKind kind)
    {
        // Starting a new entity is what ends a polyline that had no closing callback, and it keeps
        // the shapes in file order.
        FlushPolyline();
        Shape shape;
        shape.kind = kind;
        const LayerStyle& layer = Layer(attributes.getLayer());
        shape.color = EntityColor(attributes.getColor(), attributes.getColor24(), layer);
        shape.lineType = NamedLineType(attributes.getLinetype(), layer);
        const int weight = attributes.getWidth();
        // A width of -1 means "by layer"; other negative values become 0.
        shape.lineweight = weight == -1 ? layer.lineweight : weight > 0 ? weight : 0;
        xdata_.Apply(shape);
        // The callers still ask whether the extended data gave a point type, justification or
        // orientation, so a copy outlives the clearing that readies xdata_ for the next entity.
        entityData_ = xdata_;
        xdata_.Clear();
        return shape;
    }

    // Whether the entity lies in the drawing plane, seen from above or from below (mirrored);
    // anything else is counted as 3D.
    bool Planar(bool* mirrored = nullptr)
    {
        const double* direction = getExtrusion()->getDirection();
        const bool flat = direction[0] == 0 && direction[1] == 0 && direction[2] != 0;
        // Callers that pass no pointer cannot mirror, so for them a view from below is refused
        // too. The zero tests are exact: the slightest tilt counts as 3D. After false the entity
        // is already counted, and the caller must just return.
        if (!flat || (direction[2] < 0 && !mirrored)) {
            Drop(Dropped::ThreeD);
            return false;
        }
        if (mirrored)
            *mirrored = direction[2] < 0;
        return true;
    }

    void Keep(Shape& shape) { current_->shapes.push_back(std::move(shape)); }

    void Drop(Dropped kind)
    {
        // Unsupported entities do not pass through Begin, so the pending polyline and the leftover
        // extended data are dealt with here. Otherwise that data would be applied to the next
        // entity.
        FlushPolyline();
        xdata_.Clear();
        ++current_->dropped[static_cast<std::size_t>(kind)];
    }

    void KeepText(const DL_TextData& data)
    {
        Shape shape = Begin(ShapeKind::Text);
        bool mirrored = false;
        if (!Planar(&mirrored))
            return;
        // Aligned, fit and left-baseline texts stand on their first point; the others are
        // placed at their second.
        const int h = data.hJustification;
        const int v = data.vJustification;
        const bool atFirst = (h == 0 && v == 0) || h == 3 || h == 5;
        shape.x = atFirst ? data.ipx : data.apx;
        shape.y = atFirst ? data.ipy : data.apy;
        using namespace JustificationFlag;
        // Left, centre, right, aligned, middle, fit; baseline, bottom, middle, top.
        static constexpr std::int16_t kHorizontal[] = {kLeft, kCenter, kRight, kLeft, kCenter, kLeft};
        static constexpr std::int16_t kVertical[] = {kBaseline, kBottom, kBaseline, kTop};
        const std::int16_t horizontal = h >= 0 && h <= 5 ? kHorizontal[h] : kLeft;
        // Horizontal code 4 is "middle", which centres the text in both directions, so the
        // vertical code is not consulted. Unknown codes fall back to left and baseline.
        const std::int16_t vertical = h == 4 ? kBaseline : v >= 0 && v <= 3 ? kVertical[v] : kBaseline;
        if (!entityData_.HadJustification())
            shape.justification = static_cast<std::int16_t>(horizontal + vertical);
        shape.height = data.height;
        shape.angle = data.angle;
        if (!entityData_.HadOrientation())
            shape.orientation = data.angle;
        // Comes after orientation has been settled from either source, so both angles are mirrored
        // alike: 30 degrees becomes 150.
        if (mirrored) {
            shape.x = -shape.x;
            shape.angle = std::numbers::pi - shape.angle;
            shape.orientation = std::numbers::pi - shape.orientation;
        }
        shape.font = StyleFont(data.style);
        shape.characters = DecodeText(data.text, utf8_).substr(0, kMaxTextLength);
        Keep(shape);
    }

    // The pending polyline as lines and arcs: each vertex's bulge shapes the segment to the
    // next one.
    void FlushPolyline()
    {
        if (!polyline_.active)
            return;
        polyline_.active = false;
        const std::vector<Vertex>& v = polyline_.vertices;
        // A closed polyline has one more segment, from the last vertex back to the first: four
        // vertices give 4 segments closed and 3 open. The test for empty keeps the unsigned size -
        // 1 from wrapping round. The loop's own size test stops a closed polyline of one vertex
        // from joining it to itself.
        const std::size_t segments = polyline_.closed ? v.size() : (v.empty() ? 0 : v.size() - 1);
        for (std::size_t i = 0; i < segments && v.size() >= 2; ++i) {
            const Vertex& a = v[i];
            const Vertex& b = v[(i + 1) % v.size()];
            Shape shape = polyline_.style;
            if (a.bulge == 0 || !std::isfinite(a.bulge)) {
                shape.kind = ShapeKind::Line;
                shape.x = a.x;
                shape.y = a.y;
                shape.x2 = b.x;
                shape.y2 = b.y;
            } else {
                BulgeArc(a, b, shape);
            }
            current_->shapes.push_back(shape);
        }
        polyline_.vertices.clear();
    }

    // The arc from a to b whose bulge (the tangent of a quarter of its angle) is a's: positive
    // runs counter-clockwise.
    static void BulgeArc(const Vertex& a, const Vertex& b, Shape& shape)
    {
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double chord = std::hypot(dx, dy);
        const double bulge = a.bulge;
        shape.kind = ShapeKind::Arc;
        // From (0,0) to (2,0) with bulge 0.5 the radius is 2 * 1.25 / 2 = 1.25, the offset 0.75 /
        // 2 = 0.375 and the centre (1, 0.75), so the arc dips below the chord. The division needs
        // a bulge other than 0, which FlushPolyline ensures by drawing those segments as lines.
        shape.radius = chord * (1 + bulge * bulge) / (4 * std::abs(bulge));
        // From the chord's midpoint along its left normal to the centre.
        const double offset = (1 - bulge * bulge) / (4 * bulge);
        // dx and dy still carry the chord's length, so the offset is a fraction of the chord and
        // no normalising is needed. Its sign changes for a negative bulge or one beyond 1 in size,
        // which moves the centre across the chord.
        shape.x = (a.x + b.x) / 2 - dy * offset;
        shape.y = (a.y + b.y) / 2 + dx * offset;
        const double toA = std::atan2(a.y - shape.y, a.x - shape.x);
        const double toB = std::atan2(b.y - shape.y, b.x - shape.x);
        // Arcs are stored counter-clockwise, so a clockwise one, with a negative bulge, is stored
        // from b to a.
        shape.start = bulge > 0 ? toA : toB;
        shape.end = bulge > 0 ? toB : toA;
    }

    Content& content_;
    // Never null: it starts at the model and returns there at each block end.
    Block* current_;
    Block ignored_;
    std::map<std::string, LayerStyle> layers_;
    std::map<std::string, std::vector<double>> linetypes_;
    std::vector<double>* currentPattern_ = nullptr;
    std::map<std::string, int> styles_;
    std::set<std::string> blockNames_;   // upper case, each block defined once
    ExtendedData xdata_;
    ExtendedData entityData_;   // what the entity being turned into a shape carried
    PendingPolyline polyline_;
    std::string mtextChunks_;
    int pdmode_ = 0;
    double pdsize_ = 0;
    int viewParts_ = 0;
    bool utf8_ = false;
};

}  // namespace

// Fills content as it reads, so after false it may hold part of a drawing and should not be used.
// Running out of memory and oversized strings or lists become false here; other exceptions pass
// through to the caller.
bool ReadContent(const std::string& bytes, Content& content)
{
    try {
        Collector collector(content);
        std::istringstream stream(bytes);
        DL_Dxf reader;
        if (!reader.in(stream, &collector))
            return false;
        collector.Finish();
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
}

}  // namespace dxf
