// What step editing costs: the editor's message-thread CPU (timers and
// painting, software renderer, scale 1) while the host plays a 16-step pattern
// at 1/16 and 120 BPM on every row, with each collapsible section expanded in
// turn, and the area repainted per frame; and a drag across the 16 cells of a
// value row. The figures are printed; nothing here is a pass/fail check.
#include "CpuSeconds.h"
#include "MessageLoopFor.h"
#include "MessagePump.h"
#include "PluginEditor.h"
#include "PluginProcessor.h"
#include "PrivateHome.h"
#include "PrivateXServer.h"
#include "StateKeys.h"
#include "XErrorTrap.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

namespace
{
// Shared by the transport's beat position and by the audio thread's pacing, so both agree on how
// long a block lasts.
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// The audio thread advances the sample position after each block, and the processor reads it back
// through getPosition; the position is kept in an atomic so it can be read while the audio thread
// writes it.
class PlayingTransport : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (true);
        info.setBpm (120.0);
        info.setTimeInSamples (position.load());
        // At 120 BPM and 48 kHz this is samples / 24000: after 48000 samples the pattern is at
        // beat 2.
        info.setPpqPosition (static_cast<double> (position.load()) * 120.0 / (60.0 * sampleRate));
        return info;
    }

    std::atomic<juce::int64> position { 0 };
};

// Sees every area the window paints: a transparent layer over the whole editor.
class PaintProbe : public juce::Component
{
public:
    PaintProbe()
    {
        // It ignores the mouse, so clicks and drags still reach the widgets beneath it; it stays
        // on top, so it is painted over every area the window redraws.
        setInterceptsMouseClicks (false, false);
        setAlwaysOnTop (true);
    }

    void paint (juce::Graphics& g) override
    {
        // The clip is the area being redrawn: a 100 × 20 repaint adds 2000 pixels. Each call
        // counts as one frame.
        const auto clip = g.getClipBounds();
        area += static_cast<double> (clip.getWidth()) * clip.getHeight();
        ++frames;
    }

    double area = 0.0;
    int frames = 0;
};

struct PlayingEditor
{
    // The play head is set before prepareToPlay, and the tree is written before the editor is
    // created. The probe's bounds are set only once the main panel has a height and the layout has
    // been refreshed.
    explicit PlayingEditor (int expandedSection)
    {
        processor.windowScale = 1.0f;
        processor.setEditorFactory (&PluginEditor::create);
        processor.setPlayHead (&transport);
        processor.prepareToPlay (sampleRate, blockSize);

        // Turns on every step of the gate and hold rows in all four lanes, so every row plays.
        for (int row : { gateRow, holdRow })
            for (int lane = 0; lane < 4; ++lane)
                for (const auto& key : RowKeys::of (row, lane).stepValues)
                    processor.mainTree.setProperty (key, 1.0, nullptr);

        processor.mainTree.setProperty (StateKeys::expandedSection, expandedSection, nullptr);
        editor.reset (dynamic_cast<PluginEditor*> (processor.createEditorIfNeeded()));
        editor->addToDesktop (0);
        editor->setVisible (true);
        editor->addAndMakeVisible (probe);
        pumpUntil ([this] { return editor->getMainPanel().getHeight() > 0; });
        editor->updateLayoutFromState();
        probe.setBounds (editor->getLocalBounds());

        // Each pass sleeps until an absolute deadline one block later: 1e6 × 512 / 48000 truncates
        // to 10666 µs. A late block therefore does not push back the blocks after it.
        audio = std::thread (
            [this]
            {
                juce::AudioBuffer<float> buffer (2, blockSize);
                juce::MidiBuffer midi;
                auto next = std::chrono::steady_clock::now();

                while (!stop)
                {
                    buffer.clear();
                    midi.clear();
                    processor.processBlock (buffer, midi);
                    // Advanced after the block, so the next block's position starts where this one
                    // ended.
                    transport.position += blockSize;
                    next += std::chrono::microseconds (static_cast<long long> (1.0e6 * blockSize / sampleRate));
                    std::this_thread::sleep_until (next);
                }
            });
    }

    ~PlayingEditor()
    {
        // The audio thread is joined before the editor goes, so processBlock never runs alongside
        // its teardown. The play head is cleared before the transport member is destroyed.
        stop = true;
        audio.join();
        editor->removeChildComponent (&probe);
        processor.editorBeingDeleted (editor.get());
        editor.reset();
        processor.setPlayHead (nullptr);
    }

    // Declared before the processor, so it is destroyed after it and outlives the pointer the
    // processor holds.
    PlayingTransport transport;
    PluginProcessor processor;
    std::unique_ptr<PluginEditor> editor;
    PaintProbe probe;
    std::atomic<bool> stop { false };
    std::thread audio;
};

// Range: the expanded section (1 LENGTH, 2 HOLD, 3 VELOCITY).
void playingCpu (benchmark::State& state)
{
    PlayingEditor playing (static_cast<int> (state.range (0)));
    runMessageLoopFor (1500); // past the deferred set-up and the first frames

    for (auto _ : state)
    {
        playing.probe.area = 0.0;
        playing.probe.frames = 0;
        const auto wallStart = std::chrono::steady_clock::now();
        // Only the calling thread is measured, the message thread running the loop; the audio
        // thread's work is left out.
        const double cpuStart = threadCpuSeconds();
        runMessageLoopFor (4000);
        const double cpu = threadCpuSeconds() - cpuStart;
        const double wall = std::chrono::duration<double> (std::chrono::steady_clock::now() - wallStart).count();
        state.SetIterationTime (wall);
        state.counters["message_thread_cpu_percent_of_a_core"] = 100.0 * cpu / wall;
        state.counters["frames_per_second"] = playing.probe.frames / wall;
        // Zero when no frame was painted during the window, rather than a division by zero.
        state.counters["repainted_px_per_frame"] =
            playing.probe.frames > 0 ? playing.probe.area / playing.probe.frames : 0.0;
        state.counters["window_px"] = static_cast<double> (playing.editor->getWidth()) * playing.editor->getHeight();
    }
}

// A press on the first value cell of a lane, a drag across all 16 and the
// release: the cells, the tree writes and their undo records.
void dragAcross16Cells (benchmark::State& state)
{
    // Here the editor is never placed on the desktop, and no play head is set.
    PluginProcessor processor;
    processor.setEditorFactory (&PluginEditor::create);
    std::unique_ptr<PluginEditor> editor (dynamic_cast<PluginEditor*> (processor.createEditorIfNeeded()));
    pumpUntil ([&] { return editor->getMainPanel().getHeight() > 0; });
    pumpMessages (600);
    auto& row = *editor->getMainPanel().section (pitchRow).lane (0).getStepSliders();
    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto event = [&] (float x, float y, juce::ModifierKeys mods)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (source, { x, y }, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &row, &row, now, { x, y }, now,
                                 1, false);
    };
    const auto down = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    float height = 0.1f;

    for (auto _ : state)
    {
        // Climbs in steps of 0.05 and wraps back to 0.1 once past 0.8, so each iteration writes
        // values that differ from the previous drag.
        height = height > 0.8f ? 0.1f : height + 0.05f;
        const float y = static_cast<float> (row.getHeight()) * height;
        // Keeps the global modifier state in step with the events, for code that reads it instead
        // of the event's own mods.
        juce::ModifierKeys::currentModifiers = down;
        row.mouseDown (event (28.0f, y, down));

        // Each drag point is 57 px further right, from x = 85 for step 1 to x = 883 for step 15,
        // which is also where the release lands.
        for (int step = 1; step < 16; ++step)
            row.mouseDrag (event (57.0f * static_cast<float> (step) + 28.0f, y, down));

        juce::ModifierKeys::currentModifiers = {};
        row.mouseUp (event (57.0f * 15.0f + 28.0f, y, {}));
    }

    processor.editorBeingDeleted (editor.get());
    editor.reset();
}
} // namespace

// One four-second measuring window for each of the sections 1 to 3, timed by the manual wall time
// set above.
BENCHMARK (playingCpu)->DenseRange (1, 3)->Iterations (1)->UseManualTime()->Unit (benchmark::kMillisecond);
BENCHMARK (dragAcross16Cells)->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    // Declared first, so the private X server outlives the framework's initialiser, which is
    // destroyed before it.
    std::optional<PrivateXServer> server;

    if (std::getenv ("DISPLAY") == nullptr)
        server.emplace (1920, 1400);

    XErrorTrap::install();
    const PrivateHome home;
    const juce::ScopedJuceInitialiser_GUI juceSystem;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
