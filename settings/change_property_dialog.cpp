// The property list of Edit > Change.
#include "settings/change_property_dialog.h"

#include "db/change_ids.h"
#include "settings/radio_choice_dialog.h"

// Hands the range of change ids to the shared radio-button dialog and returns its answer and
// choice unaltered.
bool ChooseChangeProperty(HWND owner, int& property)
{
    return ChooseRadioButton(owner, kChangePropertyDialogName, ChangeId::kLineColor,
                             ChangeId::kPointSize, property);
}
