// Element snap. The search over the elements arrives with the selection and element search;
// until then no element offers a snap point, and the picked point stays as it is.
#include "db/element_snap.h"

#include "platform/window.h"

int SnapToElement(FigureTable& table, std::int16_t snapMode, double& x, double& y)
{
    // The hourglass shows even without a mouse, hence the raised display count.
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    ShowCursor(TRUE);
    ShowCursor(FALSE);
    SetCursor(previous);
    return 0;
}
