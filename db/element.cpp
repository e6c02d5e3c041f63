// What the element interface does for a kind that does not replace a slot.
#include "db/element.h"

#include "db/change_record.h"
#include "db/element_lister.h"

// Supplies the fallback behaviour of the element interface, so that a kind overrides just the
// slots it supports. Commands can call a slot on an element without knowing its kind and tell from
// the result whether it applied. Listing goes through one function pointer shared by all elements,
// and UndoCommon restores the fields every kind has.
void Element::GetOrigin(double& x, double& y) const
{
    x = origin.GetX();
    y = origin.GetY();
}

void Element::Draw(FigureTable&, const Placement&, DrawMode) {}
// Transformations answer 1 where the setters below answer 0: having nothing to transform is no
// failure to record.
int Element::Rotate(FigureTable&, double, double, double) { return 1; }
int Element::Scale(FigureTable&, double, double, double) { return 1; }
int Element::Move(FigureTable&, double, double) { return 1; }

// A property that does not belong to a kind is not applied.
int Element::SetLineColor(FigureTable&, COLORREF) { return 0; }
int Element::SetPointColor(FigureTable&, COLORREF) { return 0; }
int Element::SetTextColor(FigureTable&, COLORREF) { return 0; }
int Element::SetLineType(FigureTable&, std::int16_t) { return 0; }
int Element::SetPointType(FigureTable&, std::int16_t) { return 0; }
int Element::SetTextFont(FigureTable&, std::int16_t) { return 0; }
int Element::SetLineWidth(FigureTable&, double) { return 0; }
int Element::SetPointSize(FigureTable&, double) { return 0; }
int Element::SetTextHeight(FigureTable&, double) { return 0; }
int Element::SetTextAngle(FigureTable&, double) { return 0; }
int Element::SetTextOrientation(FigureTable&, double) { return 0; }
int Element::SetTextJustification(FigureTable&, std::int16_t) { return 0; }

namespace {

// Null until a lister is installed; List then returns 1 without listing anything.
ElementLister installedLister = nullptr;

}  // namespace

void SetElementLister(ElementLister lister) { installedLister = lister; }

// The listing of every kind is the shell's, reached through the installed lister.
int Element::List() { return installedLister ? installedLister(*this) : 1; }

int Element::InWindow(FigureTable&, const WorldPoint&, const WorldPoint&, const Placement&)
{
    return 0;
}

// Does not call UndoCommon, so a kind that keeps this version restores neither flags nor origin.
int Element::Undo(ChangeRecord&) { return 0; }

DWORD Element::BufferSize() const { return kCommonBufferSize; }

// Returns with x and y untouched.
int Element::SnapPoint(std::int16_t, double&, double&, const Placement&) { return 0; }

int Element::UndoCommon(const ChangeRecord& change)
{
    switch (change.TypeCode()) {
    case ChangeKind::kFlags:
        SetFlags(static_cast<BYTE>(change.before.GetChar()));
        return 1;
    case ChangeKind::kOriginX:
        origin.SetX(change.before.GetDouble());
        return 1;
    case ChangeKind::kOriginY:
        origin.SetY(change.before.GetDouble());
        return 1;
    default:
        // Kinds from 3 up mean different fields in different elements, so 0 leaves them to the
        // caller.
        return 0;
    }
}
