// The built modules on the audio thread with their editors open, while notes
// play and the host automates the swing and lane B's solo, whose rule answers
// set the other switches on the audio thread too. Every change reaches the
// editor's parameter attachments, which post an update to the module's message
// thread: nothing the module does on the audio thread allocates or frees for
// that, and the editor still shows the changes. A direct host processes each
// block on a thread of its own, and the host's event loop (a VST3 host's run
// loop, a VST2 host's idle calls) runs between blocks, as a host's UI thread
// does while it plays. The executable exports the probe's hooks, so that the
// module's calls reach them.
#include "DirectVst2Host.h"
#include "DirectVst3Host.h"
#include "HostedEditor.h"
#include "LaneSwitchViews.h"
#include "RealtimeProbe.h"
#include "Vst2EmbeddingWindow.h"

#include <iostream>
#include <thread>

namespace
{
constexpr int numBlocks = 400;
constexpr int swingIndex = 1;
constexpr int soloBIndex = LaneSwitchViews::firstSoloIndex + 1;
constexpr float swingAtZero = 0.5f; // the swing's default, in the middle of its range
constexpr float swingAway = 0.9f;

// Blocks of 64 to 512 samples, the most the hosted instances are prepared for.
int blockSizeOf (int block)
{
    return 64 + (block * 97) % (HostedEditor::blockSize - 63);
}

// One change per block: the swing on even blocks, lane B's solo on odd ones,
// on and off in turn.
void queueAutomation (DirectModuleHost& host, int block)
{
    if (block % 2 == 0)
        host.addParameterChange (swingIndex, static_cast<float> (block % 50) / 50.0f);
    else
        host.addParameterChange (soloBIndex, block % 4 == 3 ? 1.0f : 0.0f);
}

using Lanes = std::array<bool, 4>;

// The swing and the four mutes, in one block.
void queueSwingAndMutes (DirectModuleHost& host, float swing, const Lanes& muted)
{
    host.addParameterChange (swingIndex, swing);

    for (size_t lane = 0; lane < muted.size(); ++lane)
        host.addParameterChange (LaneSwitchViews::firstMuteIndex + static_cast<int> (lane), muted[lane] ? 1.0f : 0.0f);
}

// Every lane plays on every step, so the editor's playhead moves too.
StateDocument playingState()
{
    StateDocument state;

    for (const char lane : { 'A', 'B', 'C', 'D' })
        state.laneWithAllGates (0, lane, 0.3 + 0.1 * (lane - 'A'));

    return state;
}

// A built module whose editor shows at its natural size on the test's X
// server, with a direct host that processes it block by block.
class EditorBesideDirectHost
{
public:
    virtual ~EditorBesideDirectHost() = default;

    virtual bool isOpen() = 0;
    virtual DirectModuleHost& host() = 0;
    // Through the host's own interface, on its UI thread.
    virtual void loadState (const StateDocument& state) = 0;
    // One turn of the host's event loop, which hands the module's messages to
    // its message thread.
    virtual void runEventLoop() = 0;
    virtual std::optional<ScreenCapture::Pixels> picture() = 0;
};

// The framework's hosting loads the VST3 module and shows its editor, with the
// host's run loop; the direct host drives the instance's audio processor.
class Vst3EditorBesideDirectHost : public EditorBesideDirectHost
{
public:
    Vst3EditorBesideDirectHost() : hosted (builtVst3Module().front())
    {
        if (hosted.isOpen())
            direct =
                std::make_unique<DirectVst3Host> (hosted.plugin(), HostedEditor::sampleRate, HostedEditor::blockSize);
    }

    bool isOpen() override { return direct != nullptr && direct->isReady(); }
    DirectModuleHost& host() override { return *direct; }
    void loadState (const StateDocument& state) override { hosted.loadState (state); }
    void runEventLoop() override { juce::MessageManager::getInstance()->runDispatchLoopUntil (1); }

    std::optional<ScreenCapture::Pixels> picture() override
    {
        return ScreenCapture::captureWindow (hosted.editorWindow().nativeWindow());
    }

private:
    HostedEditor hosted;
    std::unique_ptr<DirectVst3Host> direct;
};

// The VST2 module's editor embedded in a window of the direct host's, which
// calls the editor's idle function.
class Vst2EditorBesideDirectHost : public EditorBesideDirectHost
{
public:
    Vst2EditorBesideDirectHost() : direct (QUENDRIL_VST2_MODULE, HostedEditor::sampleRate, HostedEditor::blockSize)
    {
        HostedEditor::storeWindowScale (1.0f);

        if (direct.isLoaded())
            window = std::make_unique<Vst2EmbeddingWindow> (direct);
    }

    bool isOpen() override { return window != nullptr && window->isOpen(); }
    DirectModuleHost& host() override { return direct; }

    void loadState (const StateDocument& state) override
    {
        const auto chunk = PluginStateChunk::fromXml (*state.toXml());
        direct.setState (chunk.getData(), chunk.getSize());
    }

    void runEventLoop() override { window->idle(); }
    std::optional<ScreenCapture::Pixels> picture() override { return ScreenCapture::captureWindow (window->window()); }

private:
    DirectVst2Host direct;
    std::unique_ptr<Vst2EmbeddingWindow> window;
};

// Logical areas of the editor at its natural size: the GATE section's cells,
// the value of the bottom panel's SWING box, and the letter of each lane of
// the GATE section, drawn in the lane's colour, or grey while the lane is
// muted.
const juce::Rectangle<int> gateCells { 104, 81, 912, 212 };
const juce::Rectangle<int> swingValue { 140, 762, 110, 44 };

juce::Rectangle<int> gateLetter (int lane)
{
    return { 16, 48 + 33 + 53 * lane + 8, 32, 37 };
}

const juce::Colour mutedLetter (0xff51565e);

bool anyPixelNear (const ScreenCapture::Pixels& shown, juce::Rectangle<int> area, juce::Colour colour)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const juce::Colour pixel (shown.at (x, y));

            if (std::abs (pixel.getRed() - colour.getRed()) + std::abs (pixel.getGreen() - colour.getGreen())
                    + std::abs (pixel.getBlue() - colour.getBlue())
                < 24)
                return true;
        }
    }

    return false;
}

bool letterShowsLaneColour (const ScreenCapture::Pixels& shown, size_t lane)
{
    return anyPixelNear (shown, gateLetter (static_cast<int> (lane)), EditorColours::lanes[lane]);
}

// The lanes whose letters show grey, without their colour.
Lanes lanesShownMuted (const ScreenCapture::Pixels& shown)
{
    Lanes muted {};

    for (size_t lane = 0; lane < muted.size(); ++lane)
        muted[lane] = anyPixelNear (shown, gateLetter (static_cast<int> (lane)), mutedLetter)
                      && !letterShowsLaneColour (shown, lane);

    return muted;
}

bool everyLetterShowsItsLaneColour (const ScreenCapture::Pixels& shown)
{
    for (size_t lane = 0; lane < EditorColours::lanes.size(); ++lane)
        if (!letterShowsLaneColour (shown, lane))
            return false;

    return true;
}

std::string describeLanes (const Lanes& muted)
{
    std::string text;

    for (size_t lane = 0; lane < muted.size(); ++lane)
        text += std::string (1, static_cast<char> ('A' + lane)) + (muted[lane] ? " muted " : " playing ");

    return text;
}

bool sameArea (const ScreenCapture::Pixels& a, const ScreenCapture::Pixels& b, juce::Rectangle<int> area)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (a.at (x, y) != b.at (x, y))
                return false;

    return true;
}

bool showsTheEditor (const ScreenCapture::Pixels& shown)
{
    return shown.width >= ExpectedLayout::width && shown.height >= 921
           && juce::Colour (shown.at (600, 64)) == EditorColours::section;
}

class ModuleEditorRealtime : public testing::TestWithParam<ModuleFormat>
{
protected:
    // The editor opens; then the host loads a state in which every lane plays.
    void SetUp() override
    {
        ASSERT_TRUE (HostedEditor::movePointerAway());

        if (GetParam().name == "VST2")
            editor = std::make_unique<Vst2EditorBesideDirectHost>();
        else
            editor = std::make_unique<Vst3EditorBesideDirectHost>();

        ASSERT_TRUE (editor->isOpen());
        const auto opened = waitForPicture (everyLetterShowsItsLaneColour);
        ASSERT_TRUE (opened.has_value() && everyLetterShowsItsLaneColour (*opened)) << "the editor shows its lanes";

        editor->loadState (playingState());
        loaded = waitForPicture ([&] (const auto& shown) { return !sameArea (shown, *opened, gateCells); });
        ASSERT_TRUE (loaded.has_value() && !sameArea (*loaded, *opened, gateCells)) << "the editor shows the gates on";
    }

    void TearDown() override { editor.reset(); }

    // Runs the host's event loop until the editor shows a picture that passes
    // the check; gives the last picture of the editor.
    std::optional<ScreenCapture::Pixels>
    waitForPicture (const std::function<bool (const ScreenCapture::Pixels&)>& check)
    {
        std::optional<ScreenCapture::Pixels> shown;
        HostedEditor::waitUntil (
            [&]
            {
                editor->runEventLoop();
                auto picture = editor->picture();

                if (!picture.has_value() || !showsTheEditor (*picture))
                    return false;

                shown = std::move (picture);
                return check (*shown);
            });
        return shown;
    }

    // One block with its changes on a thread the host has not processed on
    // before, as hosts whose process threads take turns run them; what the
    // probe counted there.
    RealtimeProbe::Counts processOnANewThread (const std::function<void (DirectModuleHost&)>& queueChanges,
                                               int blockSize)
    {
        RealtimeProbe::Counts counts;
        std::thread audioThread (
            [&]
            {
                RealtimeProbe::Scope probe;
                queueChanges (editor->host());
                editor->host().processBlock (blockSize);
                counts = probe.counts();
            });
        audioThread.join();
        return counts;
    }

    std::unique_ptr<EditorBesideDirectHost> editor;
    std::optional<ScreenCapture::Pixels> loaded;
};

TEST_P (ModuleEditorRealtime, AutomationWithTheEditorOpenAllocatesNothingAndShowsInTheEditor)
{
    // Without this the test would pass with hooks the module never calls.
    {
        RealtimeProbe::Scope probe;
        editor->host().readState();
        ASSERT_GT (probe.counts().allocations, 0u);
    }

    RealtimeProbe::Counts counts;

    for (int block = 0; block < numBlocks; ++block)
    {
        counts += processOnANewThread ([block] (auto& host) { queueAutomation (host, block); }, blockSizeOf (block));
        editor->runEventLoop();
    }

    std::cout << counts.allocations << " allocations, " << counts.deallocations << " deallocations, "
              << counts.blockingLocks << " locks on the audio thread over " << numBlocks << " blocks; "
              << editor->host().valuesTold() << " switches told to the host\n";
    EXPECT_EQ (counts.allocations, 0u);
    EXPECT_EQ (counts.deallocations, 0u);
    EXPECT_GT (editor->host().sentNotes().count, 0);
    EXPECT_GE (editor->host().valuesTold(), 7) << "the rule's answer to lane B's solo";

    // The editor shows the host's last changes; then the host takes them back.
    struct Change
    {
        const char* name;
        float swing;
        Lanes muted;
    };

    for (const auto& change : { Change { "swing away, lanes A and C muted", swingAway, { true, false, true, false } },
                                Change { "swing at zero, no lane muted", swingAtZero, {} } })
    {
        SCOPED_TRACE (change.name);
        const auto block =
            processOnANewThread ([&] (auto& host) { queueSwingAndMutes (host, change.swing, change.muted); }, 256);
        EXPECT_EQ (block.allocations, 0u);
        EXPECT_EQ (block.deallocations, 0u);

        const bool swingAsLoaded = change.swing == swingAtZero;
        const auto shown = waitForPicture (
            [&] (const auto& picture) {
                return lanesShownMuted (picture) == change.muted
                       && sameArea (picture, *loaded, swingValue) == swingAsLoaded;
            });

        ASSERT_TRUE (shown.has_value());
        EXPECT_EQ (lanesShownMuted (*shown), change.muted) << describeLanes (lanesShownMuted (*shown));
        EXPECT_EQ (sameArea (*shown, *loaded, swingValue), swingAsLoaded) << "the swing box";
    }
}

INSTANTIATE_TEST_SUITE_P (BuiltModules, ModuleEditorRealtime, testing::ValuesIn (builtModules()), formatName);
} // namespace
