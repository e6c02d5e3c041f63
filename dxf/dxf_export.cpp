// Writing a drawing as DXF with the library's writer, into memory and then safely over the file.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include <dxflib/dl_dxf.h>
#include <dxflib/dl_writer_ascii.h>

#include "db/arc_element.h"
#include "db/circle_element.h"
#include "db/element.h"
#include "db/figure_table.h"
#include "db/font_record.h"
#include "db/insert_element.h"
#include "db/line_element.h"
#include "db/point_element.h"
#include "db/text_element.h"
#include "db/text_string.h"
#include "dxf/dxf_file.h"
#include "dxf/dxf_properties.h"
#include "dxf/dxf_xdata.h"
#include "file/drawing_file.h"
#include "file/file_messages.h"
#include "geom/plane_geometry.h"
#include "platform/file_replace.h"
#include "platform/kernel.h"
#include "render/plot_scale.h"
#include "settings/current_settings.h"

namespace dxf {
namespace {

// Turns the figures reachable from the main figure into DXF text held in one string, then writes
// that string over the target file in chunks. ExportDxf calls DxfText, which runs one Exporter:
// Write gathers the figures, settles the plot scale and style names, emits header, tables, blocks
// and entities in that order through StringWriter, and Take moves the text out. The plot scale and
// style map are shared by the later sections, so they are set before any text is produced.
// Properties that DXF would round or lose travel as extended data right after the entity they
// belong to.
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
constexpr char kLayer[] = "0";
constexpr char kStandardStyle[] = "Standard";
// Points show as plus markers in programs that read no extended data.
constexpr int kPlusPointMode = 2;

// The library's writer with every group going into a string; reals in their shortest exact form.
class StringWriter : public DL_WriterA {
public:
    explicit StringWriter(DL_Codes::version version) : DL_WriterA("", version) {}

    void dxfReal(int gc, double value) const override
    {
        Code(gc);
        char buffer[32];
        // Without a format argument to_chars gives the shortest digits that read back as the same
        // double, with a point as decimal sign whatever the locale.
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
        std::string text(buffer, error == std::errc() ? end : buffer);
        // A whole number such as 5 comes out as "5" and becomes "5.0". Text with an exponent, and
        // the n of inf or nan, is left alone.
        if (text.find_first_of(".en") == std::string::npos)
            text += ".0";
        text_ += text;
        text_ += '\n';
    }
    void dxfInt(int gc, int value) const override
    {
        Code(gc);
        text_ += std::to_string(value);
        text_ += '\n';
    }
    void dxfHex(int gc, int value) const override
    {
        Code(gc);
        char buffer[16];
        // Handles are written as bare upper-case hexadecimal, so 255 becomes FF.
        std::snprintf(buffer, sizeof buffer, "%X", static_cast<unsigned>(value));
        text_ += buffer;
        text_ += '\n';
    }
    void dxfString(int gc, const char* value) const override
    {
        Code(gc);
        // A null value still gets its empty line, because a reader takes code and value lines
        // strictly in pairs.
        text_ += value ? value : "";
        text_ += '\n';
    }
    // Both string overloads are overridden, since a group sent through the base class's version
    // would miss text_.
    void dxfString(int gc, const std::string& value) const override { dxfString(gc, value.c_str()); }

    // Moves the text out, so it is to be called once, after the last group.
    std::string Take() { return std::move(text_); }

private:
    void Code(int gc) const
    {
        // Codes are right-aligned to three columns, so 0 has two spaces before it, while 1001
        // simply takes four.
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%3d\n", gc);
        text_ += buffer;
    }
    // Mutable because the library's writing methods are const, yet each has to append here.
    mutable std::string text_;
};

DL_Attributes Attributes(COLORREF color, const char* linetype, int lineweight)
{
    // Carries the colour twice: the nearest palette index for readers that know no other, and the
    // exact 24-bit value for the rest.
    return DL_Attributes(kLayer, NearestAci(color), TrueColorFromColor(color), lineweight, linetype);
}

// Block and style names may not hold some characters that figure and face names may.
std::string TableName(const char* figureName)
{
    std::string name(figureName);
    for (char& c : name)
        if (std::strchr("<>/\\\":;?*|=`,", c) || static_cast<unsigned char>(c) < ' ')
            c = '_';
    return name;
}

// One object serves one export, because Write adds to its lists and text without clearing them. It
// borrows the table and its figures, which must stay in place until Write returns.
class Exporter {
public:
    explicit Exporter(FigureTable& table) : table_(table), writer_(DL_Codes::AC1015) {}

    bool Write()
    {
        FigureNameList names;
        int status = 0;
        const bool walked = table_.CollectFigureNames(kMainFigure, kFileNestingLimit, names, status);
        // The main figure is left out of the blocks because its elements form the ENTITIES
        // section. A name with no figure in the table is passed over.
        if (walked)
            for (const FigureNameNode* node = names.first; node; node = node->next)
                if (std::strcmp(node->Name(), kMainFigure) != 0)
                    if (Figure* figure = table_.FindFigure(node->Name()))
                        blocks_.push_back(figure);
        // Freed ahead of the failure return so that both outcomes release the list; blocks_ holds
        // figure pointers, not nodes of it.
        FreeFigureNames(names);
        if (!walked)
            return false;
        // A scale of zero or less would flatten text heights and turn lineweights into 0, so 1
        // stands in for it.
        plotScale_ = PlotScale() > 0 ? PlotScale() : 1.0;
        // Has to come before the tables and the elements: the first lists the styles, the second
        // looks them up by font number.
        NameStyles();
        WriteHeader();
        WriteTables();
        WriteBlocks();
        writer_.sectionEntities();
        if (Figure* main = table_.FindFigure(kMainFigure))
            WriteElements(*main);
        writer_.sectionEnd();
        dxf_.writeObjects(writer_);
        dxf_.writeObjectsEnd(writer_);
        // The closing EOF group is required; CheckGroups reports a file without it as cut short.
        writer_.dxfEOF();
        return true;
    }

    std::string Take() { return writer_.Take(); }

private:
    // Group 9 names a header variable, and the value groups written next belong to it.
    void Variable(const char* name) { writer_.dxfString(9, name); }

    void WriteHeader()
    {
        // The library's call leaves the HEADER section open, so the variables below join it until
        // sectionEnd.
        dxf_.writeHeader(writer_);
        Variable("$DWGCODEPAGE");
        // Text bytes go out unconverted, so the code page tells readers what those above 127 mean.
        writer_.dxfString(3, "ANSI_1252");
        Variable("$INSUNITS");
        writer_.dxfInt(70, 1);   // drawing units are inches
        Variable("$MEASUREMENT");
        writer_.dxfInt(70, 0);
        // The plot scale sizes what is drawn for the paper, as the dimension scale does.
        Variable("$DIMSCALE");
        writer_.dxfReal(40, plotScale_);
        double left = 0, bottom = 0, right = 0, top = 0;
        table_.GetViewWindow(left, bottom, right, top);
        Variable("$VIEWCTR");
        // DXF stores a view as centre and height; edges at 2 and 10 give a centre of 6 and a size
        // of 8.
        writer_.dxfReal(10, (left + right) / 2);
        writer_.dxfReal(20, (bottom + top) / 2);
        Variable("$VIEWSIZE");
        // An empty or inverted window gets a height of 1, since a view needs a positive height.
        writer_.dxfReal(40, top - bottom > 0 ? top - bottom : 1.0);
        Variable("$PDMODE");
        writer_.dxfInt(70, kPlusPointMode);
        Variable("$PDSIZE");
        writer_.dxfReal(40, Settings().PointSize);
        writer_.sectionEnd();
    }

    // One style per font record, named after its face; "Standard" is the system font.
    void NameStyles()
    {
        const RecordTable* fonts = table_.FindTable(kFontTable);
        // Reserved from the start, so a face that happens to be called "Standard" cannot take the
        // system font's style.
        std::vector<std::string> taken = {kStandardStyle};
        for (const ListNode* node = fonts ? fonts->elements.FirstNode() : nullptr; node; node = node->next) {
            auto* record = static_cast<FontRecord*>(node->record);
            LOGFONT font{};
            record->GetLogFont(font);
            // A face name that fills its whole field has no terminator, and TableName reads up to
            // one.
            font.lfFaceName[sizeof(font.lfFaceName) - 1] = '\0';
            std::string name = TableName(font.lfFaceName);
            if (name.empty())
                name = "Font";
            // Two records can share a face and differ in weight or slant. With Arial already
            // taken, record 3 becomes "Arial 3".
            if (std::find(taken.begin(), taken.end(), name) != taken.end())
                name += " " + std::to_string(record->FontNumber());
            taken.push_back(name);
            styles_.push_back({name, font});
            styleOfFont_.emplace(record->FontNumber(), name);
        }
    }

    void WriteTables()
    {
        writer_.sectionTables();
        dxf_.writeVPort(writer_);

        const auto linetypes = ProgramLinetypes();
        // The two extra entries are BYBLOCK and BYLAYER, written by hand below.
        writer_.tableLinetypes(static_cast<int>(linetypes.size()) + 2);
        dxf_.writeLinetype(writer_, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
        dxf_.writeLinetype(writer_, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
        for (const LinetypeEntry& entry : linetypes) {
            // Copied because the library takes a plain pointer to doubles; the vector has to
            // outlive the writeLinetype call.
            std::vector<double> pattern(entry.pattern.begin(), entry.pattern.end());
            double length = 0;
            // Gaps are negative, so absolute values are summed: 0.5, -0.25, 0, -0.25 gives a
            // length of 1.
            for (double dash : pattern)
                length += std::abs(dash);
            dxf_.writeLinetype(writer_, DL_LinetypeData(entry.name, entry.description, 0,
                                                        static_cast<int>(pattern.size()), length,
                                                        pattern.empty() ? nullptr : pattern.data()));
        }
        writer_.tableEnd();

        writer_.tableLayers(1);
        // Every entity sits on this one layer, so "BYLAYER" resolves to its continuous line. The
        // -1 means no 24-bit colour.
        dxf_.writeLayer(writer_, DL_LayerData(kLayer, 0),
                        DL_Attributes("", kAciForeground, -1, 0, LinetypeFor(0).name));
        writer_.tableEnd();

        writer_.tableStyle(static_cast<int>(styles_.size()) + 1);
        // A fixed height of 0 leaves the height to each text entity.
        dxf_.writeStyle(writer_, DL_StyleData(kStandardStyle, 0, 0.0, 1.0, 0.0, 0, 0.2, "txt.shx", ""));
        for (const Style& style : styles_) {
            DL_StyleData data(style.name, 0, 0.0, 1.0, 0.0, 0, 0.2, style.font.lfFaceName, "");
            // Semi-bold, weight 600, and anything heavier counts as bold.
            data.bold = style.font.lfWeight >= 600;
            data.italic = style.font.lfItalic != 0;
            dxf_.writeStyle(writer_, data);
            // The whole LOGFONT follows as hexadecimal, since face, bold and italic alone do not
            // describe it. The bytes are the structure's memory layout, so a change there changes
            // the file's content.
            writer_.dxfString(1001, kProgramAppId);
            writer_.dxfString(1000, xdata_key::kFont);
            writer_.dxfString(1004, HexBytes(&style.font, sizeof(style.font)));
        }
        writer_.tableEnd();

        dxf_.writeView(writer_);
        dxf_.writeUcs(writer_);
        // An application name must be registered here before its extended data is valid; the
        // program's own is used by styles and entities.
        writer_.tableAppid(2);
        dxf_.writeAppid(writer_, "ACAD");
        dxf_.writeAppid(writer_, kProgramAppId);
        writer_.tableEnd();
        // The exporter writes no dimensions, so unit sizes are enough for this table.
        dxf_.writeDimStyle(writer_, 1, 1, 1, 1, 1);
        // Opens the block record table and leaves it open for one record per figure. The records
        // must list the same names that WriteBlocks defines.
        dxf_.writeBlockRecord(writer_);
        for (const Figure* figure : blocks_)
            dxf_.writeBlockRecord(writer_, TableName(figure->name));
        writer_.tableEnd();
        writer_.sectionEnd();
    }

    void WriteBlocks()
    {
        writer_.sectionBlocks();
        // The layout blocks stay empty because model space is written in the ENTITIES section.
        for (const char* layout : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
            dxf_.writeBlock(writer_, DL_BlockData(layout, 0, 0.0, 0.0, 0.0));
            dxf_.writeEndBlock(writer_, layout);
        }
        for (Figure* figure : blocks_) {
            const std::string name = TableName(figure->name);
            // The figure's origin becomes the block's base point, the spot an insert position
            // refers to.
            dxf_.writeBlock(writer_, DL_BlockData(name, 0, figure->origin.GetX(), figure->origin.GetY(), 0.0));
            WriteElements(*figure);
            dxf_.writeEndBlock(writer_, name);
        }
        writer_.sectionEnd();
    }

    void WriteElements(Figure& figure)
    {
        for (const ListNode* node = figure.elements.FirstNode(); node; node = node->next) {
            auto* element = static_cast<Element*>(node->record);
            // Erased elements stay linked in the figure's list, so they are filtered out here.
            if (!element->IsErased())
                WriteElement(*element);
        }
    }

    // A key string followed by its value. The argument's type picks the overload, 1040 for a
    // double and 1070 for an integer, so changing a field's type changes the group written.
    void Data(const char* key, double value)
    {
        writer_.dxfString(1000, key);
        writer_.dxfReal(1040, value);
    }
    void Data(const char* key, int value)
    {
        writer_.dxfString(1000, key);
        writer_.dxfInt(1070, value);
    }
    void WidthData(double width)
    {
        // The standard lineweight is rounded, so the exact width goes along: at scale 1, a width
        // of 0.03 is 76.2 hundredths of a millimetre and is written as 80.
        writer_.dxfString(1001, kProgramAppId);
        Data(xdata_key::kWidth, width);
    }

    void WriteElement(Element& element)
    {
        // The type code decides the cast, so the two must match. Extended data has to follow its
        // entity directly, before another one begins.
        switch (element.TypeCode()) {
        case TypeCode::kLine: {
            auto& line = static_cast<LineElement&>(element);
            // A line without length is skipped, as are arcs and circles without radius and texts
            // without characters.
            if (NearlyEqual(line.origin.GetX(), line.endPoint.GetX()) &&
                NearlyEqual(line.origin.GetY(), line.endPoint.GetY()))
                return;
            dxf_.writeLine(writer_,
                           DL_LineData(line.origin.GetX(), line.origin.GetY(), 0,
                                       line.endPoint.GetX(), line.endPoint.GetY(), 0),
                           LineAttributes(line.color, line.lineType, line.lineWidth));
            WidthData(line.lineWidth);
            return;
        }
        case TypeCode::kArc: {
            auto& arc = static_cast<ArcElement&>(element);
            if (NearlyEqual(arc.radius, 0))
                return;
            dxf_.writeArc(writer_,
                          DL_ArcData(arc.origin.GetX(), arc.origin.GetY(), 0, arc.radius,
                                     arc.startAngle * kDegreesPerRadian,
                                     arc.endAngle * kDegreesPerRadian),
                          LineAttributes(arc.color, arc.lineType, arc.lineWidth));
            WidthData(arc.lineWidth);
            return;
        }
        case TypeCode::kCircle: {
            auto& circle = static_cast<CircleElement&>(element);
            if (NearlyEqual(circle.radius, 0))
                return;
            dxf_.writeCircle(writer_,
                             DL_CircleData(circle.origin.GetX(), circle.origin.GetY(), 0, circle.radius),
                             LineAttributes(circle.color, circle.lineType, circle.lineWidth));
            WidthData(circle.lineWidth);
            return;
        }
        case TypeCode::kPoint: {
            auto& point = static_cast<PointElement&>(element);
            dxf_.writePoint(writer_, DL_PointData(point.origin.GetX(), point.origin.GetY(), 0),
                            Attributes(point.color, "BYLAYER", -1));
            writer_.dxfString(1001, kProgramAppId);
            Data(xdata_key::kPointType, static_cast<int>(point.pointType));
            Data(xdata_key::kPointSize, point.pointSize);
            return;
        }
        case TypeCode::kText:
            WriteText(static_cast<TextElement&>(element));
            return;
        case TypeCode::kInsert: {
            auto& insert = static_cast<InsertElement&>(element);
            // The element stores the difference from full size: 0 means a scale of 1, and 0.5
            // means 1.5. The same factor goes to all three axes.
            const double scale = insert.scaleOffset + 1;
            dxf_.writeInsert(writer_,
                             DL_InsertData(TableName(insert.figureName), insert.origin.GetX(),
                                           insert.origin.GetY(), 0, scale, scale, scale,
                                           insert.angle * kDegreesPerRadian, 1, 1, 0, 0),
                             Attributes(insert.color, "BYLAYER", -1));
            return;
        }
        default:
            // An element of another kind yields no output and does not fail the export.
            return;
        }
    }

    DL_Attributes LineAttributes(COLORREF color, std::int16_t lineType, double width) const
    {
        return Attributes(color, LinetypeFor(lineType).name, LineweightFromWidth(width, plotScale_));
    }

    void WriteText(TextElement& text)
    {
        char characters[TextString::kBufferSize];
        // Covers a missing string, a failed read and an empty text alike.
        if (!text.text || !text.text->Get(characters, sizeof characters) || characters[0] == '\0')
            return;
        // Horizontal: left, centre, right; vertical: baseline, bottom, top (the flags decoded
        // as the renderer decodes them).
        const int flags = text.justification;
        // Bits 2 and 4 together mean centre, 2 without 4 means right, and anything else left.
        // Likewise 8 and 16 together mean baseline, 8 alone bottom, and otherwise top. Flags of 14
        // thus give centre and bottom.
        const int horizontal = (flags & 6) == 6 ? 1 : (flags & 2) ? 2 : 0;
        const int vertical = (flags & 24) == 24 ? 0 : (flags & 8) ? 1 : 3;
        const auto style = styleOfFont_.find(text.fontNumber);
        const double x = text.origin.GetX();
        const double y = text.origin.GetY();
        // The origin is given as both insertion and alignment point, because DXF places text other
        // than left baseline by the second. Height is a paper size: 0.1 at scale 48 becomes 4.8.
        // The library converts a text's angle to degrees itself, so radians are passed.
        DL_TextData data(x, y, 0, x, y, 0, text.height * plotScale_, 1.0, 0, horizontal, vertical,
                         characters, style == styleOfFont_.end() ? kStandardStyle : style->second,
                         text.angle);
        dxf_.writeText(writer_, data, Attributes(text.color, "BYLAYER", -1));
        writer_.dxfString(1001, kProgramAppId);
        Data(xdata_key::kOrientation, text.orientation);
        // The raw flags are kept because the decoding above folds several combinations into one.
        Data(xdata_key::kJustification, static_cast<int>(text.justification));
    }

    struct Style {
        std::string name;
        LOGFONT font;
    };

    FigureTable& table_;
    DL_Dxf dxf_;
    StringWriter writer_;
    double plotScale_ = 1;
    // Owned by the table; the main figure is not among them.
    std::vector<Figure*> blocks_;
    std::vector<Style> styles_;
    // Maps a font number to its style name; a number not found here falls back to "Standard".
    std::map<std::int16_t, std::string> styleOfFont_;
};

}  // namespace

std::string DxfText(FigureTable& table)
{
    // A failed walk gives an empty string, while running out of memory leaves as an exception for
    // the caller.
    Exporter exporter(table);
    if (!exporter.Write())
        return {};
    return exporter.Take();
}

int ExportDxf(HWND owner, const char* path, FigureTable& table)
{
    using namespace drawing_file;
    std::string text;
    try {
        // The whole text is built before the file is touched, so a failure here costs the user
        // nothing on disk.
        text = DxfText(table);
    } catch (const std::bad_alloc&) {
        text.clear();
    }
    const HFILE file = BeginFileReplacement(path);
    if (file == HFILE_ERROR) {
        ShowFileMessage(owner, kCannotCreate, path);
        return 0;
    }
    // A transfer count is 16 bits wide.
    constexpr std::size_t kChunk = 0x8000;
    // A finished export has at least its sections, so empty text can only mean failure.
    bool written = !text.empty();
    // A text of 70000 bytes goes out as 32768, 32768 and 4464. A short count, as on a full disk,
    // ends the loop as a failure.
    for (std::size_t at = 0; written && at < text.size(); at += kChunk) {
        const UINT count = static_cast<UINT>(std::min(kChunk, text.size() - at));
        written = _lwrite(file, text.data() + at, count) == count;
    }
    if (!written) {
        AbandonFileReplacement(file);
        ShowFileMessage(owner, kCannotWrite, path);
        return 0;
    }
    // The new content takes the old file's place only at this point, after every chunk has been
    // written.
    if (!CommitFileReplacement(file)) {
        ShowFileMessage(owner, kCannotWrite, path);
        return 0;
    }
    return 1;
}

}  // namespace dxf
