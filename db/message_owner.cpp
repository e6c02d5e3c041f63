// The owner window of the database's message boxes.
#include "db/message_owner.h"

#include "platform/dialog.h"

namespace {
HWND messageOwner = nullptr;
}

void SetMessageOwner(HWND owner)
{
    messageOwner = owner;
}

HWND MessageOwner()
{
    return messageOwner;
}

int ShowProgramMessage(const char* text, UINT style)
{
    return MessageBox(messageOwner, text, kProgramCaption, style);
}
