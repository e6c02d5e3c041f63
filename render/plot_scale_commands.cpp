// The plot scale dialog ("PlotScale"): field 101 with the scale, label 103 with its unit, and
// 102, a three-state "Fit plot to page" box that only the program sets (greyed in setting mode).
#include "render/plot_scale_commands.h"

#include <cstring>

#include "app/shell_services.h"
#include "platform/dialog.h"
#include "platform/profiles.h"
#include "platform/window.h"
#include "render/plot_scale.h"

namespace {

constexpr int kScaleField = 101;
constexpr int kFitBox = 102;
constexpr int kUnitLabel = 103;
constexpr double kCentimetresPerInch = 2.54;
constexpr std::size_t kScaleTextSize = 30;   // 29 characters and the terminator

// The dialog's working state while it runs.
struct ScaleSession {
    PlotScaleMode mode = PlotScaleMode::Setting;
    // Per inch on the way in and out, but per centimetre from the opening of a metric dialog until
    // OK.
    double value = 0.0;
    bool metric = false;
    bool fit = false;
};
ScaleSession session;

// A missing entry reads as "1", which means inches.
bool MetricMeasure()
{
    char measure[31] = {};
    GetProfileString("intl", "iMeasure", "1", measure, sizeof measure);
    return std::strcmp(measure, "0") == 0;
}

}  // namespace

BOOL SCALEDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: {
        session.metric = MetricMeasure();
        if (session.metric) {
            SetDlgItemText(dialog, kUnitLabel, "Plot Scale: 1 cm =");
            // 25.4 units per inch are shown as 10 per centimetre; OK multiplies by the same
            // factor, so 10 comes back as 25.4.
            session.value /= kCentimetresPerInch;
        }
        char text[64] = {};
        if (FormatReal(session.value, text, sizeof text))
            SetDlgItemText(dialog, kScaleField, text);
        CheckDlgButton(dialog, kFitBox, session.mode == PlotScaleMode::Setting ? BST_INDETERMINATE : BST_UNCHECKED);
        // The focus on the whole scale, so that typing replaces it.
        SetFocus(GetDlgItem(dialog, kScaleField));
        SendDlgItemMessage(dialog, kScaleField, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
        // FALSE keeps the focus set above; with TRUE the dialog manager would move it to its own
        // choice of control.
        return FALSE;
    }
    case WM_COMMAND:
        switch (wParam) {
        case kFitBox:
            // In setting mode the click is swallowed, so `fit` stays false and the box stays grey.
            if (session.mode == PlotScaleMode::Print) {
                session.fit = !session.fit;
                CheckDlgButton(dialog, kFitBox, session.fit ? BST_CHECKED : BST_UNCHECKED);
            }
            return TRUE;
        case IDOK: {
            char text[kScaleTextSize] = {};
            GetDlgItemText(dialog, kScaleField, text, sizeof text);
            double value = 0.0;
            // The scale is checked before the fit box counts: with the box ticked, an empty or
            // zero field still ends the dialog as invalid. The dialog closes on a bad value and
            // does not ask again.
            if (!ParseReal(text, value) || value <= 0.0) {
                EndDialog(dialog, kPlotScaleInvalid);
                return TRUE;
            }
            session.value = session.metric ? value * kCentimetresPerInch : value;
            EndDialog(dialog, kPlotScaleAccepted);
            return TRUE;
        }
        case IDCANCEL:
            EndDialog(dialog, kPlotScaleCancelled);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

int PlotScaleDialog(HWND owner, PlotScaleMode mode, double& scale)
{
    // A fresh session each time, so a tick from an earlier run does not carry over.
    session = ScaleSession{mode, scale, false, false};
    const int result = DialogBox(QmapInstance(), kPlotScaleDialogName, owner, SCALEDLGPROC);
    // Every other result goes straight to the caller, with `scale` untouched.
    if (result != kPlotScaleAccepted)
        return result;
    // Fitting wins over the number in the field, which is dropped.
    if (session.fit)
        return kPlotScaleFit;
    scale = session.value;
    return kPlotScaleAccepted;
}

LRESULT PlotScaleCommand(HWND window, UINT, WPARAM, LPARAM)
{
    // The dialog works on a copy, so the program's plot scale changes only when the value is
    // accepted.
    double scale = PlotScale();
    if (PlotScaleDialog(window, PlotScaleMode::Setting, scale) == kPlotScaleAccepted)
        SetPlotScale(scale);
    return 0;
}
