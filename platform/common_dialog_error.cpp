// Why the last common dialog answered FALSE, for CommDlgExtendedError.
#include "platform/dialog.h"

namespace {

DWORD lastError = 0;

}  // namespace

void SetCommonDialogError(DWORD error)
{
    lastError = error;
}

DWORD CommDlgExtendedError()
{
    return lastError;
}
