// Loads as the host and the editor of each module see them, with real pointer
// events: a preset the user loads with the top bar's arrow tells the host's
// parameter objects the loaded values, without a change gesture, and the
// editor's controls show them; a state the host sets while the editor is open
// shows in the controls too. A control shows its value when one wheel notch
// on it moves the parameter one step from the loaded value, not from the value
// before the load. MIDI handled just before the host sets a state, with the
// editor open, leaves nothing of itself in the state set, in what plays or in
// the pattern slot the editor shows.
#include "HostedEditor.h"
#include "MidiBeforeLoad.h"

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

namespace
{
const juce::Colour slotOn (0xff737fbc);

// A point of each pattern slot, clear of its caption: in the grid (patterns 1
// to 6 on top, 7 to 12 below) or on the keyboard shown while patterns are
// selected by MIDI.
Point slotPoint (int slot, bool keyboard)
{
    const float panelX = 8.0f + 754.0f;
    const float panelY = static_cast<float> (ExpectedLayout::bottomPanelTop (0));

    if (!keyboard)
        return { panelX + 27.0f + 53.0f * static_cast<float> (slot % 6) + 6.0f,
                 panelY + 29.0f + 33.0f * static_cast<float> (slot / 6) + 6.0f };

    constexpr std::array<int, 12> whiteKeyBelow { 0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6 };
    const bool black = slot == 1 || slot == 3 || slot == 6 || slot == 8 || slot == 10;
    const float x = panelX + 42.0f + 42.0f * static_cast<float> (whiteKeyBelow[static_cast<size_t> (slot)])
                    + (black ? 22.0f : 0.0f) + 17.0f;
    return { x, panelY + 28.0f + (black ? 0.0f : 34.0f) + 29.0f };
}

// The slots the editor shows lit.
std::vector<int> litSlots (const juce::Image& picture, float scale, bool keyboard)
{
    std::vector<int> lit;

    for (int slot = 0; slot < 12; ++slot)
    {
        const auto pixel = pixelAt (picture, scale, slotPoint (slot, keyboard));

        if (std::abs (pixel.getRed() - slotOn.getRed()) + std::abs (pixel.getGreen() - slotOn.getGreen())
                + std::abs (pixel.getBlue() - slotOn.getBlue())
            < 24)
            lit.push_back (slot);
    }

    return lit;
}

// What an instance with its editor open ends with, once the note after the
// load shows in its state and the editor has taken the loaded tree in (its
// rebinding gives the tree the step-lock switch "A_x", which the document
// leaves out): the state, the slots the editor shows lit, once they are the
// pattern the state names, and the notes of one bar.
struct Outcome
{
    juce::MemoryBlock state;
    std::vector<int> litSlots;
    std::vector<int> notes;
};

Outcome settle (HostedEditor& editor, const MidiBeforeLoad::Case& scenario)
{
    Outcome outcome;
    EXPECT_TRUE (HostedEditor::waitUntil (
        [&]
        { return MidiBeforeLoad::showsNoteAfter (editor.plugin(), scenario) && editor.treeProperty ("A_x") == "0"; }))
        << scenario.keyOfNoteAfter << " " << editor.treeProperty (scenario.keyOfNoteAfter);
    outcome.state = PluginStateChunk::read (editor.plugin());

    const std::vector<int> named { editor.treeProperty ("Y_a").getIntValue() };
    const bool keyboard = editor.treeProperty ("Y_b").getIntValue() == 1;
    EXPECT_TRUE (HostedEditor::waitUntil (
        [&]
        {
            const auto picture = editor.capture();
            outcome.litSlots = picture.has_value() ? litSlots (*picture, editor.scale(), keyboard) : std::vector<int>();
            return outcome.litSlots == named;
        }))
        << outcome.litSlots.size() << " slots lit";

    outcome.notes = MidiBeforeLoad::notesOfOneBar (editor.host());
    return outcome;
}

class MidiBeforeLoadWithEditor : public testing::TestWithParam<ModuleFormat>
{
};
} // namespace

// With the editor open the host runs the module's messages on its own thread:
// the notes are handled, the state is set, and only then does the message
// loop run. A fresh instance, its editor open too, given the same document is
// what the instance must end as.
TEST_P (MidiBeforeLoadWithEditor, LeavesNothingBehindInTheStatePlayOrSlotShown)
{
    for (const auto& scenario : MidiBeforeLoad::cases())
    {
        SCOPED_TRACE (scenario.name);
        Outcome fresh;

        {
            HostedEditor freshEditor (GetParam());
            ASSERT_TRUE (freshEditor.isOpen());
            ASSERT_TRUE (HostedEditor::movePointerAway());
            ASSERT_TRUE (MidiBeforeLoad::loadAsAFreshInstance (freshEditor.host(), scenario));
            fresh = settle (freshEditor, scenario);
        }

        HostedEditor editor (GetParam());
        ASSERT_TRUE (editor.isOpen());
        ASSERT_TRUE (HostedEditor::movePointerAway());
        ASSERT_TRUE (MidiBeforeLoad::handleNotesThenLoad (editor.host(), scenario));
        const auto outcome = settle (editor, scenario);

        EXPECT_EQ (outcome.state, fresh.state)
            << "transposition " << editor.treeProperty ("A_i") << ", pattern " << editor.treeProperty ("Y_a");
        EXPECT_EQ (outcome.litSlots, fresh.litSlots);
        EXPECT_EQ (outcome.notes, fresh.notes);
    }
}

INSTANTIATE_TEST_SUITE_P (BuiltModules, MidiBeforeLoadWithEditor, testing::ValuesIn (builtModules()), formatName);
