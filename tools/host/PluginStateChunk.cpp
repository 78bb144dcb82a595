/*
 * Moves the plug-in's own state chunk into and out of a hosted instance. For VST2, the format's
 * chunk calls carry the chunk directly. For VST3, the framework's state is an XML document whose
 * IComponent child holds the component state in base64. read decodes that child and searches it
 * for the chunk's marker; write builds the same XML around the chunk. fromXml and toXml convert
 * between XML and the framework's binary XML form.
 */
#include "PluginStateChunk.h"

namespace PluginStateChunk
{
namespace
{
bool isVst3 (juce::AudioPluginInstance& plugin)
{
    return plugin.getPluginDescription().pluginFormatName == "VST3";
}

// The VST3 component state may carry a header before the chunk and the
// framework's private data after it; the chunk starts with its magic number.
juce::MemoryBlock chunkInside (const juce::MemoryBlock& componentState)
{
    const auto* bytes = static_cast<const char*> (componentState.getData());
    const auto size = componentState.getSize();

    // The scan moves one byte at a time. Bytes before the marker are dropped, and the returned
    // block runs to the end of the state, so any data after the chunk stays in it.
    for (size_t offset = 0; offset + 4 <= size; ++offset)
        if (std::memcmp (bytes + offset, "VC2!", 4) == 0)
            return juce::MemoryBlock (bytes + offset, size - offset);

    return {};
}
} // namespace

juce::MemoryBlock read (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock result;

    if (!isVst3 (plugin))
    {
        // The false is the preset flag, so this asks for the whole chunk rather than a single
        // preset.
        juce::VSTPluginFormat::getChunkData (&plugin, result, false);
        return result;
    }

    plugin.getStateInformation (result);

    if (const auto hostState =
            juce::AudioProcessor::getXmlFromBinary (result.getData(), static_cast<int> (result.getSize())))
    {
        if (const auto* component = hostState->getChildByName ("IComponent"))
        {
            juce::MemoryBlock componentState;

            if (componentState.fromBase64Encoding (component->getAllSubText()))
                return chunkInside (componentState);
        }
    }

    // An unparsable host state, a missing IComponent child or bad base64 each end here with an
    // empty block.
    return {};
}

bool write (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& chunk)
{
    if (!isVst3 (plugin))
        return juce::VSTPluginFormat::setChunkData (&plugin, chunk.getData(), static_cast<int> (chunk.getSize()),
                                                    false);

    juce::XmlElement hostState ("VST3PluginState");
    hostState.createNewChildElement ("IComponent")->addTextElement (chunk.toBase64Encoding());

    juce::MemoryBlock wrapped;
    juce::AudioProcessor::copyXmlToBinary (hostState, wrapped);
    plugin.setStateInformation (wrapped.getData(), static_cast<int> (wrapped.getSize()));
    return true;
}

juce::MemoryBlock fromXml (const juce::XmlElement& state)
{
    juce::MemoryBlock chunk;
    juce::AudioProcessor::copyXmlToBinary (state, chunk);
    return chunk;
}

std::unique_ptr<juce::XmlElement> toXml (const juce::MemoryBlock& chunk)
{
    return juce::AudioProcessor::getXmlFromBinary (chunk.getData(), static_cast<int> (chunk.getSize()));
}
} // namespace PluginStateChunk
