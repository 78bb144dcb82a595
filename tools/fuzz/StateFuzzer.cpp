// libFuzzer target: every input is given to the processor as a state chunk and,
// wrapped in the framework's chunk format, as state text; whatever loads must
// write a state that is its document as the framework writes it and that loads
// again to the same bytes. Build and run it with scripts/fuzz.sh state.
#include "PluginProcessor.h"
#include "StateDocumentReader.h"

#include <cstdlib>

namespace
{
juce::MemoryBlock chunkWithText (const uint8_t* data, size_t size)
{
    juce::MemoryBlock chunk;
    juce::MemoryOutputStream out (chunk, false);
    out.write ("VC2!", 4);
    out.writeInt (static_cast<int> (size));
    out.write (data, size);
    out.writeByte (0);
    out.flush();
    return chunk;
}

juce::MemoryBlock stateOf (PluginProcessor& processor)
{
    juce::MemoryBlock chunk;
    processor.getStateInformation (chunk);
    return chunk;
}

struct FuzzedPlugIn
{
    FuzzedPlugIn()
    {
        processor.prepareToPlay (48000.0, 256);
        midi.ensureSize (4096);
    }

    void play()
    {
        juce::AudioBuffer<float> audio (2, 256);
        midi.clear();
        processor.processBlock (audio, midi);
    }

    juce::ScopedJuceInitialiser_GUI framework;
    PluginProcessor processor;
    juce::MidiBuffer midi;
};
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // The plug-in reads the settings file and looks for a default preset in
    // the home folder: a private one keeps the user's files out of the run.
    char folder[] = "/tmp/quendril-fuzz-home-XXXXXX";

    if (mkdtemp (folder) != nullptr)
        setenv ("HOME", folder, 1);

    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // Kept until the process ends: shutting the framework down from the exit
    // handlers, after libFuzzer's own, frees its timer thread twice.
    static auto& plugIn = *new FuzzedPlugIn();
    auto& processor = plugIn.processor;

    StateDocumentReader::fromText (data, size);
    processor.setStateInformation (data, static_cast<int> (size));

    const auto wrapped = chunkWithText (data, size);
    processor.setStateInformation (wrapped.getData(), static_cast<int> (wrapped.getSize()));
    plugIn.play();

    const auto written = stateOf (processor);

    // The chunk written in one pass is the element the state is as XML.
    juce::XmlElement state (processor.productTag);
    processor.writeStateXml (state);
    juce::MemoryBlock asXml;
    juce::AudioProcessor::copyXmlToBinary (state, asXml);

    if (asXml != written)
        std::abort();

    processor.setStateInformation (written.getData(), static_cast<int> (written.getSize()));

    if (stateOf (processor) != written)
        std::abort();

    return 0;
}
