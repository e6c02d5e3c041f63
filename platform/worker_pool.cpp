// The workers: each waits for the next job, runs its part and reports it done.
#include "platform/worker_pool.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// The cores this process may run on (as taskset or a container limits them), else all there are.
int CoresToRunOn()
{
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0)
        return CPU_COUNT(&cores);
    // This can return 0 when the number is unknown; the constructor's clamp raises that to 1.
    return static_cast<int>(std::thread::hardware_concurrency());
}

class WorkerPool {
public:
    static WorkerPool& Instance()
    {
        static WorkerPool* pool = new WorkerPool;   // never destroyed: workers may still wait
        return *pool;
    }

    int Count() const { return count_; }
    bool Beside() const { return count_ > 1 && !forked_; }

    // The job is kept by address only, which holds because Wait returns before the caller's
    // reference can end.
    void Run(int parts, const std::function<void(int)>& job)
    {
        // Parts beyond count_ are cut, not queued: with count_ 4, a request for 10 runs parts 0 to
        // 3.
        parts = std::clamp(parts, 1, count_);
        if (!Beside() || parts == 1) {
            for (int part = 0; part < parts; ++part)
                job(part);
            return;
        }
        Launch(parts, job, 1);
        job(0);
        Wait(nullptr);
    }

    // Needs count_ of at least 2, or clamp's upper bound falls below its lower one. The previous
    // job must have been waited for, since owned_ is overwritten here.
    void Start(int parts, std::function<void(int)> job)
    {
        owned_ = std::move(job);
        Launch(std::clamp(parts, 1, count_ - 1), owned_, 0);
    }

    void Wait(const std::function<void()>& meanwhile)
    {
        std::unique_lock lock(mutex_);
        constexpr std::chrono::milliseconds kBetweenCalls{10};
        while (!done_.wait_for(lock, kBetweenCalls, [this] { return pending_ == 0; })) {
            if (meanwhile) {
                // Workers need the mutex to report a finished part, so it is not held during the
                // callback.
                lock.unlock();
                meanwhile();
                lock.lock();
            }
        }
        job_ = nullptr;
    }

private:
    WorkerPool() : count_(std::clamp(CoresToRunOn(), 1, 32))
    {
        // Only the forking thread exists in the child, so a job handed to workers there would
        // never finish.
        pthread_atfork(nullptr, nullptr, [] { Instance().forked_ = true; });
    }

    // Thread t (1 .. count - 1) runs part first + t - 1; the caller runs the parts below `first`.
    void Launch(int parts, const std::function<void(int)>& job, int first)
    {
        StartThreads();
        {
            std::lock_guard lock(mutex_);
            job_ = &job;
            parts_ = parts;
            first_ = first;
            pending_ = parts - first;
            ++generation_;
        }
        // Parts are tied to thread numbers, so waking a single thread could pick one that has no
        // part.
        wake_.notify_all();
    }

    void StartThreads()
    {
        // The detached threads stay in the vector, so its being non-empty marks them as started.
        if (!threads_.empty())
            return;
        for (int thread = 1; thread < count_; ++thread)
            threads_.emplace_back([this, thread] { Serve(thread); });
        for (std::thread& thread : threads_) {
            pthread_setname_np(thread.native_handle(), "qmap-worker");
            thread.detach();
        }
    }

    void Serve(int thread)
    {
        unsigned long seen = 0;
        for (;;) {
            std::unique_lock lock(mutex_);
            // Comparing generations lets a thread that starts or wakes late still find its job,
            // and keeps it from running one twice.
            wake_.wait(lock, [&] { return generation_ != seen; });
            seen = generation_;
            // With parts_ 4, Run (first_ 1) gives threads 1 to 3 parts 1 to 3; with parts_ 3,
            // Start (first_ 0) gives them parts 0 to 2.
            const int part = thread - 1 + first_;
            if (part >= parts_)
                continue;
            const std::function<void(int)>* job = job_;
            // Unlocked so that the parts can overlap.
            lock.unlock();
            (*job)(part);
            lock.lock();
            if (--pending_ == 0)
                done_.notify_one();
        }
    }

    const int count_;
    bool forked_ = false;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::function<void(int)> owned_;
    const std::function<void(int)>* job_ = nullptr;
    int parts_ = 0;
    int first_ = 0;
    int pending_ = 0;
    unsigned long generation_ = 0;
};

}   // namespace

int WorkerCount()
{
    return WorkerPool::Instance().Count();
}

void RunOnWorkers(int parts, const std::function<void(int)>& job)
{
    WorkerPool::Instance().Run(parts, job);
}

bool WorkersBeside()
{
    return WorkerPool::Instance().Beside();
}

void StartOnWorkers(int parts, std::function<void(int)> job)
{
    WorkerPool::Instance().Start(parts, std::move(job));
}

void WaitForWorkers(const std::function<void()>& meanwhile)
{
    WorkerPool::Instance().Wait(meanwhile);
}
