// Global atoms: strings shared by number between the programs of the session (DDE names them).
#pragma once

#include "platform/types.h"

using ATOM = WORD;

// Names compare without regard to letter case and are at most 255 characters. An atom counts its
// additions; it goes when it has been deleted as often. Atoms of names are 0xC000 and above.
ATOM GlobalAddAtom(const char* name);     // 0 when the name is empty, too long or the table full
ATOM GlobalDeleteAtom(ATOM atom);         // 0 on success, the atom when it is no live atom
ATOM GlobalFindAtom(const char* name);    // 0 when there is no such atom
UINT GlobalGetAtomName(ATOM atom, char* buffer, int size);   // characters copied; 0: no atom
