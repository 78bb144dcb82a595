// Drawing cost of the widget kit: every look of the gallery drawn once at
// scale 1 and 2 (the editor's natural size and a high-density screen), and the
// cost of one hover-fade tick of a step cell, with and without repainting the
// cell. The editor has 320 step cells; a fade touches one of them per tick.
// The figures are printed; nothing here is a pass/fail check.
#include "DefaultLookScope.h"
#include "GalleryScenes.h"
#include "HoverFadeWidgets.h"

#include <benchmark/benchmark.h>

#include <array>

namespace
{
std::vector<std::unique_ptr<GalleryBoard>>& galleryBoards()
{
    static auto boards = buildGalleryBoards();
    return boards;
}

void drawGallery (benchmark::State& state)
{
    const auto scale = static_cast<float> (state.range (0)) / 100.0f;
    auto& boards = galleryBoards();

    for (auto _ : state)
        for (auto& board : boards)
            benchmark::DoNotOptimize (renderBoard (*board, scale));

    state.counters["boards"] = static_cast<double> (boards.size());
}

// A row of sixteen gate cells as a lane row holds them.
struct GateRow
{
    GateRow()
    {
        row.setBounds (0, 0, 912, 52);

        for (size_t i = 0; i < cells.size(); ++i)
        {
            cells[i].setLookAndFeel (&look.get());
            cells[i].setButtonText (juce::String (i + 1));
            cells[i].getProperties().set ("isgate", 1);
            cells[i].setColour (juce::TextButton::buttonColourId, juce::Colour (0xffddbefd));
            cells[i].setBounds (57 * static_cast<int> (i) + 1, 0, 56, 52);
            row.addAndMakeVisible (cells[i]);
        }
    }

    ~GateRow()
    {
        for (auto& cell : cells)
            cell.setLookAndFeel (nullptr);
    }

    juce::SharedResourcePointer<ZoCLAF_StepGateButton2> look;
    juce::Component row;
    std::array<AniStepButton, 16> cells;
};

// One tick in the middle of a fade: brightened background and fade property
// written, the cell's repaint requested.
void gateCellFadeTick (benchmark::State& state)
{
    GateRow gates;
    auto& cell = gates.cells[5];
    cell.fade.start (false);

    for (auto _ : state)
    {
        cell.fade.fadeProgress = 0.5f;
        cell.fade.advance();
    }

    cell.fade.stop();
}

// The same tick and the cell drawn again, which is what the screen update of
// the tick costs.
void gateCellFadeTickAndPaint (benchmark::State& state)
{
    GateRow gates;
    auto& cell = gates.cells[5];
    juce::Image image (juce::Image::ARGB, cell.getWidth(), cell.getHeight(), true, juce::SoftwareImageType());
    cell.fade.start (false);

    for (auto _ : state)
    {
        cell.fade.fadeProgress = 0.5f;
        cell.fade.advance();
        juce::Graphics g (image);
        cell.paintEntireComponent (g, true);
    }

    cell.fade.stop();
}

// A value cell's tick also recolours its thumb.
void valueCellFadeTick (benchmark::State& state)
{
    AniStepSlider cell;
    cell.setSliderStyle (juce::Slider::LinearBarVertical);
    cell.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    cell.setBounds (0, 0, 56, 68);
    cell.thumbColour = juce::Colour (0xffddbefd);
    cell.setPlayhead (true);
    cell.setPlayhead (false);

    for (auto _ : state)
    {
        cell.fade.fadeProgress = 0.5f;
        cell.fade.advance();
    }

    cell.fade.stop();
}
} // namespace

BENCHMARK (drawGallery)->Arg (100)->Arg (200)->Unit (benchmark::kMillisecond);
BENCHMARK (gateCellFadeTick);
BENCHMARK (gateCellFadeTickAndPaint)->Unit (benchmark::kMicrosecond);
BENCHMARK (valueCellFadeTick);

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI framework;
    const DefaultLookScope defaultLook;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    galleryBoards().clear();
    return 0;
}
