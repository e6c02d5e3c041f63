// The one-point pick.
#include "app/pick_point.h"

#include "app/coordinate_box.h"
#include "app/modes.h"
#include "app/picked_point.h"
#include "app/prompt_pane.h"
#include "platform/window.h"

// The caller's point is written only when the answer is Taken; for Waiting and Ended it keeps its
// old value.
PickResult PickPoint(HWND window, UINT event, LPARAM packedPoint, WorldPoint& point)
{
    switch (event) {
    case UM_CANCEL:
        ClearPrompt();
        return PickResult::Ended;
    case WM_RBUTTONDOWN: {
        WorldPoint typed;
        switch (CoordinateBox(window, typed)) {
        case CoordinateAnswer::Cancel:
            // Cancel closes only the box: the prompt stays and the command goes on waiting.
            return PickResult::Waiting;
        case CoordinateAnswer::End:
            ClearPrompt();
            return PickResult::Ended;
        case CoordinateAnswer::Ok:
            point = typed;
            return PickResult::Taken;
        }
        return PickResult::Waiting;
    }
    case WM_LBUTTONDOWN:
        // Drawing() yields the exact snapped position if the click snapped, otherwise the
        // converted click.
        point = ClickedPoint(window, packedPoint).Drawing();
        return PickResult::Taken;
    default:
        return PickResult::Waiting;
    }
}
