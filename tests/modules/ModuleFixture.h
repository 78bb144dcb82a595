#pragma once

#include "HostSession.h"
#include "PluginLoader.h"
#include "PluginStateChunk.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Which built module a test loads.
struct ModuleFormat
{
    std::string name;
    std::string path;
};

// The same messages at the same samples; otherwise says where they part.
inline testing::AssertionResult sameEvents (const std::vector<TimedMidiEvent>& a, const std::vector<TimedMidiEvent>& b)
{
    for (size_t i = 0; i < std::min (a.size(), b.size()); ++i)
        if (a[i].sample != b[i].sample || a[i].message.getDescription() != b[i].message.getDescription())
            return testing::AssertionFailure() << "event " << i << " differs: " << describeTimedEvent (a[i], 48000.0)
                                               << " / " << describeTimedEvent (b[i], 48000.0);

    if (a.size() != b.size())
        return testing::AssertionFailure() << a.size() << " events against " << b.size();

    return testing::AssertionSuccess();
}

inline std::vector<ModuleFormat> builtModules()
{
    return { { "VST3", QUENDRIL_VST3_MODULE }, { "VST2", QUENDRIL_VST2_MODULE } };
}

inline std::vector<ModuleFormat> builtVst3Module()
{
    return { builtModules().front() };
}

inline std::string formatName (const testing::TestParamInfo<ModuleFormat>& info)
{
    return info.param.name;
}

inline void PrintTo (const ModuleFormat& format, std::ostream* out)
{
    *out << format.name;
}

// A state document for the modules, built from main-tree properties (the live
// rows of the current pattern among them) and the rows of pattern snapshots.
class StateDocument
{
public:
    StateDocument& named (const juce::String& presetName)
    {
        name = presetName;
        return *this;
    }

    StateDocument& set (const juce::String& key, double value)
    {
        mainTree[key] = value;
        return *this;
    }

    StateDocument& setInPattern (int pattern, const juce::String& key, double value)
    {
        snapshots[pattern][key] = value;
        return *this;
    }

    // All sixteen gates of a lane on and every pitch of it at one value.
    StateDocument& laneWithAllGates (int pattern, char lane, double pitch)
    {
        for (int step = 0; step < 16; ++step)
        {
            const auto number = juce::String (step + 10);
            setInPattern (pattern, juce::String ("B_") + lane + "_i" + number, 1.0);
            setInPattern (pattern, juce::String ("C_") + lane + "_i" + number, pitch);
        }

        return *this;
    }

    StateDocument& scaleKeys (const std::map<juce::String, int>& keys)
    {
        scale = keys;
        return *this;
    }

    // A parameter's plain value; with any parameter given, the document holds
    // the parameters too (those not given load their defaults).
    StateDocument& parameter (const juce::String& id, double value)
    {
        parameters[id] = value;
        return *this;
    }

    std::unique_ptr<juce::XmlElement> toXml() const
    {
        auto root = std::make_unique<juce::XmlElement> ("QUENDRIL");
        root->setAttribute ("pluginVersion", "1.0");
        root->setAttribute ("pname", name);

        if (!parameters.empty())
        {
            auto* parameterState = root->createNewChildElement ("mainparams");

            for (const auto& [id, value] : parameters)
            {
                auto* parameterElement = parameterState->createNewChildElement ("PARAM");
                parameterElement->setAttribute ("id", id);
                parameterElement->setAttribute ("value", value);
            }
        }

        auto* tree = root->createNewChildElement ("maintree");

        for (const auto& [key, value] : mainTree)
            tree->setAttribute (key, value);

        auto* snapmain = tree->createNewChildElement ("snapmain");

        for (int pattern = 0; pattern < 12; ++pattern)
        {
            auto* snapshot = snapmain->createNewChildElement ("snap" + juce::String (pattern + 1));

            if (const auto found = snapshots.find (pattern); found != snapshots.end())
                for (const auto& [key, value] : found->second)
                    snapshot->setAttribute (key, value);
        }

        auto* scaleTree = tree->createNewChildElement ("scaletree");

        for (const auto& [key, value] : scale)
            scaleTree->setAttribute (key, value);

        return root;
    }

private:
    std::map<juce::String, double> mainTree;
    std::map<int, std::map<juce::String, double>> snapshots;
    std::map<juce::String, int> scale;
    std::map<juce::String, double> parameters;
    juce::String name { "Test" };
};

// A property of the main tree as the instance's state chunk holds it.
inline juce::String mainTreeProperty (juce::AudioPluginInstance& plugin, const char* key)
{
    const auto state = PluginStateChunk::toXml (PluginStateChunk::read (plugin));

    if (state == nullptr)
        return "(no state)";

    if (const auto* tree = state->getChildByName ("maintree"))
        return tree->getStringAttribute (key, "(missing)");

    return "(no main tree)";
}

// One instance of a built module, hosted at 48 kHz with a playing transport.
class ModuleTest : public testing::TestWithParam<ModuleFormat>
{
protected:
    static constexpr double sampleRate = 48000.0;
    static constexpr int maximumBlockSize = 4096;
    static constexpr int samplesPerStep = 6000; // sixteenth notes at 120 BPM

    void SetUp() override
    {
        juce::String error;
        auto instance = loader.load (juce::File (GetParam().path), sampleRate, maximumBlockSize, error);
        ASSERT_NE (instance, nullptr) << error;
        session = std::make_unique<HostSession> (std::move (instance), sampleRate, maximumBlockSize);
    }

    void TearDown() override { session.reset(); }

    bool isVst3() const { return GetParam().name == builtVst3Module().front().name; }
    juce::AudioPluginInstance& plugin() { return session->plugin(); }

    // The plug-in's own parameters, without the VST3 wrapper's bypass switch.
    std::vector<juce::HostedAudioProcessorParameter*> ownParameters()
    {
        std::vector<juce::HostedAudioProcessorParameter*> result;

        for (auto* parameter : plugin().getParameters())
            if (parameter != plugin().getBypassParameter())
                result.push_back (dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter));

        return result;
    }

    // The text the plug-in shows for a normalised value. A VST2 host can only
    // read the current value's text, so the value is set, read and restored.
    juce::String textAt (juce::AudioProcessorParameter& parameter, float normalised)
    {
        if (isVst3())
            return parameter.getText (normalised, 100);

        const float previous = parameter.getValue();
        parameter.setValue (normalised);
        const auto text = parameter.getCurrentValueAsText();
        parameter.setValue (previous);
        return text;
    }

    void setParameter (int index, float normalised)
    {
        ownParameters().at (static_cast<size_t> (index))->setValue (normalised);
    }

    // Gives the instance a state; the next block plays it.
    void loadState (const StateDocument& state)
    {
        ASSERT_TRUE (PluginStateChunk::write (plugin(), PluginStateChunk::fromXml (*state.toXml())));
    }

    // Runs the host's message loop until the condition holds (20 s at most).
    static bool waitUntil (const std::function<bool()>& condition)
    {
        const auto deadline = juce::Time::getMillisecondCounter() + 20000;

        while (!condition() && juce::Time::getMillisecondCounter() < deadline)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

        return condition();
    }

    std::vector<TimedMidiEvent> play (juce::int64 numSamples, const std::vector<int>& blockSizes,
                                      const std::vector<TimedMidiEvent>& input = {})
    {
        return session->render (numSamples, blockSizes, input);
    }

    PluginLoader loader;
    std::unique_ptr<HostSession> session;
};

inline std::vector<TimedMidiEvent> noteOns (const std::vector<TimedMidiEvent>& events)
{
    std::vector<TimedMidiEvent> result;

    for (const auto& event : events)
        if (event.message.isNoteOn())
            result.push_back (event);

    return result;
}

inline TimedMidiEvent noteOnAt (juce::int64 sample, int note, int channel = 1)
{
    return { sample, juce::MidiMessage::noteOn (channel, note, static_cast<juce::uint8> (100)) };
}

inline TimedMidiEvent noteOffAt (juce::int64 sample, int note, int channel = 1)
{
    return { sample, juce::MidiMessage::noteOff (channel, note) };
}
