#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// A thread of its own that runs one piece of work at a time for the calling
// thread, which waits until the work is done: the audio thread of a host that
// calls its plug-in from one thread for the audio and from another for the rest,
// but never both at once. The hand-over waits on a lock around the work, not
// inside it.
class AudioThreadRunner
{
public:
    AudioThreadRunner();
    ~AudioThreadRunner();

    AudioThreadRunner (const AudioThreadRunner&) = delete;
    AudioThreadRunner& operator= (const AudioThreadRunner&) = delete;

    void run (const std::function<void()>& work);

private:
    void loop();

    std::mutex lock;
    std::condition_variable changed;
    const std::function<void()>* pending = nullptr;
    bool quitting = false;
    std::thread thread;
};
