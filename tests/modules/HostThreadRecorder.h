#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>

// A host that knows its own threads: it records the thread of every call the
// plug-in makes into it (a parameter's value, a change gesture, a change of
// the plug-in's state or layout), and what came from a thread the host did not
// make. The thread that creates the recorder is the host's message thread;
// others become the host's for the life of a HostThread made on them.
class HostThreadRecorder : private juce::AudioProcessorListener
{
public:
    explicit HostThreadRecorder (juce::AudioProcessor& pluginToWatch) : plugin (pluginToWatch)
    {
        hostThreads.insert (std::this_thread::get_id());
        plugin.addListener (this);
    }

    ~HostThreadRecorder() override { plugin.removeListener (this); }

    class HostThread
    {
    public:
        explicit HostThread (HostThreadRecorder& owner) : recorder (owner)
        {
            const std::lock_guard<std::mutex> lock (recorder.threadsLock);
            recorder.hostThreads.insert (std::this_thread::get_id());
        }

        ~HostThread()
        {
            const std::lock_guard<std::mutex> lock (recorder.threadsLock);
            recorder.hostThreads.erase (std::this_thread::get_id());
        }

    private:
        HostThreadRecorder& recorder;
    };

    int callsReceived() const noexcept { return calls; }
    int callsFromOtherThreads() const noexcept { return foreignCalls; }

    std::string firstCallFromAnotherThread() const
    {
        const std::lock_guard<std::mutex> lock (threadsLock);
        return firstForeignCall;
    }

private:
    void record (const char* call, int index)
    {
        ++calls;
        const std::lock_guard<std::mutex> lock (threadsLock);

        if (hostThreads.count (std::this_thread::get_id()) != 0)
            return;

        if (foreignCalls++ == 0)
        {
            std::ostringstream text;
            text << call << " of parameter " << index << " on thread " << std::this_thread::get_id();
            firstForeignCall = text.str();
        }
    }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { record ("value", index); }
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        record ("gesture begin", index);
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        record ("gesture end", index);
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override { record ("change", -1); }

    juce::AudioProcessor& plugin;
    mutable std::mutex threadsLock;
    std::set<std::thread::id> hostThreads;
    std::atomic<int> calls { 0 };
    std::atomic<int> foreignCalls { 0 };
    std::string firstForeignCall;
};
