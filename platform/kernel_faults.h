// Fault injection state of the kernel calls, shared by the memory and file code.
// The real calls test `armed` first, so an untouched program pays one predictable branch.
#pragma once

namespace kernel_faults {

// One kind of call: counts the calls made since the fault was set and says whether this one fails.
struct CallFault {
    long calls = 0;
    long failAt = 0;     // 1-based call number that fails once; 0 for none
    long failFrom = 0;   // 1-based call number from which every call fails; 0 for none

    bool Trips()
    {
        ++calls;
        return calls == failAt || (failFrom != 0 && calls >= failFrom);
    }
};

enum class Transfer { Normal, Short, Nothing, NoSpace };

struct State {
    CallFault alloc;
    CallFault lock;
    CallFault read;
    CallFault write;
    CallFault close;
    CallFault diskFull;         // write calls from which the disk is full
    Transfer readFault = Transfer::Normal;
    Transfer writeFault = Transfer::Normal;
    bool exactSizes = false;
    long long freeDiskBytes = -1;   // what GetDiskFreeSpace reports; -1 for the real figure
};

extern bool armed;
extern State state;

// How the next read or write goes.
inline Transfer NextRead()
{
    return armed && state.read.Trips() ? state.readFault : Transfer::Normal;
}

inline Transfer NextWrite()
{
    if (!armed)
        return Transfer::Normal;
    const bool full = state.diskFull.Trips();
    if (state.write.Trips())
        return state.writeFault;
    return full ? Transfer::NoSpace : Transfer::Normal;
}

}  // namespace kernel_faults
