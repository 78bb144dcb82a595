// Loads a Quendril module from disk, optionally gives it a preset, plays it for
// a few bars with a scripted transport and MIDI input, and prints every MIDI
// message it sends with its sample time. On a display it can then show the
// module's editor, or write a picture of it.
#include "EditorWindow.h"
#include "HostOptions.h"
#include "HostSession.h"
#include "PluginLoader.h"
#include "PluginStateChunk.h"
#include "WindowShots.h"
#include "XErrorTrap.h"

#include <iostream>

namespace
{
// Parses the preset file as XML and writes it into the plug-in as a state chunk. If the file is
// not readable XML, it prints the reason and returns false. Otherwise it returns whatever the
// chunk write reports.
bool loadPreset (juce::AudioPluginInstance& plugin, const juce::File& preset)
{
    const auto state = juce::parseXML (preset);

    if (state == nullptr)
    {
        std::cerr << "cannot read the preset " << preset.getFullPathName() << "\n";
        return false;
    }

    return PluginStateChunk::write (plugin, PluginStateChunk::fromXml (*state));
}

// Returns an exit code: 1 when there is no display or no editor, or when the picture cannot be
// taken or written, and 0 otherwise. The window opens at the top left at host scale 1, and is made
// after the editor.
int showEditor (juce::AudioPluginInstance& plugin, const HostOptions& options)
{
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
    {
        std::cerr << "no display to show the editor on (set DISPLAY, or run under xvfb-run)\n";
        return 1;
    }

    EditorWindow window (plugin);

    if (window.getEditor() == nullptr)
    {
        std::cerr << plugin.getName() << " has no editor\n";
        return 1;
    }

    // An empty file means no picture was asked for. The message loop runs in 50 ms slices until
    // the close button sets the window's closed flag.
    if (options.screenshot == juce::File())
    {
        while (!window.wasClosed())
            juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

        return 0;
    }

    // No value means no picture could be taken once the window settled. In that case, and when the
    // PNG write fails, the same error is printed.
    const auto picture = WindowShots::captureWhenSettled (window);

    if (!picture.has_value() || !WindowShots::writePng (*picture, options.screenshot))
    {
        std::cerr << "cannot take a picture of the editor into " << options.screenshot.getFullPathName() << "\n";
        return 1;
    }

    std::cout << "Editor picture (" << picture->getWidth() << " x " << picture->getHeight() << ") written to "
              << options.screenshot.getFullPathName() << "\n";
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    // Installed before the JUCE GUI system starts, so it is in place for everything that follows.
    XErrorTrap::install();
    juce::ScopedJuceInitialiser_GUI juceSystem;

    juce::String error;
    // The first argument is the program's own path, so parsing starts at the second.
    const auto options = HostOptions::parse (juce::StringArray (argv + 1, argc - 1), error);

    if (!options.has_value())
    {
        std::cerr << error << "\n" << HostOptions::usage();
        // Exit code 2 is kept for command-line errors; loading, preset and picture failures return
        // 1.
        return 2;
    }

    PluginLoader loader;
    auto instance = loader.load (options->module, options->sampleRate, options->blockSize, error);

    if (instance == nullptr)
    {
        std::cerr << "cannot load " << options->module.getFullPathName() << ": " << error << "\n";
        return 1;
    }

    // The session takes the instance and prepares it. The preset below is therefore written into a
    // plug-in that is already prepared, with its play head set.
    HostSession session (std::move (instance), options->sampleRate, options->blockSize, options->bpm);
    auto& plugin = session.plugin();

    if (options->preset != juce::File())
    {
        if (!loadPreset (plugin, options->preset))
            return 1;
    }

    std::cout << plugin.getName() << " (" << plugin.getPluginDescription().pluginFormatName << ") from "
              << PluginLoader::moduleFileFor (options->module).getFullPathName() << "\n"
              << options->bars << " bars at " << options->bpm << " BPM, " << options->sampleRate << " Hz, blocks of "
              << options->blockSize << " samples\n\n";

    // Four beats to a bar. If the transport gives 24000 samples per beat (120 BPM at 48000 Hz),
    // the default 2 bars come to 24000 * 4 * 2 = 192000 samples.
    const auto numSamples = static_cast<juce::int64> (session.transport().getSamplesPerBeat() * 4.0 * options->bars);
    // A single block size, so every block has that size except the last, which is cut to what
    // remains.
    const auto events = session.render (numSamples, { options->blockSize }, options->input);
    int noteOns = 0;

    for (const auto& event : events)
    {
        std::cout << describeTimedEvent (event, options->sampleRate) << "\n";
        noteOns += event.message.isNoteOn() ? 1 : 0;
    }

    std::cout << "\n" << noteOns << " notes in " << events.size() << " messages\n";

    // This check runs after the events are printed, so a run with no notes still shows what was
    // sent.
    if (options->requireNotes && noteOns == 0)
        return 1;

    // The editor opens only after the render, on the same plug-in state.
    if (options->showEditor || options->screenshot != juce::File())
        return showEditor (plugin, *options);

    return 0;
}
