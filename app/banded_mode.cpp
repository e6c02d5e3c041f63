// Event routing of the Arc and Circle modes.
#include "app/banded_mode.h"

#include "app/coordinate_box.h"
#include "app/modes.h"
#include "app/prompt_pane.h"
#include "platform/window.h"

namespace {

LRESULT End(const BandedSteps& steps, HWND window)
{
    steps.cancel(window);
    ClearPrompt();
    return 0;
}

}  // namespace

LRESULT RouteBandedEvent(const BandedSteps& steps, HWND window, UINT event, LPARAM packedPoint)
{
    switch (event) {
    case UM_REPAINTED:
        steps.forgetBand();
        return 1;
    case UM_CANCEL:
        return End(steps, window);
    case WM_MOUSEMOVE:
        steps.moveBand(window, packedPoint);
        return 1;
    case WM_RBUTTONDOWN: {
        // A typed point is taken even where a click would wait for the band.
        WorldPoint typed;
        switch (CoordinateBox(window, typed)) {
        case CoordinateAnswer::Cancel:
            return 1;
        case CoordinateAnswer::End:
            return End(steps, window);
        case CoordinateAnswer::Ok:
            steps.take(window, TypedPoint(typed));
            return 1;
        }
        return 1;
    }
    case WM_LBUTTONDOWN:
        if (!steps.waitsForBand())
            steps.take(window, ClickedPoint(window, packedPoint));
        return 1;
    default:
        return 1;
    }
}
