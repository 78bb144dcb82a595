// The lane switches when the plug-in's own writes meet the host's changes on
// other threads. Each case stops one thread at a chosen point of a write (in a
// listener the write calls) and runs the other thread's action there: the
// result must be what one write after the other gives, every value the
// plug-in set after the host's change must reach the host, and no write may
// wait for a host's callback that runs on another thread.
#include "ProcessorHarness.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <functional>
#include <thread>

namespace
{
constexpr int firstSwitch = ParameterIndex::firstMute;
constexpr int numSwitches = 8;
// How long a listener holding its thread waits for the other thread at most:
// only a write that waits for the held thread lets it run out.
constexpr int heldThreadLimitMs = 5000;

using Switches = std::array<int, numSwitches>; // mutes A..D, then solos A..D

constexpr int muteA = 0, muteB = 1, muteD = 3, soloB = 5, soloC = 6, soloD = 7;

juce::RangedAudioParameter& switchParameter (PluginProcessor& processor, int switchNumber)
{
    return *processor.parameters.getParameter (processor.parameterIds[firstSwitch + switchNumber]);
}

Switches switchesOf (PluginProcessor& processor)
{
    Switches switches {};

    for (int i = 0; i < numSwitches; ++i)
        switches[static_cast<size_t> (i)] = switchParameter (processor, i).getValue() > 0.5f ? 1 : 0;

    return switches;
}

// A change the host makes, as a plug-in wrapper passes it on.
void setByHost (PluginProcessor& processor, int switchNumber, bool on)
{
    switchParameter (processor, switchNumber).setValueNotifyingHost (on ? 1.0f : 0.0f);
}

bool guardIsClear (PluginProcessor& processor)
{
    return !processor.laneSwitches.isBusy();
}

// A state document that holds the switches (and every other parameter at its default).
std::unique_ptr<juce::XmlElement> documentWith (PluginProcessor& processor, const Switches& switches)
{
    auto document = std::make_unique<juce::XmlElement> (processor.productTag);
    auto* parameters = document->createNewChildElement ("mainparams");

    for (int i = 0; i < numSwitches; ++i)
    {
        auto* parameter = parameters->createNewChildElement ("PARAM");
        parameter->setAttribute ("id", processor.parameterIds[firstSwitch + i]);
        parameter->setAttribute ("value", switches[static_cast<size_t> (i)]);
    }

    return document;
}

// Sets the switches as a load does, and waits for the guard to clear and for
// the load's clearing of the undo history.
void startFrom (ProcessorHarness& harness, const Switches& switches)
{
    auto& processor = harness.processor;
    ASSERT_TRUE (processor.loadStateFromXml (documentWith (processor, switches).get()));
    ASSERT_TRUE (pumpUntil (
        [&]
        { return guardIsClear (processor) && !processor.isTimerRunning (PluginProcessor::clearUndoHistoryTimer); }));
}

// What the host last heard of each switch, from the switches it started with,
// and a hook that runs once when a switch is told on a thread other than the
// test's: the host's own change as the host passes it on, or a switch that the
// plug-in tells.
class HostEar : public juce::AudioProcessorListener
{
public:
    HostEar (PluginProcessor& processorToHear, const Switches& startingSwitches) : processor (processorToHear)
    {
        for (size_t i = 0; i < heard.size(); ++i)
            heard[i] = startingSwitches[i];

        processor.addListener (this);
    }

    ~HostEar() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        const int switchNumber = index - firstSwitch;

        if (switchNumber < 0 || switchNumber >= numSwitches)
            return;

        heard[static_cast<size_t> (switchNumber)] = value > 0.5f ? 1 : 0;

        if (!juce::MessageManager::getInstance()->isThisTheMessageThread() && onTellElsewhere != nullptr
            && switchNumber != switchNotHooked && !hooked.exchange (true))
            onTellElsewhere();
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override { }

    Switches lastHeard() const
    {
        Switches switches {};

        for (size_t i = 0; i < switches.size(); ++i)
            switches[i] = heard[i];

        return switches;
    }

    // Runs on the first switch told elsewhere, but for this one.
    void hookFirstTellElsewhere (std::function<void()> action, int switchToLeaveOut = -1)
    {
        onTellElsewhere = std::move (action);
        switchNotHooked = switchToLeaveOut;
    }

private:
    PluginProcessor& processor;
    std::array<std::atomic<int>, numSwitches> heard {};
    std::function<void()> onTellElsewhere;
    int switchNotHooked = -1;
    std::atomic<bool> hooked { false };
};

// Runs an action once, when the plug-in's parameter state tells its listeners
// that a switch took a value (on the thread that set it).
class SwitchSetHook : public juce::AudioProcessorValueTreeState::Listener
{
public:
    SwitchSetHook (PluginProcessor& processorToWatch, int switchNumberToWatch, bool valueToWatch,
                   std::function<void()> actionToRun)
        : processor (processorToWatch), id (processor.parameterIds[firstSwitch + switchNumberToWatch]),
          value (valueToWatch), action (std::move (actionToRun))
    {
        processor.parameters.addParameterListener (id, this);
    }

    ~SwitchSetHook() override { processor.parameters.removeParameterListener (id, this); }

    void parameterChanged (const juce::String&, float newValue) override
    {
        if ((newValue > 0.5f) == value && !ran.exchange (true))
            action();
    }

    bool hasRun() const noexcept { return ran; }

private:
    PluginProcessor& processor;
    juce::String id;
    bool value;
    std::function<void()> action;
    std::atomic<bool> ran { false };
};

// The host's change, made on a thread of the host's and waited for.
void setByHostOnItsThread (PluginProcessor& processor, int switchNumber, bool on)
{
    std::thread host ([&] { setByHost (processor, switchNumber, on); });
    host.join();
}

const Switches allOff {};
const Switches laneBSolo { 1, 0, 1, 1, 0, 1, 0, 0 };
const Switches laneCSolo { 1, 1, 0, 1, 0, 0, 1, 0 };
const Switches laneDSolo { 1, 1, 1, 0, 0, 0, 0, 1 };
} // namespace

// The host solos C on its thread; as it passes the change on, or while the
// rule's answer is told to it, the user Alt-clicks lane B. The gesture works
// from the answer: lane B sounds alone, and its undo step gives lane C's solo
// back, with the lanes it mutes.
TEST (LaneSwitchInterleaving, AGestureMeetingAnAnswerWorksFromTheAnswer)
{
    for (const bool whileTheAnswerIsTold : { false, true })
    {
        SCOPED_TRACE (whileTheAnswerIsTold ? "while the answer is told" : "as the host passes its change on");
        ProcessorHarness harness;
        auto& processor = harness.processor;
        startFrom (harness, allOff);

        HostEar host (processor, allOff);
        juce::WaitableEvent hooked, gestureDone;
        std::atomic<bool> gestureCameFirst { false };
        host.hookFirstTellElsewhere (
            [&]
            {
                hooked.signal();
                gestureCameFirst = gestureDone.wait (heldThreadLimitMs);
            },
            whileTheAnswerIsTold ? soloC : -1);

        std::thread hostThread ([&] { setByHost (processor, soloC, true); });
        ASSERT_TRUE (hooked.wait (heldThreadLimitMs));
        processor.soloLane (1);
        gestureDone.signal();
        hostThread.join();

        EXPECT_TRUE (gestureCameFirst) << "the gesture waited for the host's callback";
        EXPECT_EQ (switchesOf (processor), laneBSolo);
        EXPECT_EQ (host.lastHeard(), laneBSolo);
        ASSERT_TRUE (pumpUntil ([&] { return guardIsClear (processor); }));
        EXPECT_EQ (switchesOf (processor), laneBSolo);

        ASSERT_TRUE (processor.undoManager.undo());
        EXPECT_EQ (switchesOf (processor), laneCSolo);
        EXPECT_EQ (host.lastHeard(), laneCSolo);
    }
}

// New preset resets the switches; the host's solo of lane C lands after the
// reset set it, while the reset still holds the switches. The guard was clear,
// so the rule answers it.
TEST (LaneSwitchInterleaving, NewPresetAnswersAHostsChangeThatMeetsIt)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;
    startFrom (harness, laneDSolo);

    HostEar host (processor, laneDSolo);
    const SwitchSetHook hook (processor, soloD, false, [&] { setByHostOnItsThread (processor, soloC, true); });
    processor.resetParametersToDefault();
    ASSERT_TRUE (hook.hasRun());

    ASSERT_TRUE (pumpUntil ([&] { return guardIsClear (processor); }));
    EXPECT_EQ (switchesOf (processor), laneCSolo);
    EXPECT_EQ (host.lastHeard(), laneCSolo);
}

// A host that links two instances sets the second one's switch while the
// first one tells it of the rule's answer: the second instance answers too.
TEST (LaneSwitchInterleaving, AnotherInstancesChangeWithinATellingIsAnswered)
{
    ProcessorHarness first, second;
    startFrom (first, allOff);
    startFrom (second, allOff);

    HostEar host (first.processor, allOff);
    host.hookFirstTellElsewhere ([&] { setByHost (second.processor, soloD, true); }, soloB);
    setByHostOnItsThread (first.processor, soloB, true);

    EXPECT_EQ (switchesOf (first.processor), laneBSolo);
    EXPECT_EQ (switchesOf (second.processor), laneDSolo);
}

// While the host's callback for the rule's answer runs on the host's thread
// (a host that hands the value to its own GUI thread, say), the message thread
// acts on the switches: none of the plug-in's writes waits for that callback.
TEST (LaneSwitchInterleaving, NoWriteWaitsForAHostsCallbackOnAnotherThread)
{
    const Switches laneASolo { 0, 1, 1, 1, 1, 0, 0, 0 };

    struct Case
    {
        const char* name;
        std::function<void (PluginProcessor&)> act;
        Switches after;
    };

    const Case cases[] = {
        { "lane A's letter", [] (PluginProcessor& p) { p.toggleMute (0); }, { 0, 0, 1, 1, 0, 0, 0, 0 } },
        { "New preset", [] (PluginProcessor& p) { p.resetParametersToDefault(); }, allOff },
        { "a preset",
          [&] (PluginProcessor& p) {
              ASSERT_TRUE (p.loadStateFromXml (documentWith (p, laneASolo).get(), PluginProcessor::LoadSource::plugIn));
          },
          laneASolo },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ProcessorHarness harness;
        auto& processor = harness.processor;
        startFrom (harness, allOff);

        HostEar host (processor, allOff);
        juce::WaitableEvent telling, actionDone;
        std::atomic<bool> actionCameFirst { false };
        host.hookFirstTellElsewhere (
            [&]
            {
                telling.signal();
                actionCameFirst = actionDone.wait (heldThreadLimitMs);
            },
            soloB);

        std::thread hostThread ([&] { setByHost (processor, soloB, true); });
        ASSERT_TRUE (telling.wait (heldThreadLimitMs));
        c.act (processor);
        actionDone.signal();
        hostThread.join();

        EXPECT_TRUE (actionCameFirst) << "the plug-in waited for the host's callback";
        EXPECT_EQ (switchesOf (processor), c.after);
        EXPECT_EQ (host.lastHeard(), c.after);
    }
}

// The host's solo of lane B lands while its own state load sets the
// switches: the load wins, and the host hears of the value the load set again.
TEST (LaneSwitchInterleaving, ALoadTellsTheHostWhatItSetsAgainOverAHostsChange)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;
    startFrom (harness, allOff);

    const Switches laneASolo { 0, 1, 1, 1, 1, 0, 0, 0 };
    juce::MemoryBlock chunk;
    juce::AudioProcessor::copyXmlToBinary (*documentWith (processor, laneASolo), chunk);

    HostEar host (processor, allOff);
    const SwitchSetHook hook (processor, muteB, true, [&] { setByHostOnItsThread (processor, soloB, true); });
    processor.setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
    ASSERT_TRUE (hook.hasRun());

    EXPECT_EQ (switchesOf (processor), laneASolo);
    EXPECT_EQ (host.lastHeard()[soloB], 0) << "the host still holds its own solo";
    ASSERT_TRUE (pumpUntil ([&] { return guardIsClear (processor); }));
    EXPECT_EQ (switchesOf (processor), laneASolo);
}
