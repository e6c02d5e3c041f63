// Draw > Arc: the first end point, the centre, then the direction of the second end, with an
// arc band from the first end towards the pointer.
#include "app/banded_mode.h"
#include "app/drawing_commands.h"
#include "app/held_points.h"
#include "app/modes.h"
#include "app/picked_point.h"
#include "app/point_prompt.h"
#include "app/point_units.h"
#include "app/rubber_band.h"
#include "db/figure_table.h"
#include "db/message_owner.h"
#include "file/current_drawing.h"
#include "geom/plane_geometry.h"
#include "platform/dialog.h"
#include "settings/current_settings.h"

namespace {

constexpr const char* kFirstEndWant = "Select first end point of arc";

enum class ArcState { NoFirstEnd, FirstEnd, Centre, BandShown };

struct ArcPicker {
    ArcState state = ArcState::NoFirstEnd;
    PickedPoint firstEnd;
    PickedPoint centre;
    PickedPoint current;   // the moving end of the band, later the second end
    // The band on screen, in logical units (y grows downward, so the angles do too).
    double bandRadius = 0.0;
    double bandStart = 0.0;
    double bandEnd = 0.0;
};
ArcPicker arc;
const HeldPoint heldFirstEnd{&arc.firstEnd};
const HeldPoint heldCentre{&arc.centre};

double LogicalAngle(POINT from, POINT to) { return DirectionAngle(from.x, from.y, to.x, to.y); }

void InvertArcBand(HWND window, BandInk ink)
{
    InvertArc(window, arc.centre.logical, arc.bandRadius, arc.bandStart, arc.bandEnd, ink);
}

void EraseBandIfShown(HWND window)
{
    if (arc.state == ArcState::BandShown)
        InvertArcBand(window, BandInk::Erase);
}

void Reset()
{
    arc.state = ArcState::NoFirstEnd;
    arc.firstEnd.exact = false;
    arc.centre.exact = false;
    arc.current.exact = false;
}

void Cancel(HWND window)
{
    EraseBandIfShown(window);
    Reset();
}

void MoveBand(HWND window, LPARAM packedPoint)
{
    if (arc.state != ArcState::Centre && arc.state != ArcState::BandShown)
        return;
    EraseBandIfShown(window);
    arc.current.logical = PackedClientToLogical(window, packedPoint);
    const POINT centre = arc.centre.logical;
    arc.bandRadius = LogicalDistance(centre, arc.firstEnd.logical);
    arc.bandStart = LogicalAngle(centre, arc.firstEnd.logical);
    arc.bandEnd = LogicalAngle(centre, arc.current.logical);
    InvertArcBand(window, BandInk::Draw);
    arc.state = ArcState::BandShown;
}

// The first end point or the centre, marked where it was picked.
void TakeDefiningPoint(HWND window, const PickedPoint& point)
{
    const bool firstEnd = arc.state == ArcState::NoFirstEnd;
    (firstEnd ? arc.firstEnd : arc.centre) = point;
    arc.bandRadius = 0.0;
    arc.bandStart = 0.0;
    arc.bandEnd = 0.0;
    MarkPickedPoint(window, point.logical);
    arc.state = firstEnd ? ArcState::FirstEnd : ArcState::Centre;
    ShowNextWant(firstEnd ? "Select center point of arc" : "Select second end point of arc");
}

// The second end fixes only the end angle; its distance from the centre does not matter.
void MakeArc(HWND window, const PickedPoint& point)
{
    EraseBandIfShown(window);
    arc.current = point;
    const WorldPoint first = arc.firstEnd.Drawing();
    const WorldPoint centre = arc.centre.Drawing();
    const WorldPoint second = arc.current.Drawing();
    const double radius = Distance(first, centre);
    if (NearlyEqual(radius, 0.0)) {
        ShowProgramMessage("Invalid Arc - radius cannot be 0!", MB_ICONEXCLAMATION);
    } else if (FigureTable* drawing = CurrentDrawing()) {
        const CurrentSettings& settings = Settings();
        drawing->AddArc(0, settings.LineColor, centre.GetX(), centre.GetY(), settings.LineType,
                        settings.LineWidth,
                        DirectionAngle(centre.GetX(), centre.GetY(), first.GetX(), first.GetY()),
                        DirectionAngle(centre.GetX(), centre.GetY(), second.GetX(), second.GetY()),
                        radius);
    }
    Reset();
    ShowNextWant(kFirstEndWant);
}

void ForgetBand()
{
    if (arc.state == ArcState::BandShown)
        arc.state = ArcState::Centre;
}

// A click completes the arc only once the band is on screen; a typed second end at once.
bool WaitsForBand() { return arc.state == ArcState::Centre; }

void Take(HWND window, const PickedPoint& point)
{
    if (arc.state == ArcState::NoFirstEnd || arc.state == ArcState::FirstEnd)
        TakeDefiningPoint(window, point);
    else
        MakeArc(window, point);
}

constexpr BandedSteps kArcSteps = {ForgetBand, Cancel, MoveBand, WaitsForBand, Take};

}  // namespace

LRESULT ArcMode(HWND window, UINT event, WPARAM wParam, LPARAM packedPoint)
{
    return RouteBandedEvent(kArcSteps, window, event, packedPoint);
}

LRESULT ArcCommand(HWND window, UINT message, WPARAM command, LPARAM lParam)
{
    ShowPointPrompt(kFirstEndWant);
    SetCurrentMode(ArcMode);
    return 0;
}
