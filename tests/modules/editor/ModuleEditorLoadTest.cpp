// Loads as the host and the editor of each module see them, with real pointer
// events: a preset the user loads with the top bar's arrow tells the host's
// parameter objects the loaded values, without a change gesture, and the
// editor's controls show them; a state the host sets while the editor is open
// shows in the controls too. A control shows its value when one wheel notch
// on it moves the parameter one step from the loaded value, not from the value
// before the load.
#include "HostedEditor.h"

#include <map>

namespace
{
using Point = juce::Point<float>;

const Point nextPresetButton { 391.0f + 32.0f + 16.0f, 24.0f };

// The CLOCK box of the sequencer controls, the bottom panel's first column.
Point clockBox (int expandedSection)
{
    return { 8.0f + 4.0f + 58.0f,
             static_cast<float> (ExpectedLayout::bottomPanelTop (expandedSection)) + 27.0f + 21.0f };
}

// What the host hears of the hosted instance's parameters, by parameter name:
// the last value each was told, and how many change gestures began or ended.
class HostParameterLog : private juce::AudioProcessorParameter::Listener
{
public:
    explicit HostParameterLog (juce::AudioPluginInstance& plugin) : parameters (plugin.getParameters())
    {
        for (auto* parameter : parameters)
            parameter->addListener (this);
    }

    ~HostParameterLog() override
    {
        for (auto* parameter : parameters)
            parameter->removeListener (this);
    }

    std::optional<float> lastValue (const juce::String& name) const
    {
        const juce::ScopedLock lock (mutex);
        const auto found = lastValues.find (name);
        return found != lastValues.end() ? std::optional<float> (found->second) : std::nullopt;
    }

    bool told (const juce::String& name, float normalised) const
    {
        const auto value = lastValue (name);
        return value.has_value() && std::abs (*value - normalised) < 1.0e-4f;
    }

    int gestures() const
    {
        const juce::ScopedLock lock (mutex);
        return gestureCount;
    }

private:
    void parameterValueChanged (int index, float value) override
    {
        const juce::ScopedLock lock (mutex);

        if (juce::isPositiveAndBelow (index, parameters.size()))
            lastValues[parameters[index]->getName (100)] = value;
    }

    void parameterGestureChanged (int, bool) override
    {
        const juce::ScopedLock lock (mutex);
        ++gestureCount;
    }

    juce::Array<juce::AudioProcessorParameter*> parameters;
    juce::CriticalSection mutex;
    std::map<juce::String, float> lastValues;
    int gestureCount = 0;
};

// Clock 3, swing 0.5, octave 4, "Midi Trig", lane A muted: all away from the
// defaults (7, 0, 2, "Clock", unmuted).
StateDocument awayFromTheDefaults()
{
    return StateDocument()
        .parameter ("A_a", 3.0)
        .parameter ("A_b", 0.5)
        .parameter ("A_c", 4.0)
        .parameter ("A_d", 2.0)
        .parameter ("A_l", 1.0);
}

testing::AssertionResult hostWasToldTheLoadedValues (const HostParameterLog& log)
{
    const std::map<juce::String, float> expected { { "Master Clock", 3.0f / 13.0f },
                                                   { "Swing", 0.75f },
                                                   { "Global Octave", 1.0f },
                                                   { "ADV Mode", 1.0f },
                                                   { "Mute A", 1.0f } };

    for (const auto& [name, value] : expected)
        if (!log.told (name, value))
            return testing::AssertionFailure()
                   << name << " was told " << (log.lastValue (name).has_value() ? *log.lastValue (name) : -1.0f)
                   << ", not " << value;

    return testing::AssertionSuccess();
}

class LoadGestures : public testing::TestWithParam<ModuleFormat>
{
protected:
    std::unique_ptr<HostedEditor> openSettled() { return openAtNaturalSize (GetParam()); }

    // One wheel notch on the CLOCK box moves the clock one step from the given
    // value, whichever way the wheel turns.
    static testing::AssertionResult wheelMovesClockOneStepFrom (HostedEditor& editor, int expandedSection, int from)
    {
        if (!editor.wheelUpAt (clockBox (expandedSection)))
            return testing::AssertionFailure() << "xdotool";

        double clock = from;
        const bool moved = HostedEditor::waitUntil (
            [&]
            {
                clock = editor.parameterInState ("A_a");
                return clock != from;
            });

        if (!moved)
            return testing::AssertionFailure() << "the clock stays at " << clock;

        if (std::abs (clock - from) != 1.0)
            return testing::AssertionFailure() << "the clock went from " << from << " to " << clock;

        return testing::AssertionSuccess();
    }
};
} // namespace

TEST_P (LoadGestures, APresetLoadedWithTheArrowReachesTheHostAndTheControls)
{
    const auto presets = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
                             .getChildFile ("Quendril/Quendril Presets/Load test");
    presets.deleteRecursively();
    presets.createDirectory();
    ASSERT_TRUE (awayFromTheDefaults().named ("Away").toXml()->writeTo (presets.getChildFile ("Away.qdx")));

    auto editor = openSettled();
    const HostParameterLog log (editor->plugin());

    ASSERT_TRUE (editor->clickAt (nextPresetButton));
    EXPECT_TRUE (HostedEditor::waitUntil ([&] { return hostWasToldTheLoadedValues (log); }))
        << hostWasToldTheLoadedValues (log).message();
    EXPECT_EQ (log.gestures(), 0) << "a load is no gesture of the user's";
    EXPECT_EQ (editor->parameterInState ("A_a"), 3.0);

    EXPECT_TRUE (wheelMovesClockOneStepFrom (*editor, 0, 3)) << "CLOCK shows the preset's clock";
    presets.getParentDirectory().deleteRecursively();
}

TEST_P (LoadGestures, AStateTheHostSetsWhileTheEditorIsOpenShowsInTheControls)
{
    auto editor = openSettled();
    const HostParameterLog log (editor->plugin());

    // HOLD expanded: the window's new size tells that the editor has taken the
    // state in.
    editor->loadState (awayFromTheDefaults().set ("A_h", 2));
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return editor->windowSize() == juce::Point<int> (1142, 1133); }));
    EXPECT_EQ (editor->parameterInState ("A_a"), 3.0);
    EXPECT_EQ (log.gestures(), 0);

    EXPECT_TRUE (wheelMovesClockOneStepFrom (*editor, 2, 3)) << "CLOCK shows the value the host set";
}

INSTANTIATE_TEST_SUITE_P (BuiltModules, LoadGestures, testing::ValuesIn (builtModules()), formatName);
