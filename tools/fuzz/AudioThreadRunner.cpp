/*
 * Hands one piece of work at a time from the caller to a worker thread through a single pointer,
 * guarded by one mutex and condition variable that both sides wait on; run blocks until the worker
 * clears the pointer.
 */
#include "AudioThreadRunner.h"

AudioThreadRunner::AudioThreadRunner() : thread ([this] { loop(); }) { }

AudioThreadRunner::~AudioThreadRunner()
{
    {
        const std::lock_guard<std::mutex> guard (lock);
        quitting = true;
    }

    changed.notify_all();
    thread.join();
}

void AudioThreadRunner::run (const std::function<void()>& work)
{
    std::unique_lock<std::mutex> guard (lock);
    pending = &work;
    changed.notify_all();
    changed.wait (guard, [this] { return pending == nullptr; });
}

void AudioThreadRunner::loop()
{
    std::unique_lock<std::mutex> guard (lock);

    for (;;)
    {
        changed.wait (guard, [this] { return pending != nullptr || quitting; });

        if (pending == nullptr)
            return;

        guard.unlock();
        (*pending)();
        guard.lock();
        // Clearing the pointer wakes run, whose work object lives on its caller's stack and must
        // not be touched after run returns.
        pending = nullptr;
        changed.notify_all();
    }
}
