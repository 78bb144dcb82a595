// Loads as the open editor and the host see them: a preset the user loads
// from the preset menu, and New preset with its default preset, tell the host
// the changed parameters (no change gesture) and the controls show them; and
// every main-tree property the engine reads, left out of a loaded document
// after one that set it, reads as its default in the engine and the editor, on
// every load path.
#include "EditorHarness.h"
#include "ScaleType1Panel.h"
#include "UserFileSandbox.h"

#include <map>
#include <thread>

namespace
{
// What a host's plug-in wrapper hears of the processor's parameters.
class WrapperLog : public juce::AudioProcessorListener
{
public:
    // Only the last value told for each index is kept, so the map's keys are exactly the
    // parameters the host heard and each holds its final value.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        values[index] = value;
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override { }
    // Begin and end both add to one total; the tests require that total to stay at zero, so a load
    // must change values without any gesture.
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++gestures; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { ++gestures; }

    std::map<int, float> values;
    int gestures = 0;
};

// Clock 3, swing 0.5, octave 4, "Midi Trig", lane A muted.
std::unique_ptr<juce::XmlElement> awayFromTheDefaults (PluginProcessor& processor)
{
    // Starting from the processor's own preset document leaves every other entry as it is; only
    // the five ids in the table below are overwritten inside "mainparams".
    auto state = processor.createPresetXml();
    auto* parameters = state->getChildByName ("mainparams");

    for (auto* parameter : parameters->getChildIterator())
    {
        static const std::map<juce::String, double> values {
            { "A_a", 3.0 }, { "A_b", 0.5 }, { "A_c", 4.0 }, { "A_d", 2.0 }, { "A_l", 1.0 }
        };

        // An id not in the table is left untouched; A_d's 2.0 is what controlsShowTheLoad expects
        // as the advance-mode box's selected item index.
        if (const auto found = values.find (parameter->getStringAttribute ("id")); found != values.end())
            parameter->setAttribute ("value", found->second);
    }

    return state;
}

class StateLoadEditorTest : public ::testing::Test
{
protected:
    // The folder is emptied before the editor opens, so each test sees only the preset files it
    // writes. The listener is added after openAndSettle, so values told while the editor opens
    // never enter the log.
    StateLoadEditorTest()
    {
        presetFolder.deleteRecursively();
        presetFolder.createDirectory();
        processor().presetLocation = presetFolder.getFullPathName();
        harness.openAndSettle();
        processor().addListener (&wrapper);
    }

    // wrapper is declared after harness and so is destroyed before it; removing it here keeps the
    // processor from holding a pointer to a destroyed listener.
    ~StateLoadEditorTest() override { processor().removeListener (&wrapper); }

    PluginProcessor& processor() { return harness.processor(); }
    SeqCtrlPanel& sequencerControls() { return harness.mainPanel().getBottomPanel().getSeqCtrlPanel(); }

    // The host heard the values of the document above, and no gesture.
    testing::AssertionResult hostHeardTheLoad()
    {
        // These are the normalised values the host hears, not the document's: clock 3 arrives as
        // 3/13, swing 0.5 as 0.75 and octave 4 as 1.0, each allowed a difference of 1e-5.
        const std::map<int, float> expected { { ParameterIndex::clockDivision, 3.0f / 13.0f },
                                              { ParameterIndex::swing, 0.75f },
                                              { ParameterIndex::octave, 1.0f },
                                              { ParameterIndex::advanceMode, 1.0f },
                                              { ParameterIndex::firstMute, 1.0f } };

        for (const auto& [index, value] : expected)
            if (wrapper.values.count (index) == 0 || std::abs (wrapper.values[index] - value) > 1.0e-5f)
                return testing::AssertionFailure() << "parameter " << index << " was not told " << value;

        if (wrapper.gestures != 0)
            return testing::AssertionFailure() << wrapper.gestures << " gesture calls";

        return testing::AssertionSuccess();
    }

    // The controls follow the processor later, so this pumps messages until all five show the
    // document at once, lane 0 of section 0 included.
    bool controlsShowTheLoad()
    {
        return pumpUntil (
            [this]
            {
                auto& controls = sequencerControls();
                return controls.getClockBox().getValue() == 3.0 && controls.getSwingBox().getValue() == 0.5
                       && controls.getOctaveBox().getValue() == 4.0
                       && controls.getAdvanceModeBox().getSelectedItemIndex() == 2
                       && harness.mainPanel().section (0).isLaneShownMuted (0);
            });
    }

    // The same sandbox folder name is used by the default-preset path of the StateLoadDefaults
    // test, which has no fixture of its own.
    const juce::File presetFolder = UserFileSandbox::documents().getChildFile ("Presets under test");
    EditorHarness harness;
    WrapperLog wrapper;
};

// A main-tree property the engine reads: a value away from its default, its
// default, and how the engine and the editor read it.
struct EngineKey
{
    const char* key;
    double away;
    // Engine and editor readings are compared with == as doubles, so each reader converts its
    // value to double.
    double byDefault;
    std::function<double (PluginProcessor&)> engine; // none: the engine does not read it
    std::function<double (EditorHarness&)> editor;
};

ScaleType1Panel& scalePanel (EditorHarness& harness)
{
    return harness.mainPanel().getBottomPanel().getScalePanel().getScaleType1Panel();
}

// Z_d's engine reader adds one to scaleIndex so it can be compared with the root-key box's
// selected id: away 5 means a scaleIndex of 4, default 1 an index of 0. Z_b has no engine reader,
// so only the editor and the main tree are checked for it.
std::vector<EngineKey> engineKeys()
{
    return {
        { "A_i", 20.0, 12.0, [] (PluginProcessor& p) { return double (p.globalData.transpose); },
          [] (EditorHarness& h)
          { return h.mainPanel().getBottomPanel().getSeqCtrlPanel().getTransposeBox().getValue(); } },
        { "A_j", 0.0, 1.0, [] (PluginProcessor& p) { return double (p.globalData.transposeBeforeScale); },
          [] (EditorHarness& h)
          { return double (h.mainPanel().getBottomPanel().getSeqCtrlPanel().isScaleQuantizeOn()); } },
        { "A_k", 1.0, 0.0, [] (PluginProcessor& p) { return double (p.globalData.transposeMode); },
          [] (EditorHarness& h)
          { return double (h.mainPanel().getBottomPanel().getSeqCtrlPanel().readTransposeMode()); } },
        { "Y_b", 1.0, 0.0, [] (PluginProcessor& p) { return double (p.globalData.midiPatternSelectEnabled); },
          [] (EditorHarness& h) {
              return double (h.mainPanel().getBottomPanel().getPatternPanel().getMidiSelectButton().getToggleState());
          } },
        { "Z_d", 5.0, 1.0, [] (PluginProcessor& p) { return double (p.globalData.scaleData.scaleIndex + 1); },
          [] (EditorHarness& h) { return double (scalePanel (h).getRootKeyBox().getSelectedId()); } },
        { "Z_e", 1.0, 0.0, [] (PluginProcessor& p) { return double (p.globalData.scaleData.scaleMode); },
          [] (EditorHarness& h) { return double (scalePanel (h).getRootShiftButton().getToggleState()); } },
        { "Z_b", 2.0, 1.0, nullptr,
          [] (EditorHarness& h) { return double (scalePanel (h).getScaleOrderBox().getSelectedId()); } },
    };
}

// The ways a document reaches the processor.
struct LoadPath
{
    const char* name;
    std::function<void (PluginProcessor&, PluginEditor&, const juce::XmlElement&)> load;
};
} // namespace

// With Away.qdx the only file in the emptied folder, menu item 1 is expected to load it, as the
// currentPresetPath check confirms.
TEST_F (StateLoadEditorTest, APresetFromTheMenuTellsTheHostAndTheControlsShowIt)
{
    ASSERT_TRUE (awayFromTheDefaults (processor())->writeTo (presetFolder.getChildFile ("Away.qdx")));

    harness.editor().menuHandler (1);

    EXPECT_EQ (processor().currentPresetPath, presetFolder.getChildFile ("Away.qdx").getFullPathName());
    EXPECT_TRUE (hostHeardTheLoad());
    EXPECT_TRUE (controlsShowTheLoad());
}

TEST_F (StateLoadEditorTest, NewPresetTellsTheHostTheDefaultPresetAndTheControlsShowIt)
{
    // The away document is written as the default preset, so New preset must produce the same
    // values the host and controls are checked for.
    ASSERT_TRUE (awayFromTheDefaults (processor())->writeTo (presetFolder.getChildFile ("Default.qdxtemp")));

    harness.editor().menuHandler (PresetLibrary::newPresetId);

    EXPECT_TRUE (hostHeardTheLoad());
    EXPECT_TRUE (controlsShowTheLoad());
}

// The host knows the state it set, but for the lane switches: a change of
// its own that the state stored over must not stay in the host.
TEST_F (StateLoadEditorTest, AStateTheHostSetsIsNotAnnouncedBackButTheSwitchesAndTheControlsShowIt)
{
    // The document reaches setStateInformation as the binary chunk a host would hand over.
    juce::MemoryBlock chunk;
    juce::AudioProcessor::copyXmlToBinary (*awayFromTheDefaults (processor()), chunk);

    processor().setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));

    // EXPECT_EQ compares the whole map, so the host must hear every lane switch, the first as 1
    // and the rest as 0, and no other parameter.
    std::map<int, float> switches;

    for (int index = ParameterIndex::firstMute; index < ParameterIndex::firstMute + ParameterIndex::numLaneSwitches;
         ++index)
        switches[index] = index == ParameterIndex::firstMute ? 1.0f : 0.0f;

    EXPECT_EQ (wrapper.values, switches);
    EXPECT_EQ (wrapper.gestures, 0);
    EXPECT_TRUE (controlsShowTheLoad());
}

TEST (StateLoadDefaults, AKeyLeftOutReadsAsItsDefaultInTheEngineAndTheEditorOnEveryPath)
{
    // Every path gets the same document; the threaded one joins before returning, so the load has
    // finished but the editor may follow later, which the pumpUntil calls wait for.
    const std::vector<LoadPath> paths {
        { "host state",
          [] (PluginProcessor& processor, PluginEditor&, const juce::XmlElement& state)
          {
              juce::MemoryBlock chunk;
              juce::AudioProcessor::copyXmlToBinary (state, chunk);
              processor.setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
          } },
        { "host state from a thread of the host's",
          [] (PluginProcessor& processor, PluginEditor&, const juce::XmlElement& state)
          {
              juce::MemoryBlock chunk;
              juce::AudioProcessor::copyXmlToBinary (state, chunk);
              std::thread host (
                  [&] { processor.setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize())); });
              host.join();
          } },
        { "preset from the editor",
          [] (PluginProcessor&, PluginEditor& editor, const juce::XmlElement& state)
          {
              const auto file = UserFileSandbox::documents().getChildFile ("Presets under test/Loaded.qdx");
              file.getParentDirectory().createDirectory();
              // ASSERT_TRUE inside this void lambda returns only from the lambda, not from the
              // test.
              ASSERT_TRUE (state.writeTo (file));
              editor.getPresetLibrary().load (file);
          } },
        { "default preset",
          [] (PluginProcessor& processor, PluginEditor&, const juce::XmlElement& state)
          {
              const auto folder = UserFileSandbox::documents().getChildFile ("Presets under test");
              folder.createDirectory();
              // presetLocation is pointed at the sandbox folder before writing, so the
              // Default.qdxtemp written next is the one loadDefaultPreset reads.
              processor.presetLocation = folder.getFullPathName();
              ASSERT_TRUE (state.writeTo (folder.getChildFile ("Default.qdxtemp")));
              processor.loadDefaultPreset();
          } },
    };

    for (const auto& path : paths)
    {
        // Each path and key pair gets a fresh harness and editor, so nothing an earlier pair
        // loaded carries over; SCOPED_TRACE names the pair in any failure.
        for (const auto& key : engineKeys())
        {
            SCOPED_TRACE (juce::String (path.name) + ", " + key.key);
            EditorHarness harness;
            auto& processor = harness.processor();
            auto& editor = harness.openAndSettle();

            // The first load must show the away value before the key is removed, or returning to
            // the default would prove nothing: A_i goes to 20, then with A_i left out the
            // transpose box must read 12.
            auto setting = processor.createPresetXml();
            setting->getChildByName ("maintree")->setAttribute (key.key, key.away);
            path.load (processor, editor, *setting);
            ASSERT_TRUE (pumpUntil ([&] { return key.editor (harness) == key.away; }))
                << "the first document's value shows: " << key.editor (harness);

            // Taken after the first load, this document keeps every other property as loaded and
            // lacks only this key.
            auto leavingOut = processor.createPresetXml();
            leavingOut->getChildByName ("maintree")->removeAttribute (key.key);
            path.load (processor, editor, *leavingOut);

            EXPECT_TRUE (pumpUntil ([&] { return key.editor (harness) == key.byDefault; }))
                << "the editor shows " << key.editor (harness);

            if (key.engine != nullptr)
                EXPECT_EQ (key.engine (processor), key.byDefault);

            // Using byDefault as getProperty's fallback lets the check pass whether the main tree
            // dropped the property or holds the default.
            EXPECT_EQ (static_cast<double> (processor.mainTree.getProperty (key.key, key.byDefault)), key.byDefault)
                << "the main tree holds the default or nothing";
        }
    }

    // The shared folder is removed once, after every path and key.
    UserFileSandbox::documents().getChildFile ("Presets under test").deleteRecursively();
}
