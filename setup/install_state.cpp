// The installer's one state record and its handles.
#include "setup/install_state.h"

InstallState& Install()
{
    static InstallState state;
    return state;
}

SetupHandles& Handles()
{
    static SetupHandles handles;
    return handles;
}

std::string Bounded(std::string text, std::size_t size)
{
    if (text.size() > size - 1)
        text.resize(size - 1);
    return text;
}
