// Cost of the message path: posting and taking, SendMessage, and a pointer move from Qt event to
// dispatched WM_MOUSEMOVE.
#include <benchmark/benchmark.h>

#include "platform/program.h"
#include "platform/testing_input.h"
#include "platform/window.h"

namespace {

// Created in RunBenchmarks before the benchmarks run, which all send their messages to it.
HWND window = nullptr;
long handled = 0;

// Counts the two messages under measurement, so that handling them has a visible effect; WM_USER +
// 1, the backlog message, is not counted.
LRESULT CountingProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER || message == WM_MOUSEMOVE)
        ++handled;
    return DefWindowProc(w, message, wParam, lParam);
}

void PostTakeDispatch(benchmark::State& state)
{
    MSG msg;
    for (auto _ : state) {
        // One message in and one out per iteration keeps the queue from growing during the run.
        PostMessage(window, WM_USER, 1, 2);
        GetMessage(&msg, nullptr, 0, 0);
        DispatchMessage(&msg);
    }
    benchmark::DoNotOptimize(handled);
}
BENCHMARK(PostTakeDispatch);

// A filtered wait that has to look past a backlog of other messages.
void FilteredTakeBehindBacklog(benchmark::State& state)
{
    // Posted before the timing starts. WM_USER + 1 lies outside the filter below, so the backlog
    // keeps its length through the iterations.
    for (int i = 0; i < state.range(0); ++i)
        PostMessage(window, WM_USER + 1, 0, 0);
    MSG msg;
    for (auto _ : state) {
        PostMessage(window, WM_USER, 0, 0);
        // The message is taken but not dispatched, which leaves the window procedure out of the
        // measured time.
        GetMessage(&msg, window, WM_USER, WM_USER);
    }
    // Empties the backlog; otherwise a later benchmark that takes messages without a filter would
    // meet it.
    while (PeekMessage(&msg, nullptr, WM_USER + 1, WM_USER + 1, PM_REMOVE)) {
    }
}
BENCHMARK(FilteredTakeBehindBacklog)->Arg(16)->Arg(256);

void Send(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(SendMessage(window, WM_USER, 1, 2));
}
BENCHMARK(Send);

void PointerMoveToDispatch(benchmark::State& state)
{
    int x = 0;
    for (auto _ : state) {
        // The position changes with each move and runs through 0 to 199, inside the 300 wide
        // window.
        x = (x + 1) % 200;
        UserMovesPointer(window, POINT{x, 10});
        PumpMessages();
    }
}
BENCHMARK(PointerMoveToDispatch);

int RunBenchmarks(HINSTANCE instance, HINSTANCE, const char*, int)
{
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = CountingProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "BenchWindow";
    RegisterClass(&windowClass);
    window = CreateWindow("BenchWindow", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                          nullptr, nullptr, instance);
    // Handles the messages from creating the window, so they do not fall into the first
    // measurement.
    PumpMessages();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // Takes the benchmark library's own flags out of argc and argv before the program sees them.
    benchmark::Initialize(&argc, argv);
    return RunProgram(argc, argv, RunBenchmarks);
}
