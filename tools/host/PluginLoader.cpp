/*
 * Turns a file path into a running plug-in instance. The path is first mapped to the module a host
 * would scan. Each format that thinks the module might be its type then adds the plug-in types it
 * finds, and the first description found is instantiated. On failure the result is null and the
 * reason is written into the error string.
 */
#include "PluginLoader.h"

PluginLoader::PluginLoader()
{
    formats.addFormat (new juce::VST3PluginFormat());
    formats.addFormat (new juce::VSTPluginFormat());
}

juce::File PluginLoader::moduleFileFor (const juce::File& file)
{
    // QUENDRIL.vst3/Contents/x86_64-linux/QUENDRIL.so -> QUENDRIL.vst3
    const auto bundle = file.getParentDirectory().getParentDirectory().getParentDirectory();

    if (file.hasFileExtension ("so") && bundle.hasFileExtension ("vst3"))
        return bundle;

    return file;
}

std::unique_ptr<juce::AudioPluginInstance> PluginLoader::load (const juce::File& file, double sampleRate, int blockSize,
                                                               juce::String& error)
{
    const auto module = moduleFileFor (file);

    if (!module.exists())
    {
        error = "no such file: " + module.getFullPathName();
        return nullptr;
    }

    juce::OwnedArray<juce::PluginDescription> descriptions;

    for (auto* format : formats.getFormats())
        if (format->fileMightContainThisPluginType (module.getFullPathName()))
            format->findAllTypesForFile (descriptions, module.getFullPathName());

    if (descriptions.isEmpty())
    {
        error = "no plug-in found in " + module.getFullPathName();
        return nullptr;
    }

    return formats.createPluginInstance (*descriptions.getFirst(), sampleRate, blockSize, error);
}
