// The mute and solo switches through the host interface of the built modules:
// when the host itself changes one, the exclusivity rule's changes to the
// others reach the host too, and what the host last heard of each switch is
// what the plug-in holds; a state the host loads while the plug-in is telling
// it of the rule's changes still stands afterwards.
#include "LaneSwitchViews.h"
#include "ModuleFixture.h"

#include <cstring>
#include <set>
#include <thread>

namespace
{
using namespace LaneSwitchViews;

// The last value the host heard of each switch.
struct SwitchListener : juce::AudioProcessorListener
{
    explicit SwitchListener (juce::AudioProcessor& processorToWatch) : processor (processorToWatch)
    {
        processor.addListener (this);
    }

    ~SwitchListener() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        if (index >= firstMuteIndex && index < firstMuteIndex + 8)
            heard[static_cast<size_t> (index - firstMuteIndex)] = value > 0.5f ? 1 : 0;
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override { }

    juce::AudioProcessor& processor;
    std::array<std::atomic<int>, 8> heard { -1, -1, -1, -1, -1, -1, -1, -1 };
};

// Holds the thread that tells the host of the rule's first switch (the host's
// own, within its call) at that change gesture until the test lets it go on,
// and counts the gestures ended.
struct GestureGate : juce::AudioProcessorListener
{
    explicit GestureGate (juce::AudioProcessor& processorToWatch) : processor (processorToWatch)
    {
        processor.addListener (this);
    }

    ~GestureGate() override
    {
        release();
        processor.removeListener (this);
    }

    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override
    {
        if (held.exchange (true))
            return;

        // Bounded only so that a plug-in waiting on the test's thread cannot
        // hang the run; the test fails then on what it sees.
        goOn.wait (20000);
    }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { ++gesturesEnded; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override { }

    void release() { goOn.signal(); }

    juce::AudioProcessor& processor;
    juce::WaitableEvent goOn { true };
    std::atomic<bool> held { false };
    std::atomic<int> gesturesEnded { 0 };
};

// Calls back with the instance's VST3 interface, where it has one.
template <typename Callback>
struct VST3ClientVisitor : juce::ExtensionsVisitor
{
    explicit VST3ClientVisitor (Callback callbackToUse) : callback (callbackToUse) { }
    void visitVST3Client (const VST3Client& client) override { callback (client); }
    Callback callback;
};

template <typename Callback>
VST3ClientVisitor (Callback) -> VST3ClientVisitor<Callback>;

struct RuleCase
{
    const char* name;
    Switches before;
    int changedIndex;
    float value;
    Switches after;
};
} // namespace

class ModuleLaneSwitchTest : public ModuleTest
{
protected:
    Switches hostView() { return LaneSwitchViews::hostView (plugin()); }
    // What the plug-in itself holds, from its state.
    Switches pluginView() { return savedView (plugin()); }

    // A state that sets the switches as they are: restored switches are not
    // ruled, and the load ends the start-up guard.
    void loadSwitches (const Switches& switches)
    {
        StateDocument state;

        for (size_t i = 0; i < switches.size(); ++i)
            state.parameter (switchIds[i], switches[i]);

        loadState (state);
    }

    // The plug-in's state as a host's VST3 preset holds it, or its VST2
    // chunk: neither call hands the host's queued parameter values to the
    // plug-in first, as a VST3 host's state call does.
    juce::MemoryBlock presetOrChunk()
    {
        if (!isVst3())
            return PluginStateChunk::read (plugin());

        juce::MemoryBlock preset;
        VST3ClientVisitor visitor { [&] (const auto& client) { preset = client.getPreset(); } };
        plugin().getExtensions (visitor);
        return preset;
    }

    void loadPresetOrChunk (const juce::MemoryBlock& saved)
    {
        if (!isVst3())
        {
            ASSERT_TRUE (PluginStateChunk::write (plugin(), saved));
            return;
        }

        bool loaded = false;
        VST3ClientVisitor visitor { [&] (const auto& client) { loaded = client.setPreset (saved); } };
        plugin().getExtensions (visitor);
        ASSERT_TRUE (loaded);
    }

    static Switches switchesIn (const juce::MemoryBlock& saved)
    {
        Switches switches {};
        switches.fill (-1);
        const auto* bytes = static_cast<const char*> (saved.getData());

        for (size_t offset = 0; offset + 4 <= saved.getSize(); ++offset)
            if (std::memcmp (bytes + offset, "VC2!", 4) == 0)
            {
                const auto state = juce::AudioProcessor::getXmlFromBinary (bytes + offset,
                                                                           static_cast<int> (saved.getSize() - offset));

                if (const auto* parameters = state != nullptr ? state->getChildByName ("mainparams") : nullptr)
                    for (size_t i = 0; i < switches.size(); ++i)
                        if (const auto* parameter = parameters->getChildByAttribute ("id", switchIds[i]))
                            switches[i] = parameter->getDoubleAttribute ("value") > 0.5 ? 1 : 0;

                break;
            }

        return switches;
    }

    // Waits without running the host's message loop, so that only the
    // plug-in's own threads act meanwhile (20 s at most).
    static bool waitForPlugInThreads (const std::function<bool()>& condition)
    {
        const auto deadline = juce::Time::getMillisecondCounter() + 20000;

        while (!condition() && juce::Time::getMillisecondCounter() < deadline)
            std::this_thread::yield();

        return condition();
    }

    bool waitForHostView (const Switches& expected)
    {
        return waitUntil ([&] { return hostView() == expected; });
    }
};

TEST_P (ModuleLaneSwitchTest, TheRuleReachesTheHostWhenTheHostChangesASwitch)
{
    const RuleCase cases[] = {
        { "solo B on", { 0, 0, 0, 0, 0, 0, 0, 0 }, firstSoloIndex + 1, 1.0f, { 1, 0, 1, 1, 0, 1, 0, 0 } },
        { "solo B on over solo A", { 0, 1, 1, 1, 1, 0, 0, 0 }, firstSoloIndex + 1, 1.0f, { 1, 0, 1, 1, 0, 1, 0, 0 } },
        { "solo B off", { 1, 0, 1, 1, 0, 1, 0, 0 }, firstSoloIndex + 1, 0.0f, { 0, 0, 0, 0, 0, 0, 0, 0 } },
        { "mute C off while A solos",
          { 0, 1, 1, 1, 1, 0, 0, 0 },
          firstMuteIndex + 2,
          0.0f,
          { 0, 1, 0, 1, 0, 0, 0, 0 } },
        { "mute D on", { 0, 0, 0, 0, 0, 0, 0, 0 }, firstMuteIndex + 3, 1.0f, { 0, 0, 0, 1, 0, 0, 0, 0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        loadSwitches (c.before);
        ASSERT_TRUE (waitForHostView (c.before));
        SwitchListener listener (plugin());

        ownParameters().at (static_cast<size_t> (c.changedIndex))->setValue (c.value);

        EXPECT_TRUE (waitForHostView (c.after));
        EXPECT_EQ (pluginView(), c.after);

        // A host recording automation keeps the last value it heard of each
        // switch: none may be stale.
        for (size_t i = 0; i < c.after.size(); ++i)
            if (listener.heard[i] >= 0)
            {
                EXPECT_EQ (listener.heard[i].load(), c.after[i]) << switchIds[i];
            }
    }
}

// The host changes a switch while the transport plays: the lanes the rule
// mutes fall silent in the block that brings the change.
TEST_P (ModuleLaneSwitchTest, TheEngineFollowsTheRuleAtOnce)
{
    StateDocument state;
    state.laneWithAllGates (0, 'A', 0.3).laneWithAllGates (0, 'B', 0.6);
    loadState (state);

    const auto firstStep = noteOns (play (samplesPerStep / 2, { 512 }));
    ASSERT_EQ (firstStep.size(), 2u);
    const int laneBNote = std::max (firstStep[0].message.getNoteNumber(), firstStep[1].message.getNoteNumber());

    ownParameters().at (firstSoloIndex + 1)->setValue (1.0f); // solo B
    const auto notes = noteOns (play (4 * samplesPerStep, { 512 }));

    ASSERT_EQ (notes.size(), 4u);

    for (const auto& note : notes)
        EXPECT_EQ (note.message.getNoteNumber(), laneBNote);
}

// The host flips a switch, and while the rule's answer is being told to it,
// another thread of the host loads a state. What the load brought stands, in
// the host, in the plug-in and in the notes that sound.
TEST_P (ModuleLaneSwitchTest, AStateLoadedWhileTheRuleIsAnnouncedStands)
{
    struct FlipCase
    {
        const char* name;
        int flippedIndex;
        int switchesTheRuleSets;
    };

    // The rule sets the seven other switches after a solo, the four solos after a mute.
    const FlipCase cases[] = {
        { "solo A", firstSoloIndex + 0, 7 }, { "solo B", firstSoloIndex + 1, 7 }, { "solo C", firstSoloIndex + 2, 7 },
        { "solo D", firstSoloIndex + 3, 7 }, { "mute A", firstMuteIndex + 0, 4 }, { "mute C", firstMuteIndex + 2, 4 },
    };

    const Switches allOff {};
    const Switches laneBSolo { 1, 0, 1, 1, 0, 1, 0, 0 };

    const auto stateWith = [] (const Switches& switches)
    {
        StateDocument state;
        state.laneWithAllGates (0, 'A', 0.2)
            .laneWithAllGates (0, 'B', 0.4)
            .laneWithAllGates (0, 'C', 0.6)
            .laneWithAllGates (0, 'D', 0.8);

        for (size_t i = 0; i < switches.size(); ++i)
            state.parameter (switchIds[i], switches[i]);

        return state;
    };

    const auto notesOverTwoSteps = [this]
    {
        std::set<int> notes;

        for (const auto& event : noteOns (play (2 * samplesPerStep, { 512 })))
            notes.insert (event.message.getNoteNumber());

        return notes;
    };

    loadState (stateWith (allOff));
    const auto allLanes = notesOverTwoSteps();
    ASSERT_EQ (allLanes.size(), 4u);
    const int laneBNote = *std::next (allLanes.begin());

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        loadState (stateWith (allOff));
        ASSERT_TRUE (waitForHostView (allOff));

        // Stopped, a VST3 host sets the switch through the edit controller,
        // where the rule's answer is told as edits with their gestures.
        session->transport().setPlaying (false);
        session->renderBlock (256);

        {
            GestureGate gate (plugin());
            std::atomic<bool> loaded { false };
            std::thread loader (
                [&]
                {
                    EXPECT_TRUE (waitForPlugInThreads ([&] { return gate.held.load(); }));
                    gate.release();
                    loadState (stateWith (laneBSolo));
                    loaded = true;
                });

            ownParameters().at (static_cast<size_t> (c.flippedIndex))->setValue (1.0f);
            EXPECT_TRUE (waitUntil ([&] { return gate.gesturesEnded >= c.switchesTheRuleSets; }));
            // A VST3 host's load from another thread waits for its message thread.
            EXPECT_TRUE (waitUntil ([&] { return loaded.load(); }));
            loader.join();
            EXPECT_TRUE (waitUntil (
                [&]
                {
                    session->renderBlock (256);
                    return hostView() == laneBSolo && pluginView() == laneBSolo;
                }))
                << "host " << testing::PrintToString (hostView()) << ", plug-in "
                << testing::PrintToString (pluginView());
        }

        session->transport().setPlaying (true);
        EXPECT_EQ (notesOverTwoSteps(), std::set<int> { laneBNote });
    }
}

// The host changes a switch and loads a state in the same turn of its message
// thread, with nothing processed and no editor (a VST3 module then runs a
// message thread of its own). What the load brought stands, in the host and in
// the plug-in: the rule's answer to the change never comes back after the load.
// Loaded as a VST3 preset, the host hands the plug-in what it queued only after
// the load: an answer the host had queued, once the plug-in's threads have
// given it, would come back every time.
TEST_P (ModuleLaneSwitchTest, ASwitchChangedInTheTurnOfALoadLeavesTheLoadStanding)
{
    struct FlipCase
    {
        const char* name;
        int flippedIndex;
        Switches ruled;
    };

    const FlipCase flips[] = {
        { "solo B", firstSoloIndex + 1, { 1, 0, 1, 1, 0, 1, 0, 0 } },
        { "solo C", firstSoloIndex + 2, { 1, 1, 0, 1, 0, 0, 1, 0 } },
        { "solo D", firstSoloIndex + 3, { 1, 1, 1, 0, 0, 0, 0, 1 } },
        { "mute A", firstMuteIndex + 0, { 1, 0, 0, 0, 0, 0, 0, 0 } },
        { "mute C", firstMuteIndex + 2, { 0, 0, 1, 0, 0, 0, 0, 0 } },
    };

    const Switches soloA { 0, 0, 0, 0, 1, 0, 0, 0 };
    loadSwitches (soloA);
    ASSERT_TRUE (waitUntil ([&] { return hostView() == soloA && pluginView() == soloA; }));
    const auto state = PluginStateChunk::read (plugin());
    const auto preset = presetOrChunk();

    for (const bool asPreset : { false, true })
        for (const auto& flip : flips)
        {
            SCOPED_TRACE (std::string (flip.name) + (asPreset ? ", loaded as a preset" : ", loaded as a state"));
            ASSERT_TRUE (PluginStateChunk::write (plugin(), state));
            ASSERT_TRUE (waitUntil ([&] { return hostView() == soloA && pluginView() == soloA; }));

            ownParameters().at (static_cast<size_t> (flip.flippedIndex))->setValueNotifyingHost (1.0f);

            if (asPreset)
            {
                ASSERT_TRUE (waitForPlugInThreads ([&] { return switchesIn (presetOrChunk()) == flip.ruled; }));
                loadPresetOrChunk (preset);
            }
            else
            {
                ASSERT_TRUE (PluginStateChunk::write (plugin(), state));
            }

            EXPECT_EQ (pluginView(), soloA);
            EXPECT_TRUE (waitUntil ([&] { return hostView() == soloA && pluginView() == soloA; }))
                << "host " << testing::PrintToString (hostView()) << ", plug-in "
                << testing::PrintToString (pluginView());
        }
}

INSTANTIATE_TEST_SUITE_P (BuiltModules, ModuleLaneSwitchTest, testing::ValuesIn (builtModules()), formatName);
