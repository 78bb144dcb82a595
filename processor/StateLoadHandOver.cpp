/*
 * Passes state loads between threads through one waiting slot guarded by a mutex: post merges a
 * new load into any waiting one and bumps a generation, take gives the message thread the load
 * with that generation, and installed clears the slot only if no post came in between. An atomic
 * flag lets readers skip the lock when nothing waits.
 */
#include "StateLoadHandOver.h"

void StateLoadHandOver::post (MessageThreadStateLoad load)
{
    const std::lock_guard<std::mutex> guard (lock);

    if (waiting.has_value())
    {
        // A load without a main tree keeps the waiting tree together with the pattern rows that
        // belong to it.
        if (!load.mainTree.has_value())
        {
            load.mainTree = waiting->mainTree;
            load.patternRows = waiting->patternRows;
        }

        if (!load.presetName.has_value())
            load.presetName = waiting->presetName;

        // Once any merged load restored the parameters, the merge still reports it.
        load.parametersRestored = load.parametersRestored || waiting->parametersRestored;
    }

    waiting = std::move (load);
    ++generation;
    anyWaiting = true;
}

std::optional<StateLoadHandOver::Taken> StateLoadHandOver::take() const
{
    if (!anyWaiting)
        return std::nullopt;

    const std::lock_guard<std::mutex> guard (lock);

    if (!waiting.has_value())
        return std::nullopt;

    return Taken { *waiting, generation };
}

bool StateLoadHandOver::installed (std::uint64_t installedGeneration)
{
    const std::lock_guard<std::mutex> guard (lock);

    if (installedGeneration != generation)
        return false;

    waiting.reset();
    anyWaiting = false;
    return true;
}

std::optional<juce::String> StateLoadHandOver::peekPresetName() const
{
    if (!anyWaiting)
        return std::nullopt;

    const std::lock_guard<std::mutex> guard (lock);
    return waiting.has_value() ? waiting->presetName : std::nullopt;
}

std::optional<MessageThreadStateLoad> StateLoadHandOver::peek() const
{
    if (!anyWaiting)
        return std::nullopt;

    const std::lock_guard<std::mutex> guard (lock);

    if (!waiting.has_value())
        return std::nullopt;

    MessageThreadStateLoad copy;
    copy.patternRows = waiting->patternRows;
    copy.presetName = waiting->presetName;
    copy.parametersRestored = waiting->parametersRestored;

    if (waiting->mainTree.has_value())
        copy.mainTree = waiting->mainTree->createCopy();

    return copy;
}
