// Dynamic data exchange: the messages of the protocol. The word parameter names the sending
// window (its handle number); the long parameter holds atoms, a status or a global block number.
#pragma once

#include "platform/types.h"

constexpr UINT WM_DDE_FIRST = 0x03E0;
constexpr UINT WM_DDE_INITIATE = 0x03E0;    // long: application atom, topic atom
constexpr UINT WM_DDE_TERMINATE = 0x03E1;
constexpr UINT WM_DDE_ADVISE = 0x03E2;
constexpr UINT WM_DDE_UNADVISE = 0x03E3;
constexpr UINT WM_DDE_ACK = 0x03E4;         // to an initiate: atoms; else status, block or atom
constexpr UINT WM_DDE_DATA = 0x03E5;
constexpr UINT WM_DDE_REQUEST = 0x03E6;
constexpr UINT WM_DDE_POKE = 0x03E7;
constexpr UINT WM_DDE_EXECUTE = 0x03E8;     // long: high word the block holding the commands
constexpr UINT WM_DDE_LAST = 0x03E8;

// Bits of the status word of WM_DDE_ACK.
constexpr WORD DDE_FACK = 0x8000;    // the command was carried out
constexpr WORD DDE_FBUSY = 0x4000;
