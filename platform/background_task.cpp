// Background tasks in a forked copy of the process, reaped by their id.
#include "platform/background_task.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace {

TaskState Outcome(int status)
{
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? TaskState::Succeeded : TaskState::Failed;
}

}  // namespace

long StartBackgroundTask(const std::function<bool()>& work)
{
    const pid_t child = fork();
    if (child < 0)
        return 0;
    if (child == 0)
        _exit(work() ? 0 : 1);   // no exit handlers: they belong to the program
    return child;
}

TaskState PollBackgroundTask(long task)
{
    if (task <= 0)
        return TaskState::None;
    int status = 0;
    const pid_t reaped = waitpid(static_cast<pid_t>(task), &status, WNOHANG);
    if (reaped == 0)
        return TaskState::Running;
    return reaped == task ? Outcome(status) : TaskState::None;
}

TaskState WaitForBackgroundTask(long task)
{
    if (task <= 0)
        return TaskState::None;
    int status = 0;
    pid_t reaped;
    do
        reaped = waitpid(static_cast<pid_t>(task), &status, 0);
    while (reaped < 0 && errno == EINTR);
    return reaped == task ? Outcome(status) : TaskState::None;
}
