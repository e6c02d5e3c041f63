// Draw > Circle: a centre, then a point on the circle, with a circle band between them.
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

// Builds a circle from two picked points. RouteBandedEvent passes mouse, repaint and cancel events
// to the functions in kCircleSteps, which work on one shared picker. Its state goes from no centre
// to centre, then to band shown once the pointer moves, and returns to no centre after the second
// point or a cancel. The band is erased with the stored values it was drawn with, so erasing has
// to come before those values change.
constexpr const char* kCentreWant = "Select center point of circle";

enum class CircleState { NoCentre, Centre, BandShown };

struct CirclePicker {
    CircleState state = CircleState::NoCentre;
    PickedPoint centre;
    PickedPoint current;   // the moving point on the circle, later the point picked
    // In logical units, like the points the band is drawn from; it describes a circle on screen
    // only while the state is BandShown.
    double bandRadius = 0.0;
};
CirclePicker circle;
const HeldPoint heldCentre{&circle.centre};

void InvertCircleBand(HWND window, BandInk ink)
{
    InvertCircle(window, circle.centre.logical, circle.bandRadius, ink);
}

void EraseBandIfShown(HWND window)
{
    if (circle.state == CircleState::BandShown)
        InvertCircleBand(window, BandInk::Erase);
}

void Reset()
{
    circle.state = CircleState::NoCentre;
    circle.centre.exact = false;
    circle.current.exact = false;
}

void Cancel(HWND window)
{
    EraseBandIfShown(window);
    Reset();
}

void MoveBand(HWND window, LPARAM packedPoint)
{
    if (circle.state == CircleState::NoCentre)
        return;
    // Uses the old radius, so it must stay ahead of the lines that replace it. On the first move
    // after the centre no band is shown and nothing is erased.
    EraseBandIfShown(window);
    circle.current.logical = PackedClientToLogical(window, packedPoint);
    circle.bandRadius = LogicalDistance(circle.centre.logical, circle.current.logical);
    InvertCircleBand(window, BandInk::Draw);
    circle.state = CircleState::BandShown;
}

void TakeCentre(HWND window, const PickedPoint& point)
{
    circle.centre = point;
    circle.current.logical = point.logical;
    circle.current.exact = false;
    MarkPickedPoint(window, point.logical);
    circle.state = CircleState::Centre;
    ShowNextWant("Select point on circle");
}

void MakeCircle(HWND window, const PickedPoint& point)
{
    EraseBandIfShown(window);
    circle.current = point;
    // The radius comes from the drawing coordinates, not from the band: a centre at (2, 3) and a
    // point at (5, 7) give 5.
    const WorldPoint centre = circle.centre.Drawing();
    const double radius = Distance(centre, circle.current.Drawing());
    if (NearlyEqual(radius, 0.0)) {
        ShowProgramMessage("Invalid Circle - radius cannot be 0!", MB_ICONEXCLAMATION);
    } else if (FigureTable* drawing = CurrentDrawing()) {
        const CurrentSettings& settings = Settings();
        drawing->AddCircle(0, settings.LineColor, centre.GetX(), centre.GetY(),
                           settings.LineType, settings.LineWidth, radius);
    }
    // Reached after a refused radius and without a drawing too, so the next point is a new centre
    // in every case.
    Reset();
    ShowNextWant(kCentreWant);
}

// Steps back without erasing, since the repaint has already removed the band. The centre is kept,
// and clicks wait until the next pointer move draws a band again.
void ForgetBand()
{
    if (circle.state == CircleState::BandShown)
        circle.state = CircleState::Centre;
}

// A click completes the circle only once the band is on screen; a typed point at once.
bool WaitsForBand() { return circle.state == CircleState::Centre; }

void Take(HWND window, const PickedPoint& point)
{
    if (circle.state == CircleState::NoCentre)
        TakeCentre(window, point);
    else
        MakeCircle(window, point);
}

constexpr BandedSteps kCircleSteps = {ForgetBand, Cancel, MoveBand, WaitsForBand, Take};

}  // namespace

LRESULT CircleMode(HWND window, UINT event, WPARAM wParam, LPARAM packedPoint)
{
    return RouteBandedEvent(kCircleSteps, window, event, packedPoint);
}

LRESULT CircleCommand(HWND window, UINT message, WPARAM command, LPARAM lParam)
{
    ShowPointPrompt(kCentreWant);
    SetCurrentMode(CircleMode);
    return 0;
}
