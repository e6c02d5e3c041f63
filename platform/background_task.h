// Work done in a copy of the process made at one moment (fork): the copy sees the program's
// memory as it was then, whatever the program goes on to do, and ends when the work is done. For
// file work only: the copy has one thread and must not touch windows or the toolkit.
#pragma once

#include <functional>

enum class TaskState { None, Running, Succeeded, Failed };

// Starts the work in the copy; 0 when no copy could be made (the work was not done).
long StartBackgroundTask(const std::function<bool()>& work);
// How the task stands; a finished task is reaped, and asked again answers None.
TaskState PollBackgroundTask(long task);
// Waits for the task to end.
TaskState WaitForBackgroundTask(long task);
