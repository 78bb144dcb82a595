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
#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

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

// The switch the host sets on this thread, which a plug-in wrapper keeps from
// being reported back to the host.
thread_local int switchTheHostSets = -1;

class HostEar;

// A change the host makes, as a plug-in wrapper passes it on; the host, when
// given, takes its own value as it makes the change.
void setByHost (PluginProcessor& processor, int switchNumber, bool on, HostEar* host = nullptr);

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

// What the host holds of each switch: the switches it started with, its own
// changes as it makes them, and whatever the plug-in tells it; and a hook that
// runs once when a switch is told on a chosen thread: the host's own change as
// the host passes it on, or a switch that the plug-in tells.
class HostEar : public juce::AudioProcessorListener
{
public:
    enum class Thread
    {
        message,
        elsewhere
    };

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

        if (switchNumber != switchTheHostSets)
            heard[static_cast<size_t> (switchNumber)] = value > 0.5f ? 1 : 0;

        const auto thread =
            juce::MessageManager::getInstance()->isThisTheMessageThread() ? Thread::message : Thread::elsewhere;

        if (thread == hookedThread && onTell != nullptr && switchNumber != switchNotHooked && !hooked.exchange (true))
            onTell();
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override { }

    void holds (int switchNumber, bool on) { heard[static_cast<size_t> (switchNumber)] = on ? 1 : 0; }

    Switches lastHeard() const
    {
        Switches switches {};

        for (size_t i = 0; i < switches.size(); ++i)
            switches[i] = heard[i];

        return switches;
    }

    // Runs on the first switch told on that thread, but for the one left out.
    void hookFirstTell (Thread thread, std::function<void()> action, int switchToLeaveOut = -1)
    {
        hookedThread = thread;
        onTell = std::move (action);
        switchNotHooked = switchToLeaveOut;
    }

    void hookFirstTellElsewhere (std::function<void()> action, int switchToLeaveOut = -1)
    {
        hookFirstTell (Thread::elsewhere, std::move (action), switchToLeaveOut);
    }

private:
    PluginProcessor& processor;
    std::array<std::atomic<int>, numSwitches> heard {};
    Thread hookedThread = Thread::elsewhere;
    std::function<void()> onTell;
    int switchNotHooked = -1;
    std::atomic<bool> hooked { false };
};

void setByHost (PluginProcessor& processor, int switchNumber, bool on, HostEar* host)
{
    if (host != nullptr)
        host->holds (switchNumber, on);

    const juce::ScopedValueSetter<int> setting (switchTheHostSets, switchNumber);
    switchParameter (processor, switchNumber).setValueNotifyingHost (on ? 1.0f : 0.0f);
}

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

// The host's changes, made one after the other on a thread of the host's and
// waited for.
void setByHostOnItsThread (PluginProcessor& processor, std::vector<std::pair<int, bool>> changes,
                           HostEar* host = nullptr)
{
    std::thread hostThread (
        [&]
        {
            for (const auto& [switchNumber, on] : changes)
                setByHost (processor, switchNumber, on, host);
        });
    hostThread.join();
}

void setByHostOnItsThread (PluginProcessor& processor, int switchNumber, bool on, HostEar* host = nullptr)
{
    setByHostOnItsThread (processor, { { switchNumber, on } }, host);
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

        std::thread hostThread ([&] { setByHost (processor, soloC, true, &host); });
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

// New preset resets the switches; the host's changes land after the reset set
// them, while the reset still holds the switches. The rule answers them in the
// order the host made them: lane C's solo first, which mutes lane B as the host
// went on to.
TEST (LaneSwitchInterleaving, NewPresetAnswersTheHostsChangesThatMeetItInTheirOrder)
{
    const std::vector<std::pair<int, bool>> laneCSoloed { { soloC, true } };
    const std::vector<std::pair<int, bool>> laneCSoloedThenLaneBMuted { { soloC, true }, { muteB, true } };

    for (const auto* changes : { &laneCSoloed, &laneCSoloedThenLaneBMuted })
    {
        SCOPED_TRACE (changes->size() == 1 ? "lane C's solo" : "lane C's solo, then lane B's mute");
        ProcessorHarness harness;
        auto& processor = harness.processor;
        startFrom (harness, laneDSolo);

        HostEar host (processor, laneDSolo);
        const SwitchSetHook hook (processor, soloD, false, [&] { setByHostOnItsThread (processor, *changes, &host); });
        processor.resetParametersToDefault();
        ASSERT_TRUE (hook.hasRun());

        ASSERT_TRUE (pumpUntil ([&] { return guardIsClear (processor); }));
        EXPECT_EQ (switchesOf (processor), laneCSolo);
        EXPECT_EQ (host.lastHeard(), laneCSolo);
    }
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

        std::thread hostThread ([&] { setByHost (processor, soloB, true, &host); });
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
    const SwitchSetHook hook (processor, muteB, true, [&] { setByHostOnItsThread (processor, soloB, true, &host); });
    processor.setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
    ASSERT_TRUE (hook.hasRun());

    EXPECT_EQ (switchesOf (processor), laneASolo);
    EXPECT_EQ (host.lastHeard()[soloB], 0) << "the host still holds its own solo";
    ASSERT_TRUE (pumpUntil ([&] { return guardIsClear (processor); }));
    EXPECT_EQ (switchesOf (processor), laneASolo);
}

// The host solos lane C on its thread; as it passes the change on, before the
// rule has heard of it, a load or New preset stores that switch over. The host
// hears the value the write set, and the late news of its own change, which
// the switch no longer holds, answers nothing.
TEST (LaneSwitchInterleaving, AWriteOverAHostsChangeNotYetHeardTellsTheHostWhatItSet)
{
    const Switches laneASolo { 0, 1, 1, 1, 1, 0, 0, 0 };

    struct Case
    {
        const char* name;
        std::function<void (PluginProcessor&)> write;
        Switches after;
    };

    const Case cases[] = {
        { "a state the host sets",
          [&] (PluginProcessor& p)
          {
              juce::MemoryBlock chunk;
              juce::AudioProcessor::copyXmlToBinary (*documentWith (p, laneASolo), chunk);
              p.setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
          },
          laneASolo },
        { "a preset",
          [&] (PluginProcessor& p) {
              ASSERT_TRUE (p.loadStateFromXml (documentWith (p, laneASolo).get(), PluginProcessor::LoadSource::plugIn));
          },
          laneASolo },
        { "New preset", [] (PluginProcessor& p) { p.resetParametersToDefault(); }, allOff },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ProcessorHarness harness;
        auto& processor = harness.processor;
        startFrom (harness, allOff);

        HostEar host (processor, allOff);
        juce::WaitableEvent passingOn, writeDone;
        host.hookFirstTellElsewhere (
            [&]
            {
                passingOn.signal();
                writeDone.wait (heldThreadLimitMs);
            });

        std::thread hostThread ([&] { setByHost (processor, soloC, true, &host); });
        ASSERT_TRUE (passingOn.wait (heldThreadLimitMs));
        c.write (processor);
        writeDone.signal();
        hostThread.join();

        EXPECT_EQ (switchesOf (processor), c.after);
        EXPECT_EQ (host.lastHeard(), c.after);
        ASSERT_TRUE (pumpUntil ([&] { return guardIsClear (processor); }));
        EXPECT_EQ (switchesOf (processor), c.after);
    }
}

// The host solos lane D after a click on lane D's letter stored the switches
// and before the click told the host any: the click is under way until it has
// told them all, and the rule answers the host's solo once it has.
TEST (LaneSwitchInterleaving, AHostsChangeWhileAGestureTellsIsAnsweredAfterIt)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;
    startFrom (harness, allOff);

    HostEar host (processor, allOff);
    host.hookFirstTell (HostEar::Thread::message, [&] { setByHostOnItsThread (processor, soloD, true, &host); });
    processor.toggleMute (3);

    EXPECT_EQ (switchesOf (processor), laneDSolo);
    EXPECT_EQ (host.lastHeard(), laneDSolo);
    ASSERT_TRUE (pumpUntil ([&] { return guardIsClear (processor); }));
    EXPECT_EQ (switchesOf (processor), laneDSolo);
}

// The rule's answer closes the guard for 100 ms, counted from when it closed,
// however long the message thread was busy just before: the framework's timer
// thread counts a busy message thread's time against a timer started then.
TEST (LaneSwitchInterleaving, TheGuardLastsItsTimeAfterABusyMessageThread)
{
    using Clock = std::chrono::steady_clock;
    constexpr auto busyTime = std::chrono::milliseconds (200);

    for (const bool onTheHostsThread : { false, true })
    {
        SCOPED_TRACE (onTheHostsThread ? "answered on a host's thread" : "answered on the message thread");
        ProcessorHarness harness;
        auto& processor = harness.processor;
        startFrom (harness, allOff);

        // A timer that is always due: the timer thread waits for the message thread.
        struct Ticker : juce::Timer
        {
            void timerCallback() override { }
        } ticker;
        ticker.startTimer (1);

        std::optional<Clock::time_point> answerStarted;
        juce::MessageManager::callAsync (
            [&]
            {
                for (const auto busyUntil = Clock::now() + busyTime; Clock::now() < busyUntil;)
                {
                }

                answerStarted = Clock::now();

                if (onTheHostsThread)
                    setByHostOnItsThread (processor, soloB, true);
                else
                    setByHost (processor, soloB, true);
            });

        ASSERT_TRUE (pumpUntil ([&] { return answerStarted.has_value(); }));
        EXPECT_EQ (switchesOf (processor), laneBSolo);
        ASSERT_TRUE (pumpUntil ([&] { return guardIsClear (processor); }));
        const std::chrono::duration<double, std::milli> closedFor = Clock::now() - *answerStarted;
        EXPECT_GE (closedFor.count(), 100.0) << "milliseconds the guard was closed";
    }
}
