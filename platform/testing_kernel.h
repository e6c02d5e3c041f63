// Test knobs of the kernel calls (linked into the platform itself, used by tests only):
// failing allocations, pins, reads, writes and closes on demand, exact block sizes, live blocks.
// Call numbers count from the moment the knob is set, starting at 1.
#pragma once

namespace kernel_testing {

// Global memory.
void FailGlobalAllocAt(long nth);     // that one GlobalAlloc (or GlobalReAlloc) answers null
void FailGlobalAllocFrom(long nth);   // that one and every later one answers null
void FailGlobalLockAt(long nth);      // that one GlobalLock answers null
void FailGlobalLockFrom(long nth);

enum class GlobalSizeReport { Rounded, Exact };
void SetGlobalSizeReport(GlobalSizeReport report);   // Exact: GlobalSize answers the size asked

long LiveGlobalBlocks();   // blocks allocated and not yet freed

// Files.
enum class TransferFault {
    Short,     // about half of the bytes asked are transferred
    Nothing,   // no byte is transferred
};
void FaultReadAt(long nth, TransferFault fault);    // that one _lread
void FaultWriteAt(long nth, TransferFault fault);   // that one _lwrite
void DiskFullFromWrite(long nth);   // from that _lwrite on, nothing more fits on the disk
void FailCloseAt(long nth);         // that one close answers failure (the handle is released)

// Disks: GetDiskFreeSpace reports this many free bytes on every disk (in whole clusters).
void ReportFreeDiskBytes(long long bytes);

void ResetKernelFaults();   // every knob off, counts and the size report back to normal

}  // namespace kernel_testing
