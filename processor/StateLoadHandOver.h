#pragma once

#include "GlobalData.h"

#include <juce_data_structures/juce_data_structures.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

// The part of a state load that only the message thread may carry out: the
// main tree to install, the preset name, and whether the parameters were
// restored (the parameter state then takes their values over).
struct MessageThreadStateLoad
{
    std::optional<juce::ValueTree> mainTree;
    // The pattern rows the main tree's snapshots hold, for the engine data.
    std::shared_ptr<const GlobalData::PatternRows> patternRows;
    std::optional<juce::String> presetName;
    bool parametersRestored = false;
};

// Hands state loads from the threads a host restores state on to the message
// thread. Loads that arrive before the message thread has installed them merge,
// the later one winning in every part it brings. A load stays readable until
// its installation is over, so a state written meanwhile on another thread is
// the one that was set, never a half-installed one. The trees handed over are
// not changed by anyone once posted.
class StateLoadHandOver
{
public:
    struct Taken
    {
        MessageThreadStateLoad load;
        std::uint64_t generation;
    };

    void post (MessageThreadStateLoad load);

    // Message thread: the waiting load, to install; then call installed.
    std::optional<Taken> take() const;
    // Forgets the load unless another one was posted since it was taken;
    // returns whether it did.
    bool installed (std::uint64_t generation);

    // Any thread: a copy of the waiting load, its tree copied deeply.
    std::optional<MessageThreadStateLoad> peek() const;
    // Any thread: the preset name a waiting load brings, if it brings one.
    std::optional<juce::String> peekPresetName() const;

private:
    mutable std::mutex lock;
    std::optional<MessageThreadStateLoad> waiting;
    std::uint64_t generation = 0;
    std::atomic<bool> anyWaiting { false };
};
