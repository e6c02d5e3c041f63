// The clipboard form of the element kinds: the bytes of their file records, written into a
// block by PutToBuffer and read back through a record reader over the block.
#include "db/element.h"
#include "db/line_element.h"
#include "file/record_stream.h"
#include "file/record_values.h"

using namespace drawing_file;

int Element::PutToBuffer(BYTE*& cursor)
{
    RecordValues values;
    if (!GetRecordValues(*this, values))
        return 0;
    // A text without characters is left out: it would paste as nothing.
    const std::size_t text = TextFieldIndex(*values.kind);
    if (text != kNoTextField && values.fields[text].length == 0)
        return 1;
    EncodeRecord(values, cursor);
    cursor += EncodedRecordSize(values);
    return 1;
}

// Only positions move; angles, radii, widths and sizes are taken as they are.
int Element::GetFromBuffer(double dx, double dy)
{
    if (!ReadRecord())
        return 0;
    origin = WorldPoint(origin.GetX() + dx, origin.GetY() + dy);
    return 1;
}

int LineElement::GetFromBuffer(double dx, double dy)
{
    if (!Element::GetFromBuffer(dx, dy))
        return 0;
    endPoint = WorldPoint(endPoint.GetX() + dx, endPoint.GetY() + dy);
    return 1;
}
