// The program's one record of current settings.
#include "settings/current_settings.h"

CurrentSettings& Settings()
{
    static CurrentSettings settings;
    return settings;
}
