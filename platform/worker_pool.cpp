// The workers: each waits for the next job, runs its part and reports it done.
#include "platform/worker_pool.h"

#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

class WorkerPool {
public:
    static WorkerPool& Instance()
    {
        static WorkerPool* pool = new WorkerPool;   // never destroyed: workers may still wait
        return *pool;
    }

    int Count() const { return count_; }

    void Run(int parts, const std::function<void(int)>& job)
    {
        parts = std::clamp(parts, 1, count_);
        if (forked_ || parts == 1) {
            for (int part = 0; part < parts; ++part)
                job(part);
            return;
        }
        Start();
        {
            std::lock_guard lock(mutex_);
            job_ = &job;
            parts_ = parts;
            pending_ = parts - 1;
            ++generation_;
        }
        wake_.notify_all();
        job(0);
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return pending_ == 0; });
        job_ = nullptr;
    }

private:
    WorkerPool() : count_(static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 32u)))
    {
        pthread_atfork(nullptr, nullptr, [] { Instance().forked_ = true; });
    }

    void Start()
    {
        if (!threads_.empty())
            return;
        for (int part = 1; part < count_; ++part)
            threads_.emplace_back([this, part] { Serve(part); });
        for (std::thread& thread : threads_) {
            pthread_setname_np(thread.native_handle(), "qmap-worker");
            thread.detach();
        }
    }

    void Serve(int part)
    {
        unsigned long seen = 0;
        for (;;) {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return generation_ != seen; });
            seen = generation_;
            if (part >= parts_)
                continue;
            const std::function<void(int)>* job = job_;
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
    const std::function<void(int)>* job_ = nullptr;
    int parts_ = 0;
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
