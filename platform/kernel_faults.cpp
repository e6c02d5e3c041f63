// The kernel test knobs: they only set the state that the real calls consult.
#include "platform/kernel_faults.h"
#include "platform/testing_kernel.h"

namespace kernel_faults {
// Stays true once a knob has been set, until ResetKernelFaults clears it.
bool armed = false;
State state;
}  // namespace kernel_faults

namespace kernel_testing {

using kernel_faults::CallFault;
using kernel_faults::state;
using kernel_faults::Transfer;

namespace {

// Replaces the whole CallFault, so the count restarts at zero and an earlier setting for the same
// kind of call is dropped: FailGlobalAllocFrom(5) cancels a preceding FailGlobalAllocAt(3).
void Arm(CallFault& fault, long at, long from)
{
    fault = CallFault{0, at, from};
    kernel_faults::armed = true;
}

Transfer FromTesting(TransferFault fault)
{
    return fault == TransferFault::Short ? Transfer::Short : Transfer::Nothing;
}

}  // namespace

void FailGlobalAllocAt(long nth) { Arm(state.alloc, nth, 0); }
void FailGlobalAllocFrom(long nth) { Arm(state.alloc, 0, nth); }
void FailGlobalLockAt(long nth) { Arm(state.lock, nth, 0); }
void FailGlobalLockFrom(long nth) { Arm(state.lock, 0, nth); }

void SetGlobalSizeReport(GlobalSizeReport report)
{
    // No counter is involved here, so the flag has to be armed by hand rather than through Arm.
    state.exactSizes = report == GlobalSizeReport::Exact;
    kernel_faults::armed = true;
}

void FaultReadAt(long nth, TransferFault fault)
{
    Arm(state.read, nth, 0);
    state.readFault = FromTesting(fault);
}

void FaultWriteAt(long nth, TransferFault fault)
{
    Arm(state.write, nth, 0);
    state.writeFault = FromTesting(fault);
}

// Counted apart from FaultWriteAt: NextWrite advances both counters, and when both trip on one
// call the write fault wins.
void DiskFullFromWrite(long nth) { Arm(state.diskFull, 0, nth); }
void FailCloseAt(long nth) { Arm(state.close, nth, 0); }

void ReportFreeDiskBytes(long long bytes)
{
    state.freeDiskBytes = bytes;
    kernel_faults::armed = true;
}

void ResetKernelFaults()
{
    state = kernel_faults::State{};
    kernel_faults::armed = false;
}

}  // namespace kernel_testing
