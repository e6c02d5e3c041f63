// The two-point picker with a rubber band, shared by Line, Select, Zoom Window, Pan and Copy
// Bitmap: its state machine. One picker exists for the program; every way out of an
// interaction resets it.
#include "app/shell_services.h"

#include "app/coordinate_box.h"
#include "app/held_points.h"
#include "app/modes.h"
#include "app/picked_point.h"
#include "app/point_prompt.h"
#include "app/point_units.h"
#include "app/prompt_pane.h"
#include "app/rubber_band.h"
#include "platform/window.h"

namespace {

// BandShown means that an inverted band from a.logical to b.logical is on the screen now.
// FirstPoint means that a is set but there is nothing to erase.
enum class BandState { NoFirstPoint, FirstPoint, BandShown };

// a is the fixed end of the band (the first point), b its moving end (later the second point).
struct PickerState {
    BandState band = BandState::NoFirstPoint;
    PickedPoint a;
    PickedPoint b;
};
PickerState picker;
const HeldPoint heldFirst{&picker.a};

void InvertCurrentBand(BandShape shape, HWND window, BandInk ink)
{
    InvertBand(window, shape, picker.a.logical, picker.b.logical, ink);
}

// Inverts from the stored ends, so call it before a or b changes. It leaves the state alone; the
// caller sets the next one.
void EraseBandIfShown(BandShape shape, HWND window)
{
    if (picker.band == BandState::BandShown)
        InvertCurrentBand(shape, window, BandInk::Erase);
}

// Also works when no point was taken: then it just clears the flags and the prompt.
PickerResult EndInteraction(BandShape shape, HWND window)
{
    EraseBandIfShown(shape, window);
    picker.band = BandState::NoFirstPoint;
    picker.a.exact = false;
    picker.b.exact = false;
    ClearPrompt();
    return PickerResult::Ended;
}

void MoveBand(BandShape shape, HWND window, LPARAM packedPoint)
{
    if (picker.band == BandState::NoFirstPoint)
        return;
    // The old band goes while b still holds its old end. With b moving from (40, 20) to (60, 30),
    // the line to (40, 20) is inverted again before the line to (60, 30) is drawn.
    EraseBandIfShown(shape, window);
    picker.b.logical = PackedClientToLogical(window, packedPoint);
    InvertCurrentBand(shape, window, BandInk::Draw);
    picker.band = BandState::BandShown;
}

PickerResult TakeFirstPoint(const PickedPoint& point)
{
    picker.a = point;
    // The moving end starts on the first point; the first pointer move then finds no band to
    // erase.
    picker.b.logical = point.logical;
    picker.b.exact = false;
    picker.band = BandState::FirstPoint;
    ShowNextWant("Select second point");
    return PickerResult::Waiting;
}

PickerResult CompletePair(BandShape shape, HWND window, const PickedPoint& point,
                          WorldPoint& first, WorldPoint& second)
{
    // Must come before b is replaced: a snapped or typed point can lie away from the end of the
    // band on the screen.
    EraseBandIfShown(shape, window);
    picker.b = point;
    first = picker.a.Drawing();
    second = picker.b.Drawing();
    // Chain: the second point is the first of the next pair.
    picker.a = picker.b;
    // The copy in a keeps its exact flag, so picks P, Q, R give the pairs P-Q and Q-R with the
    // same Q.
    picker.b.exact = false;
    picker.band = BandState::FirstPoint;
    return PickerResult::PairComplete;
}

PickerResult TypedEntry(BandShape shape, HWND window, WorldPoint& first, WorldPoint& second)
{
    WorldPoint typed;
    switch (CoordinateBox(window, typed)) {
    case CoordinateAnswer::Cancel:
        // The first point and a band on the screen stay as they were.
        return PickerResult::Waiting;
    case CoordinateAnswer::End:
        return EndInteraction(shape, window);
    case CoordinateAnswer::Ok:
        break;
    }
    // The state is read after the box has closed, since a repaint while it was open may have
    // changed it.
    if (picker.band == BandState::NoFirstPoint)
        return TakeFirstPoint(TypedPoint(typed));
    return CompletePair(shape, window, TypedPoint(typed), first, second);
}

PickerResult Click(BandShape shape, HWND window, LPARAM packedPoint, WorldPoint& first,
                   WorldPoint& second)
{
    switch (picker.band) {
    case BandState::NoFirstPoint:
        return TakeFirstPoint(ClickedPoint(window, packedPoint));
    case BandState::FirstPoint:
        // Pressing twice on one spot without moving therefore makes no pair of zero length, also
        // just after a pair was completed.
        return PickerResult::Waiting;
    case BandState::BandShown:
        break;
    }
    return CompletePair(shape, window, ClickedPoint(window, packedPoint), first, second);
}

}  // namespace

PickerResult TwoPointPicker(BandShape shape, HWND window, UINT event, LPARAM packedPoint,
                            WorldPoint& first, WorldPoint& second)
{
    switch (event) {
    case UM_REPAINTED:
        // The repaint has already removed the band, and inverting it again would draw it. The
        // first point is kept, and the next move draws a new band.
        if (picker.band == BandState::BandShown)
            picker.band = BandState::FirstPoint;
        return PickerResult::Waiting;
    case UM_CANCEL:
        return EndInteraction(shape, window);
    case WM_MOUSEMOVE:
        MoveBand(shape, window, packedPoint);
        return PickerResult::Waiting;
    case WM_RBUTTONDOWN:
        return TypedEntry(shape, window, first, second);
    case WM_LBUTTONDOWN:
        return Click(shape, window, packedPoint, first, second);
    default:
        return PickerResult::Waiting;
    }
}

LRESULT PickOnePair(BandShape shape, HWND window, UINT event, LPARAM packedPoint,
                    PairAction act)
{
    WorldPoint first;
    WorldPoint second;
    const PickerResult result = TwoPointPicker(shape, window, event, packedPoint, first, second);
    if (result != PickerResult::PairComplete)
        return result == PickerResult::Waiting ? 1 : 0;
    // The band is already erased and the state is FirstPoint, so act can draw or repaint without
    // leaving part of a band behind.
    act(window, first, second);
    // Drops the chained first point; otherwise the next command to use the picker would start with
    // this pair's second point already taken.
    TwoPointPicker(shape, window, UM_CANCEL, 0, first, second);
    return 0;
}
