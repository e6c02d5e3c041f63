// The coordinate box and its dialog procedure.
#include "app/coordinate_box.h"

#include "app/focus_field.h"
#include "app/frame_state.h"
#include "app/modes.h"
#include "app/number_format.h"
#include "db/message_owner.h"
#include "platform/dialog.h"
#include "platform/window.h"

namespace {

constexpr int kXField = 101;
constexpr int kYField = 102;
constexpr int kEndButton = 103;
constexpr int kFieldCharacters = 30;   // characters of a field that are read

struct CoordinateField {
    int id;
    const char* notANumber;
};
constexpr CoordinateField kFields[] = {
    {kXField, "The X-coordinate is not a number."},
    {kYField, "The Y-coordinate is not a number."},
};

// The last coordinates read, kept between uses of the box.
double coordinates[2] = {0.0, 0.0};

// Reads one field; a field without a number is reported and gets the focus.
bool ReadField(HWND dialog, const CoordinateField& field, double& value)
{
    char text[kFieldCharacters + 1] = {};
    GetDlgItemText(dialog, field.id, text, sizeof text);
    if (ParseReal(text, value))
        return true;
    MessageBox(dialog, field.notANumber, kProgramCaption, MB_OK | MB_ICONEXCLAMATION);
    FocusWholeField(dialog, field.id);
    return false;
}

// OK: both fields must read before either coordinate changes, so a refused entry leaves the
// box open with nothing half taken.
void ConfirmCoordinates(HWND dialog)
{
    double read[2] = {0.0, 0.0};
    for (int i = 0; i < 2; ++i)
        if (!ReadField(dialog, kFields[i], read[i]))
            return;
    coordinates[0] = read[0];
    coordinates[1] = read[1];
    EndDialog(dialog, static_cast<int>(CoordinateAnswer::Ok));
}

}  // namespace

BOOL LOCATIONDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        // The box always opens at 0, in the current format, not at the last values.
        char zero[kFieldCharacters + 1] = {};
        FormatReal(0.0, zero, sizeof zero);
        for (const CoordinateField& field : kFields)
            SetDlgItemText(dialog, field.id, zero);
        FocusWholeField(dialog, kXField);
        return TRUE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    switch (wParam) {
    case IDOK:
        ConfirmCoordinates(dialog);
        return TRUE;
    case IDCANCEL:
        EndDialog(dialog, static_cast<int>(CoordinateAnswer::Cancel));
        return TRUE;
    case kEndButton:
        EndDialog(dialog, static_cast<int>(CoordinateAnswer::End));
        return TRUE;
    default:
        return FALSE;
    }
}

CoordinateAnswer CoordinateBox(HWND owner, WorldPoint& point)
{
    const unsigned cancellations = ModeCancellations();
    const int result = DialogBox(QmapInstance(), "LOC_DLG", owner, LOCATIONDLGPROC);
    // A point typed for an interaction that has ended meanwhile must not start it again.
    if (result == static_cast<int>(CoordinateAnswer::End) || ModeCancellations() != cancellations)
        return CoordinateAnswer::End;
    if (result != static_cast<int>(CoordinateAnswer::Ok))
        return CoordinateAnswer::Cancel;
    point = WorldPoint(coordinates[0], coordinates[1]);
    return CoordinateAnswer::Ok;
}
