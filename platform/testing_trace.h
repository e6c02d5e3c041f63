// The device trace of the test harness: records every primitive a context draws, with its
// arguments and the pen, brush, font, colours, alignment and raster operation it drew with.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi_trace.h"

class DeviceTrace {
public:
    // Traces `dc` (null: every context, the existing ones and those made later) for the
    // lifetime of the object.
    explicit DeviceTrace(HDC dc);
    ~DeviceTrace();

    DeviceTrace(const DeviceTrace&) = delete;
    DeviceTrace& operator=(const DeviceTrace&) = delete;

    const std::vector<GdiCall>& Calls() const { return calls_; }
    // Only the calls of one kind, in order.
    std::vector<GdiCall> Calls(GdiOp op) const;
    void Clear() { calls_.clear(); }
    // One line per call, for failure messages.
    std::string Text() const;

private:
    HDC dc_;
    std::vector<GdiCall> calls_;
};

const char* GdiOpName(GdiOp op);
// "LineTo(10, 20) pen=0/0/#000000 rop=13" and so on: the arguments, then the state that matters
// for that kind of call.
std::string ToString(const GdiCall& call);
