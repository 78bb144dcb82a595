#include "HostedEditor.h"

// A host that loads a project sets each plug-in's state from its own thread
// and reopens the plug-in windows straight after: the view is made while the
// load may still be waiting for the plug-in's message thread. The editor
// binds to the main tree as it is made, and the load must stand all the same:
// in the host's parameters, in the state the plug-in saves, in what the editor
// shows and in what it plays.
namespace
{
constexpr int samplesPerStep = 6000; // sixteenth notes at 120 BPM
constexpr int holdExpanded = 2;

// A project that plays lane A in every step of one pattern, with a global
// octave and lane D's mute that are not the defaults, and a layout of the
// editor's own.
struct Project
{
    ModuleFormat module;
    int pattern;

    StateDocument document() const
    {
        StateDocument state;
        state.named ("Kept").set ("Y_a", pattern).set ("A_h", holdExpanded).set ("A_g", 1.0);
        state.laneWithAllGates (pattern, 'A', 0.625);
        state.parameter ("A_c", 3.0).parameter ("A_o", 1.0);
        return state;
    }
};

void PrintTo (const Project& project, std::ostream* out)
{
    *out << project.module.name << " in pattern " << project.pattern + 1;
}

std::string projectName (const testing::TestParamInfo<Project>& info)
{
    return info.param.module.name + "_Pattern" + std::to_string (info.param.pattern + 1);
}

// The pattern a fresh instance plays, whose rows the editor binds to, and
// another one.
std::vector<Project> projects (const std::vector<ModuleFormat>& modules)
{
    std::vector<Project> cases;

    for (const auto& module : modules)
        for (const int pattern : { 0, 2 })
            cases.push_back ({ module, pattern });

    return cases;
}

std::vector<TimedMidiEvent> playTwoBars (HostSession& session)
{
    session.transport().setPlaying (true);
    return session.render (32 * samplesPerStep, { HostedEditor::blockSize });
}

// What an instance that never had a view plays of the project.
std::vector<TimedMidiEvent> playedWithoutView (const Project& project)
{
    const auto& module = project.module;
    PluginLoader loader;
    juce::String error;
    auto instance = loader.load (juce::File (module.path), HostedEditor::sampleRate, HostedEditor::blockSize, error);
    EXPECT_NE (instance, nullptr) << error;

    if (instance == nullptr)
        return {};

    HostSession session (std::move (instance), HostedEditor::sampleRate, HostedEditor::blockSize);
    EXPECT_TRUE (PluginStateChunk::write (session.plugin(), PluginStateChunk::fromXml (*project.document().toXml())));
    return playTwoBars (session);
}

class StateBeforeView : public testing::TestWithParam<Project>
{
protected:
    static juce::AudioProcessorParameter* parameterNamed (juce::AudioPluginInstance& plugin, const juce::String& name)
    {
        for (auto* parameter : plugin.getParameters())
            if (parameter->getName (64) == name)
                return parameter;

        return nullptr;
    }

    // The host's parameters and the saved state hold the project, and the
    // instance plays what an instance without a view plays of it.
    static void expectProjectStands (HostSession& session, const Project& project)
    {
        auto& plugin = session.plugin();
        const auto* octave = parameterNamed (plugin, "Global Octave");
        const auto* muteD = parameterNamed (plugin, "Mute D");
        ASSERT_TRUE (octave != nullptr && muteD != nullptr);
        EXPECT_FLOAT_EQ (octave->getValue(), 0.75f);
        EXPECT_FLOAT_EQ (muteD->getValue(), 1.0f);

        const auto saved = PluginStateChunk::toXml (PluginStateChunk::read (plugin));
        ASSERT_NE (saved, nullptr);
        EXPECT_EQ (saved->getStringAttribute ("pname"), "Kept");
        const auto* tree = saved->getChildByName ("maintree");
        ASSERT_NE (tree, nullptr);
        EXPECT_EQ (tree->getIntAttribute ("Y_a"), project.pattern);
        EXPECT_EQ (tree->getIntAttribute ("A_h"), holdExpanded);
        EXPECT_EQ (tree->getIntAttribute ("A_g"), 1);
        EXPECT_EQ (tree->getIntAttribute ("B_A_i10"), 1) << "the shown pattern's rows";

        const auto expected = playedWithoutView (project);
        ASSERT_EQ (noteOns (expected).size(), 32u);
        EXPECT_TRUE (sameEvents (playTwoBars (session), expected));
    }
};

// A VST3 host's question whether there is an editor: the framework's hosting
// makes a view and lets it go (a VST2 host reads a flag).
class StateBeforeVst3View : public StateBeforeView
{
};
} // namespace

TEST_P (StateBeforeVst3View, AViewMadeAndDroppedAtOnceLeavesTheLoad)
{
    PluginLoader loader;
    juce::String error;
    auto instance =
        loader.load (juce::File (GetParam().module.path), HostedEditor::sampleRate, HostedEditor::blockSize, error);
    ASSERT_NE (instance, nullptr) << error;
    HostSession session (std::move (instance), HostedEditor::sampleRate, HostedEditor::blockSize);

    ASSERT_TRUE (
        PluginStateChunk::write (session.plugin(), PluginStateChunk::fromXml (*GetParam().document().toXml())));
    ASSERT_TRUE (session.plugin().hasEditor());

    expectProjectStands (session, GetParam());
}

// A window reopened with the project shows its layout and plays its pattern.
TEST_P (StateBeforeView, AnEditorOpenedAtOnceShowsAndPlaysTheLoad)
{
    const auto project = GetParam().document();
    HostedEditor editor (GetParam().module, 1.0f, {}, &project);
    ASSERT_TRUE (editor.isOpen());

    EXPECT_TRUE (HostedEditor::waitUntil (
        [&] { return editor.windowSize().y == ExpectedLayout::logicalHeight (holdExpanded, true); }))
        << "the window is " << editor.windowSize().y << " high";

    expectProjectStands (editor.host(), GetParam());
}

INSTANTIATE_TEST_SUITE_P (BuiltModules, StateBeforeView, testing::ValuesIn (projects (builtModules())), projectName);
INSTANTIATE_TEST_SUITE_P (BuiltModules, StateBeforeVst3View, testing::ValuesIn (projects (builtVst3Module())),
                          projectName);
