// Worker threads that live as long as the program, for drawing split into parts. Qt keeps its
// font engines and glyph caches per thread, so threads that stay keep them warm between paints.
#pragma once

#include <functional>

// How many parts a job may be split into: one per core the process may run on, at most 32.
int WorkerCount();
// Runs job(0) .. job(parts - 1) at the same time, part 0 on the calling thread, and returns when
// all have finished. A job never throws. In a forked copy of the process it runs the parts one
// after the other on the calling thread.
void RunOnWorkers(int parts, const std::function<void(int)>& job);

// Whether parts can run beside the calling thread: more than one core, and not in a forked copy.
bool WorkersBeside();
// Starts job(0) .. job(parts - 1) on the workers alone (at most WorkerCount() - 1 parts; only
// when WorkersBeside()) and returns at once; WaitForWorkers returns when they have finished,
// calling `meanwhile` every few milliseconds until then. One job at a time.
void StartOnWorkers(int parts, std::function<void(int)> job);
void WaitForWorkers(const std::function<void()>& meanwhile);
