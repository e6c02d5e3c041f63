// The listing texts. A text is composed in 500 characters and each number in a scratch of 82;
// what does not fit is cut, never written past.
#include "settings/element_listing.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/shell_services.h"
#include "db/arc_element.h"
#include "db/circle_element.h"
#include "db/element_lister.h"
#include "db/figure_table.h"
#include "db/insert_element.h"
#include "db/line_element.h"
#include "db/message_owner.h"
#include "db/point_element.h"
#include "db/text_element.h"
#include "file/current_drawing.h"
#include "geom/plane_geometry.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/window.h"

namespace {

// Turns one element into labelled lines of text and shows them in a message box. ListElement picks
// the function for the element's type code; that function fills a new Listing on the stack,
// appending in display order, and returns the answer of Show. That answer becomes an int, 0 for
// Cancel and 1 otherwise. InstallElementListing passes ListElement to SetElementLister, which ties
// these listings to the element code.
constexpr std::size_t kTextSize = 500;
constexpr std::size_t kScratchSize = 82;

// Between calls used_ is the length of text_ and at most 499, and text_[used_] is the terminating
// zero.
class Listing {
public:
    void Append(const char* piece)
    {
        // One place is kept for the terminator: with used_ at 490 the room is 9, so a piece of 20
        // characters loses its last 11. At 499 the room is 0 and later pieces add nothing.
        const std::size_t room = kTextSize - 1 - used_;
        const std::size_t length = std::min(std::strlen(piece), room);
        std::memcpy(text_ + used_, piece, length);
        used_ += length;
        text_[used_] = '\0';
    }
    // A real in the [intl] format; one too long for the fixed form in exponent form.
    void Number(double value)
    {
        char scratch[kScratchSize];
        if (!FormatReal(value, scratch, sizeof scratch))
            std::snprintf(scratch, sizeof scratch, "%g", value);
        Append(scratch);
    }
    // An angle in radians shown in degrees in [0, 360).
    void Degrees(double radians)
    {
        const double degrees = RadiansToDegrees(radians);
        // Floor rounds towards minus infinity, so negative angles wrap as well: -90 has floor -1
        // and becomes 270, while 450 has floor 1 and becomes 90.
        Number(degrees - 360.0 * std::floor(degrees / 360.0));
    }
    void Colour(const char* label, COLORREF colour)
    {
        char scratch[kScratchSize];
        // A COLORREF keeps red in its lowest byte, then green, then blue: 0x00FF8000 lists as red
        // 0, green 128, blue 255.
        std::snprintf(scratch, sizeof scratch, "%sRed(%3d) Green(%3d) Blue(%3d)\n", label,
                      static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                      static_cast<int>((colour >> 16) & 0xFF));
        Append(scratch);
    }
    // Ends its own line, as Colour does; Number and Degrees do not, so their callers add the
    // newline.
    void Point(const char* label, const WorldPoint& point)
    {
        Append(label);
        Append("X(");
        Number(point.GetX());
        Append(") Y(");
        Number(point.GetY());
        Append(")\n");
    }
    // Shows the text in its box; false when the user pressed Cancel.
    bool Show(const char* caption) const
    {
        // Esc counts as Cancel too, because MessageBox reports it as IDCANCEL.
        return MessageBox(MainWindow(), text_, caption, MB_OKCANCEL) != IDCANCEL;
    }

private:
    char text_[kTextSize] = {};
    std::size_t used_ = 0;
};

// Any code outside 1 to 4, not just 0, is listed as SOLID.
const char* LineTypeName(std::int16_t lineType)
{
    switch (lineType) {
    case 1: return "DASH";
    case 2: return "DOT";
    case 3: return "DASH-DOT";
    case 4: return "DASH-DOT-DOT";
    default: return "SOLID";
    }
}

// "Line Type:" then spaces to the kind's column, a tab and the name.
void LineType(Listing& listing, const char* label, std::int16_t lineType)
{
    listing.Append(label);
    listing.Append(LineTypeName(lineType));
    listing.Append("\n");
}

int ListLine(const LineElement& line)
{
    Listing listing;
    listing.Colour("Color:      \t", line.color);
    listing.Point("First End:  \t", line.origin);
    listing.Point("Second End: \t", line.endPoint);
    LineType(listing, "Line Type:   \t", line.lineType);
    listing.Append("Line Width: \t");
    // The last value gets no newline, so the box does not end in an empty line.
    listing.Number(line.lineWidth);
    return listing.Show("Line Element");
}

int ListArc(const ArcElement& arc)
{
    Listing listing;
    listing.Colour("Color:       \t", arc.color);
    listing.Point("Arc Center:   \t", arc.origin);
    LineType(listing, "Line Type:   \t", arc.lineType);
    listing.Append("Line Width: \t");
    listing.Number(arc.lineWidth);
    // Number left the width's line open, so this label starts with the newline that closes it; the
    // labels after it do the same.
    listing.Append("\nStart Angle: \t");
    listing.Degrees(arc.startAngle);
    listing.Append("\nEnd Angle:   \t");
    listing.Degrees(arc.endAngle);
    listing.Append("\nRadius:      \t");
    listing.Number(arc.radius);
    return listing.Show("Arc Element");
}

int ListCircle(const CircleElement& circle)
{
    Listing listing;
    listing.Colour("Color:         \t", circle.color);
    listing.Point("Circle Center: \t", circle.origin);
    LineType(listing, "Line Type:     \t", circle.lineType);
    listing.Append("Line Width: \t");
    listing.Number(circle.lineWidth);
    listing.Append("\nRadius:        \t");
    listing.Number(circle.radius);
    return listing.Show("Circle Element");
}

int ListPoint(const PointElement& point)
{
    Listing listing;
    listing.Colour("Color:      \t", point.color);
    listing.Point("Position:   \t", point.origin);
    // The same rule as EffectivePointType: 0, the initial point type setting, and any other code
    // outside 2 to 4 are listed as PLUS.
    switch (point.pointType) {
    case 2: listing.Append("Type:       \tX\n"); break;
    case 3: listing.Append("Type:       \tCIRCLE\n"); break;
    case 4: listing.Append("Type:       \tBOX\n"); break;
    default: listing.Append("Type:       \tPLUS\n"); break;
    }
    listing.Append("Size:       \t");
    listing.Number(point.pointSize);
    return listing.Show("Point Element");
}

// The face of the text's font and what the device makes of it.
void FontLines(Listing& listing, std::int16_t fontNumber)
{
    // A negative number, such as the initial text font setting of -1, means the system font and
    // needs no lookup.
    if (fontNumber < 0) {
        listing.Append("Font Name: \tSystem Font\n");
        return;
    }
    LOGFONT font{};
    FigureTable* drawing = CurrentDrawing();
    // The null test comes first, so with no current drawing the lookup is not tried and the font
    // is listed as not found.
    if (!drawing || !drawing->FindFontByNumber(fontNumber, font)) {
        // The drawing's font table has no such number: nothing to measure.
        listing.Append("Font Name: \t(not in the font table)\n");
        return;
    }
    char scratch[kScratchSize];
    std::snprintf(scratch, sizeof scratch, "Font Name: \t%s\n", font.lfFaceName);
    listing.Append(scratch);
    HDC dc = GetDC(MainWindow());
    // The metrics describe the font the device really selects for this request, which can differ
    // from the one named, so the font has to be created and selected before it is measured.
    HFONT made = CreateFontIndirect(&font);
    HGDIOBJ previous = SelectObject(dc, made);
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    // The order matters: the earlier font goes back first, because a font should not be deleted
    // while it is selected in a device context, and the context is released last.
    SelectObject(dc, previous);
    DeleteObject(made);
    ReleaseDC(MainWindow(), dc);
    const BYTE bits = metrics.tmPitchAndFamily;
    // The bits are tested independently, so one font can get several of these lines, for example
    // both Vector and TrueType Font.
    listing.Append((bits & TMPF_VECTOR) ? "Font Type: \tVector\n" : "Font Type: \tRaster\n");
    // Despite its name, TMPF_FIXED_PITCH is set for a variable-pitch font and clear for a fixed
    // one, so the texts are the right way round.
    listing.Append((bits & TMPF_FIXED_PITCH) ? "Pitch:        \tVariable\n" : "Pitch:        \tFixed\n");
    if (bits & TMPF_TRUETYPE)
        listing.Append("TrueType Font\n");
    if (bits & TMPF_DEVICE)
        listing.Append("Device Font\n");
}

int ListText(const TextElement& text)
{
    Listing listing;
    listing.Colour("Color:       \t", text.color);
    listing.Point("Position:   \t", text.origin);
    char scratch[kScratchSize];
    // Converts inches to points at 72 to the inch and rounds to the nearest: a height of 0.2 gives
    // 14.4, with 0.5 added 14.9, and the cast cuts that to 14.
    std::snprintf(scratch, sizeof scratch, "Height:     \t%d point\n",
                  static_cast<int>(text.height * 72 + 0.5));
    listing.Append(scratch);
    listing.Append("Angle:       \t");
    listing.Degrees(text.angle);
    listing.Append("\nOrientation: \t");
    listing.Degrees(text.orientation);
    listing.Append("\n");
    const int flags = text.justification;
    // Both bits have to be tested before bit 2 alone, since center (6) contains right (2); in the
    // other order 6 would be listed as RIGHT. Baseline (24) contains bottom (8) in the same way,
    // so flags of 30 list as CENTER and BASELINE.
    listing.Append((flags & 6) == 6   ? "Horizontal Justification: \tCENTER\n"
                   : (flags & 2) != 0 ? "Horizontal Justification: \tRIGHT\n"
                                      : "Horizontal Justification: \tLEFT\n");
    listing.Append((flags & 24) == 24  ? "Vertical Justification:   \tBASELINE\n"
                   : (flags & 8) != 0  ? "Vertical Justification:   \tBOTTOM\n"
                                       : "Vertical Justification:   \tTOP\n");
    FontLines(listing, text.fontNumber);
    return listing.Show("Text Element");
}

int ListInsert(const InsertElement& insert)
{
    Listing listing;
    char name[kFigureNameLength + 2];
    // The precision stops reading after 8 characters, so a figure name that fills 8 places without
    // a terminator is not read beyond them. The two extra places in the buffer are for the newline
    // and the terminating zero.
    std::snprintf(name, sizeof name, "%.8s\n", insert.figureName);
    listing.Append(name);
    listing.Point("Position:   \t", insert.origin);
    listing.Append("Scale:       \t");
    // The element stores the scale as its difference from 1, so an offset of 0 is listed as 1 and
    // an offset of 0.5 as 1.5.
    listing.Number(insert.scaleOffset + 1.0);
    listing.Append("\nRotation:    \t");
    listing.Degrees(insert.angle);
    listing.Append("\n");
    return listing.Show("Insert Element");
}

}  // namespace

int ListElement(const Element& element)
{
    // The casts are not checked at run time, so each type code must be paired with the class that
    // reports it. An unlisted kind gives 1, the same answer as OK, and so does not look like a
    // Cancel.
    switch (element.TypeCode()) {
    case TypeCode::kLine: return ListLine(static_cast<const LineElement&>(element));
    case TypeCode::kArc: return ListArc(static_cast<const ArcElement&>(element));
    case TypeCode::kCircle: return ListCircle(static_cast<const CircleElement&>(element));
    case TypeCode::kPoint: return ListPoint(static_cast<const PointElement&>(element));
    case TypeCode::kText: return ListText(static_cast<const TextElement&>(element));
    case TypeCode::kInsert: return ListInsert(static_cast<const InsertElement&>(element));
    default: return 1;
    }
}

void InstallElementListing()
{
    SetElementLister(ListElement);
}
