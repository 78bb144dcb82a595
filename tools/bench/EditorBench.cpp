// What the editor costs: its creation up to the first frame, a full repaint at
// scale 1 and 2 with the software renderer, and the CPU it takes while open
// and idle (next to the processor alone). The figures are printed; nothing
// here is a pass/fail check. Runs on the display in DISPLAY, or on a virtual
// X server of its own when there is none.
#include "CpuSeconds.h"
#include "MessageLoopFor.h"
#include "MessagePump.h"
#include "PluginEditor.h"
#include "PluginProcessor.h"
#include "PrivateHome.h"
#include "PrivateXServer.h"
#include "XErrorTrap.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>

namespace
{
struct Instance
{
    explicit Instance (float windowScale)
    {
        processor.windowScale = windowScale;
        processor.setEditorFactory (&PluginEditor::create);
        processor.prepareToPlay (48000.0, 512);
    }

    std::unique_ptr<PluginEditor> openEditor()
    {
        return std::unique_ptr<PluginEditor> (dynamic_cast<PluginEditor*> (processor.createEditorIfNeeded()));
    }

    void close (std::unique_ptr<PluginEditor>& editor)
    {
        processor.editorBeingDeleted (editor.get());
        editor.reset();
    }

    PluginProcessor processor;
};

bool isLaidOut (PluginEditor& editor)
{
    return editor.getConstrainer()->getFixedAspectRatio() > 0.0 && editor.getMainPanel().getHeight() > 0;
}

juce::Image frameOf (PluginEditor& editor)
{
    juce::Image frame (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (frame);
    editor.paintEntireComponent (g, true);
    return frame;
}

// The constructor and the first paint: what a host waits for before it can
// show the window (the panels are laid out 10 ms later, by a timer).
void editorCreationToFirstFrame (benchmark::State& state)
{
    Instance instance (1.0f);

    for (auto _ : state)
    {
        auto editor = instance.openEditor();
        benchmark::DoNotOptimize (frameOf (*editor));
        state.PauseTiming();
        instance.close (editor);
        state.ResumeTiming();
    }
}

// Until the first frame with every panel laid out, the set-up timer's 10 ms
// included.
void editorCreationToLaidOutFrame (benchmark::State& state)
{
    Instance instance (1.0f);

    for (auto _ : state)
    {
        auto editor = instance.openEditor();
        pumpUntil ([&] { return isLaidOut (*editor); });
        benchmark::DoNotOptimize (frameOf (*editor));
        state.PauseTiming();
        instance.close (editor);
        state.ResumeTiming();
    }
}

void fullRepaint (benchmark::State& state)
{
    const float scale = static_cast<float> (state.range (0)) / 100.0f;
    Instance instance (scale);
    auto editor = instance.openEditor();
    pumpUntil ([&] { return isLaidOut (*editor); });
    pumpMessages (400); // past the deferred set-up

    juce::Image frame (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true, juce::SoftwareImageType());

    for (auto _ : state)
    {
        juce::Graphics g (frame);
        editor->paintEntireComponent (g, true);
        benchmark::ClobberMemory();
    }

    state.counters["width"] = editor->getWidth();
    state.counters["height"] = editor->getHeight();
    instance.close (editor);
}

// The share of one core the process takes while its message loop idles for
// two seconds as a host's does (asleep until something is due): the processor
// alone (range 0), with the editor on the screen (1), and with an empty window
// of the editor's size instead (2), the framework's own cost of a window.
void idleCpu (benchmark::State& state)
{
    const auto what = state.range (0);
    Instance instance (1.0f);
    std::unique_ptr<PluginEditor> editor;
    juce::Component emptyWindow;

    if (what == 1)
    {
        editor = instance.openEditor();
        editor->addToDesktop (0);
        editor->setVisible (true);
        pumpUntil ([&] { return isLaidOut (*editor); });
    }
    else if (what == 2)
    {
        emptyWindow.setSize (1142, 921);
        emptyWindow.addToDesktop (0);
        emptyWindow.setVisible (true);
    }

    // Past every deferred set-up step, and past the time the window keeps its
    // repaint timer after the last repaint.
    runMessageLoopFor (4000);

    for (auto _ : state)
    {
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = processCpuSeconds();
        runMessageLoopFor (2000);
        const double cpu = processCpuSeconds() - cpuStart;
        const double wall = std::chrono::duration<double> (std::chrono::steady_clock::now() - wallStart).count();
        state.SetIterationTime (wall);
        state.counters["cpu_percent_of_a_core"] = 100.0 * cpu / wall;
    }

    if (editor != nullptr)
        instance.close (editor);
}
// The time the message thread is busy when the generate button renders 128
// bars of four busy lanes, at 120 BPM (range 120) and at the slowest tempo
// (range 10): the click's whole cost, render and publishing included.
void generateButtonRender (benchmark::State& state)
{
    Instance instance (1.0f);
    auto& processor = instance.processor;
    processor.globalData.tempoBpm = static_cast<double> (state.range (0));

    for (const auto* lane : { "A", "B", "C", "D" })
        for (int step = 0; step < 16; ++step)
        {
            processor.mainTree.setProperty (juce::String ("B_") + lane + "_i" + juce::String (step + 10), 1.0, nullptr);
            processor.mainTree.setProperty (juce::String ("C_") + lane + "_i" + juce::String (step + 10),
                                            0.25 + 0.03 * step, nullptr);
        }

    auto editor = instance.openEditor();
    pumpUntil ([&] { return isLaidOut (*editor); });
    auto& panel = editor->getMainPanel().getBottomPanel().getPatternPanel();
    panel.getBarSizeSlider().setValue (PatternPanel::maximumBarExponent, juce::dontSendNotification);

    for (auto _ : state)
        panel.getGenerateButton().onClick();

    state.counters["bars"] = panel.barsToRender();
    state.counters["events"] = static_cast<double> (processor.midiFileGenerator.getPublishedSequence().getNumEvents());
    instance.close (editor);
}
} // namespace

BENCHMARK (generateButtonRender)->Arg (120)->Arg (10)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (editorCreationToFirstFrame)->Unit (benchmark::kMillisecond);
BENCHMARK (editorCreationToLaidOutFrame)->Unit (benchmark::kMillisecond);
BENCHMARK (fullRepaint)->Arg (100)->Arg (200)->Unit (benchmark::kMillisecond);
BENCHMARK (idleCpu)->Arg (0)->Arg (2)->Arg (1)->Iterations (1)->UseManualTime()->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    std::optional<PrivateXServer> server;

    if (std::getenv ("DISPLAY") == nullptr)
        server.emplace (1920, 1200);

    XErrorTrap::install();
    const PrivateHome home;
    const juce::ScopedJuceInitialiser_GUI juceSystem;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
