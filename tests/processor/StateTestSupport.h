#pragma once

#include "ProcessorHarness.h"

#include <vector>

// State chunks, documents and pattern edits for the processor's state tests.
namespace StateTest
{
inline juce::MemoryBlock stateOf (PluginProcessor& processor)
{
    juce::MemoryBlock chunk;
    processor.getStateInformation (chunk);
    return chunk;
}

// The chunk as the framework writes the element that writeStateXml fills: what
// getStateInformation must give, to the byte.
inline juce::MemoryBlock chunkOfStateXml (PluginProcessor& processor)
{
    juce::XmlElement state (processor.productTag);
    processor.writeStateXml (state);
    juce::MemoryBlock chunk;
    juce::AudioProcessor::copyXmlToBinary (state, chunk);
    return chunk;
}

inline void load (PluginProcessor& processor, const juce::MemoryBlock& chunk)
{
    processor.setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
}

inline juce::MemoryBlock chunkOf (const juce::XmlElement& document)
{
    juce::MemoryBlock chunk;
    juce::AudioProcessor::copyXmlToBinary (document, chunk);
    return chunk;
}

inline std::unique_ptr<juce::XmlElement> documentOf (const juce::MemoryBlock& chunk)
{
    return juce::AudioProcessor::getXmlFromBinary (chunk.getData(), static_cast<int> (chunk.getSize()));
}

inline juce::ValueTree snapshotOf (PluginProcessor& processor, int pattern)
{
    return processor.mainTree.getChildWithName ("snapmain").getChildWithName ("snap" + juce::String (pattern + 1));
}

// Selects a pattern through "Y_a", as the pattern panel does, and waits for the
// exchange of rows between the main tree and the snapshots.
inline bool selectPattern (PluginProcessor& processor, int pattern)
{
    const auto before = processor.globalData.patternSwitchValue.getValue();
    processor.mainTree.setProperty ("Y_a", pattern, nullptr);

    if (!pumpUntil ([&] { return processor.globalData.patternSwitchValue.getValue() != before; }))
        return false;

    pumpMessages (5);
    return true;
}

// Everything the engine holds of one pattern's rows, in a fixed order.
inline std::vector<float> patternRows (const GlobalData& data, int pattern)
{
    std::vector<float> rows;

    for (int kind = 0; kind < 5; ++kind)
    {
        for (int lane = 0; lane < 4; ++lane)
        {
            const auto& row = data.row (kind, lane);
            rows.push_back (static_cast<float> (row.lastStep[pattern].get()));
            rows.push_back (static_cast<float> (row.playMode[pattern].get()));

            for (int step = 0; step < 16; ++step)
            {
                rows.push_back (row.stepValues[pattern][step]);
                rows.push_back (static_cast<float> (row.stepLocks[pattern][step].get()));
            }
        }
    }

    return rows;
}

inline std::vector<std::vector<float>> allPatternRows (const GlobalData& data)
{
    std::vector<std::vector<float>> patterns;

    for (int pattern = 0; pattern < 12; ++pattern)
        patterns.push_back (patternRows (data, pattern));

    return patterns;
}

// Row key of the main tree, e.g. rowKey ("C_", 'B', 'i', 3) is "C_B_i13".
inline juce::String rowKey (const char* rowPrefix, char lane, char field, int step = -1)
{
    auto key = juce::String (rowPrefix) + lane + "_" + field;
    return step < 0 ? key : key + juce::String (step + 10);
}

// Gives the pattern that plays edits of its own in every row type: gates on
// the steps up to the pattern number, a pitch line, a shorter lane B, a play
// mode (one of the four that play alike every time, not a random one), a lock,
// lengths and velocities.
inline void editCurrentPattern (PluginProcessor& processor, int pattern)
{
    auto& tree = processor.mainTree;

    for (int step = 0; step <= pattern; ++step)
    {
        tree.setProperty (rowKey ("B_", 'A', 'i', step), 1, nullptr);
        tree.setProperty (rowKey ("C_", 'A', 'i', step), 0.05 * (pattern + 1) + 0.01 * step, nullptr);
    }

    tree.setProperty (rowKey ("B_", 'B', 'h'), 15 - pattern, nullptr);
    tree.setProperty (rowKey ("B_", 'B', 'g'), pattern % 4, nullptr);
    tree.setProperty (rowKey ("B_", 'B', 'i', pattern), 1, nullptr);
    tree.setProperty (rowKey ("C_", 'B', 'j', pattern), 1, nullptr);
    tree.setProperty (rowKey ("D_", 'A', 'i', 0), 0.1 + 0.05 * pattern, nullptr);
    tree.setProperty (rowKey ("E_", 'A', 'i', 1), pattern % 2, nullptr);
    tree.setProperty (rowKey ("F_", 'A', 'i', 0), 0.3 + 0.05 * pattern, nullptr);
}

// Edits all twelve patterns one after the other, as a user would, and ends on
// pattern 5 with edits made after it was selected last.
inline bool editEveryPattern (PluginProcessor& processor)
{
    for (int pattern = 0; pattern < 12; ++pattern)
    {
        if (pattern > 0 && !selectPattern (processor, pattern))
            return false;

        editCurrentPattern (processor, pattern);
    }

    if (!selectPattern (processor, 5))
        return false;

    processor.mainTree.setProperty (rowKey ("C_", 'D', 'i', 15), 0.9, nullptr);
    processor.mainTree.setProperty (rowKey ("B_", 'D', 'i', 15), 1, nullptr);
    return true;
}

// Counts the notifications a host would receive about parameter changes: the
// values of the lane switches, the values of the other parameters, and change
// gestures.
struct HostNotificationCounter : juce::AudioProcessorListener
{
    explicit HostNotificationCounter (juce::AudioProcessor& processorToWatch) : processor (processorToWatch)
    {
        processor.addListener (this);
    }

    ~HostNotificationCounter() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override
    {
        ++(ParameterIndex::isLaneSwitch (index) ? switchValues : parameterChanges);
    }

    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++gestures; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override { }

    juce::AudioProcessor& processor;
    std::atomic<int> switchValues { 0 };
    std::atomic<int> parameterChanges { 0 };
    std::atomic<int> gestures { 0 };
};
} // namespace StateTest
