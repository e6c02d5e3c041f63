// Constructors and undo of the six element kinds.
#include <cstring>

#include "db/arc_element.h"
#include "db/circle_element.h"
#include "db/insert_element.h"
#include "db/line_element.h"
#include "db/point_element.h"
#include "db/text_element.h"
#include "db/text_string.h"
#include "geom/plane_geometry.h"

// The constructors hand type code, reserved value, colour and position to Element and fill in the
// fields of their own class. Arc and text angles pass through NormalizeAngle on the way in, while
// an insert keeps its angle as given. The text pointer may be null, which BufferSize allows for,
// and the figure name of an insert sits in a fixed array that is terminated at construction.
ArcElement::ArcElement(std::int16_t typeCode, std::int16_t reserved, COLORREF color, double x,
                       double y, std::int16_t lineType, double lineWidth, double startAngle,
                       double endAngle, double radius)
    : Element(typeCode, reserved, color, x, y), lineType(lineType), lineWidth(lineWidth),
      startAngle(NormalizeAngle(startAngle)), endAngle(NormalizeAngle(endAngle)), radius(radius)
{
}

TextElement::TextElement(std::int16_t typeCode, std::int16_t reserved, COLORREF color, double x,
                         double y, std::int16_t fontNumber, double height, double angle,
                         double orientation, std::int16_t justification, const char* characters)
    : Element(typeCode, reserved, color, x, y), fontNumber(fontNumber),
      justification(justification), height(height), angle(NormalizeAngle(angle)),
      orientation(NormalizeAngle(orientation)), text(TextString::Create(characters))
{
}

DWORD TextElement::BufferSize() const
{
    // A missing or empty text adds nothing, not even a terminator; a text of 5 characters adds 6
    // bytes.
    if (!text || text->IsEmpty())
        return kFixedBufferSize;
    return kFixedBufferSize + static_cast<DWORD>(text->Length() + 1);
}

InsertElement::InsertElement(std::int16_t typeCode, std::int16_t reserved, COLORREF color,
                             double x, double y, const char* name, double angle,
                             double scaleOffset)
    : Element(typeCode, reserved, color, x, y), figureName{}, angle(angle),
      scaleOffset(scaleOffset)
{
    if (name)
        std::strncpy(figureName, name, kNameLength);
    // strncpy writes no terminator when the name has kNameLength characters or more, so this byte
    // ends a cut name. A null name leaves the zeroed array, an empty name.
    figureName[kNameLength] = '\0';
}

void InsertElement::GetFigureName(char (&name)[kNameLength + 1]) const
{
    std::memcpy(name, figureName, sizeof(figureName));
    name[kNameLength] = '\0';
}
