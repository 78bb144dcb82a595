#pragma once

#include "EditorWindow.h"
#include "HostSession.h"
#include "ModuleFixture.h"
#include "PluginLoader.h"
#include "PluginStateChunk.h"
#include "ScreenCapture.h"
#include "WindowShots.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

// The editor's logical layout as the tests expect it, derived here on its own:
// the logical width, the section heights and gaps, the bars.
namespace ExpectedLayout
{
constexpr int width = 1142;
constexpr int topBar = 48;
constexpr int tooltipBar = 32;
constexpr int gap = 8;
constexpr int bottomPanel = 153;

struct Section
{
    const char* name;
    int top, height;
    bool lanesShown;
    int lanePitch;
};

inline int logicalHeight (int expanded, bool hidden)
{
    const int extra = expanded == 1 || expanded == 3 ? 276 : expanded == 2 ? 212 : 0;
    return 921 + extra - (hidden ? 161 : 0);
}

// GATE, PITCH, LENGTH, HOLD, VELOCITY from the top.
inline std::vector<Section> sections (int expanded)
{
    std::vector<Section> result;
    int top = topBar;

    for (const auto& [name, full, pitch, collapsible, expandsOn] : { std::tuple { "GATE", 244, 53, false, 0 },
                                                                     { "PITCH", 308, 69, false, 0 },
                                                                     { "LENGTH", 308, 69, true, 1 },
                                                                     { "HOLD", 244, 53, true, 2 },
                                                                     { "VELOCITY", 308, 69, true, 3 } })
    {
        const bool shown = !collapsible || expanded == expandsOn;
        result.push_back ({ name, top, shown ? full : 32, shown, pitch });
        top += result.back().height + gap;
    }

    return result;
}

inline int bottomPanelTop (int expanded)
{
    const auto last = sections (expanded).back();
    return last.top + last.height + gap;
}

// A plain spot of the bottom panel: the advance-mode cell below its box.
inline juce::Point<float> bottomPanelBackground (int expanded)
{
    return { 8.0f + 300.0f, static_cast<float> (bottomPanelTop (expanded) + 68) };
}
} // namespace ExpectedLayout

// A built module at a window scale stored before its editor opens: the cases
// of the tests that look at the editor at the scales 0.55, 1 and 2.
struct ScaledModule
{
    ModuleFormat module;
    float storedScale;
};

inline void PrintTo (const ScaledModule& scaled, std::ostream* out)
{
    *out << scaled.module.name << " at scale " << scaled.storedScale;
}

inline std::string scaledModuleName (const testing::TestParamInfo<ScaledModule>& info)
{
    return info.param.module.name + "_x" + std::to_string (juce::roundToInt (info.param.storedScale * 100.0f));
}

inline std::vector<ScaledModule> modulesAtEveryScale()
{
    std::vector<ScaledModule> cases;

    for (const auto& module : builtModules())
        for (const float scale : { 0.55f, 1.0f, 2.0f })
            cases.push_back ({ module, scale });

    return cases;
}

// A module's editor shown by the host in a window of its own on the test
// process's private X server, at a window scale stored in the plug-in's
// settings file before the instance is made. Pointer events go through
// xdotool to the X server, as a user's would; the results are read back from
// the hosted instance (its state chunk) and from the screen.
class HostedEditor
{
public:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;
    // The framework's popup menus take no click that ends in their first
    // 250 ms, so that the click that opened one cannot also choose from it.
    static constexpr juce::uint32 menuIgnoresClicksForMs = 250;

    // The instance takes the state, when there is one, before its editor opens.
    // The host shows the window at the host scale (as on a display of high
    // density), placed before or after it makes the editor.
    HostedEditor (const ModuleFormat& module, float storedScale = 1.0f, juce::Point<int> position = {},
                  const StateDocument* stateBeforeOpening = nullptr, float hostScale = 1.0f,
                  EditorWindow::Placing placing = EditorWindow::Placing::afterTheEditor)
    {
        storeWindowScale (storedScale);
        juce::String error;
        auto instance = loader.load (juce::File (module.path), sampleRate, blockSize, error);
        EXPECT_NE (instance, nullptr) << error;

        if (instance == nullptr)
            return;

        session = std::make_unique<HostSession> (std::move (instance), sampleRate, blockSize);

        if (stateBeforeOpening != nullptr)
            loadState (*stateBeforeOpening);

        EXPECT_TRUE (plugin().hasEditor());
        window = std::make_unique<EditorWindow> (plugin(), position, hostScale, placing);
        EXPECT_NE (window->getEditor(), nullptr);
        EXPECT_TRUE (waitUntil ([this] { return screenArea().has_value(); })) << "the window shows";
    }

    ~HostedEditor()
    {
        window.reset();
        session.reset();
    }

    bool isOpen() const { return window != nullptr && window->getEditor() != nullptr; }

    static void storeWindowScale (float scale)
    {
        const auto file = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                              .getChildFile ("Yarv/Quendril.ini");
        file.getParentDirectory().createDirectory();
        file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n"
                              "  <VALUE name=\"window_scalefactor\" val=\""
                              + juce::String (scale) + "\"/>\n</PROPERTIES>\n");
    }

    juce::AudioPluginInstance& plugin() { return session->plugin(); }
    HostSession& host() { return *session; }
    EditorWindow& editorWindow() { return *window; }

    std::optional<ScreenCapture::Area> screenArea() const { return ScreenCapture::windowArea (window->nativeWindow()); }

    juce::Point<int> windowSize() const
    {
        const auto area = screenArea();
        return area.has_value() ? juce::Point<int> { area->width, area->height } : juce::Point<int>();
    }

    // The window's scale: its width over the logical width.
    float scale() const { return static_cast<float> (windowSize().x) / ExpectedLayout::width; }

    std::optional<juce::Image> capture() const { return WindowShots::capture (*window); }

    // Runs the message loop until the screen shows a picture of the window
    // that passes the check.
    bool waitForPicture (const std::function<bool (const juce::Image&)>& check)
    {
        return waitUntil (
            [&]
            {
                const auto picture = capture();
                return picture.has_value() && check (*picture);
            });
    }

    // Runs the host's message loop until the condition holds (60 s at most).
    static bool waitUntil (const std::function<bool()>& condition)
    {
        const auto deadline = juce::Time::getMillisecondCounter() + 60000;

        while (!condition() && juce::Time::getMillisecondCounter() < deadline)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

        return condition();
    }

    // Runs the message loop until a popup menu that showed on the screen at
    // the given moment (Time::getMillisecondCounter) takes clicks.
    static bool waitUntilMenuTakesClicks (juce::uint32 shownAt)
    {
        return waitUntil ([shownAt] { return juce::Time::getMillisecondCounter() > shownAt + menuIgnoresClicksForMs; });
    }

    void loadState (const StateDocument& state)
    {
        EXPECT_TRUE (PluginStateChunk::write (plugin(), PluginStateChunk::fromXml (*state.toXml())));
    }

    juce::String treeProperty (const char* key) { return mainTreeProperty (plugin(), key); }

    // The screen point of a logical point of the editor.
    juce::Point<int> screenPoint (juce::Point<float> logical) const
    {
        const auto area = screenArea().value_or (ScreenCapture::Area {});
        return { area.x + juce::roundToInt (logical.x * scale()), area.y + juce::roundToInt (logical.y * scale()) };
    }

    // Moves the real pointer there (and clicks the left button) through the X
    // server; returns whether xdotool did it. When xdotool has quit, the X
    // server has taken its events.
    bool pointAt (juce::Point<float> logical) { return xdotool ({ "mousemove", position (logical) }); }
    bool clickAt (juce::Point<float> logical) { return xdotool ({ "mousemove", position (logical), "click", "1" }); }
    // One notch of the mouse wheel, away from the user.
    bool wheelUpAt (juce::Point<float> logical) { return xdotool ({ "mousemove", position (logical), "click", "4" }); }
    // One notch of the mouse wheel, towards the user.
    bool wheelDownAt (juce::Point<float> logical)
    {
        return xdotool ({ "mousemove", position (logical), "click", "5" });
    }

    static bool movePointerAway() { return xdotool ({ "mousemove", "3830", "2590" }); }

    // Presses the left button at the first point, moves through the others and
    // releases it at the last, as a user's drag.
    bool dragAlong (std::initializer_list<juce::Point<float>> logicalPath)
    {
        juce::StringArray steps { "mousemove", position (*logicalPath.begin()), "mousedown", "1" };

        for (const auto& point : logicalPath)
            steps.addArray (juce::StringArray { "mousemove", position (point) });

        steps.addArray (juce::StringArray { "mouseup", "1" });
        return xdotool (steps);
    }

    // Presses and releases keys one after the other through the X server, as
    // a user's keyboard does (xdotool's names: "Return", "Escape", "Down"):
    // they go to the window that has the keyboard focus.
    static bool pressKeys (const juce::StringArray& keys)
    {
        juce::StringArray steps { "key" };
        steps.addArray (keys);
        return xdotool (steps);
    }

    // Types a word (no blanks) on the keyboard.
    static bool typeWord (const juce::String& word) { return xdotool ({ "type", word }); }

    // The steps (0..15) at which the module starts notes over one 16-step bar
    // at 120 BPM, one entry per note.
    std::vector<int> stepsPlayedInOneBar()
    {
        const auto samplesPerStep = (juce::int64) (sampleRate * 60.0 / 120.0 / 4.0);
        host().transport().setPlaying (true);
        const auto events = host().render (samplesPerStep * 16, { blockSize });
        host().transport().setPlaying (false);
        std::vector<int> onsets;

        for (const auto& event : events)
            if (event.message.isNoteOn())
                onsets.push_back ((int) ((event.sample % (samplesPerStep * 16)) / samplesPerStep));

        return onsets;
    }

    // A parameter's value as the instance's state chunk holds it (NaN when
    // there is none).
    double parameterInState (const char* id)
    {
        const auto state = PluginStateChunk::toXml (PluginStateChunk::read (plugin()));
        const auto* params = state != nullptr ? state->getChildByName ("mainparams") : nullptr;

        if (params != nullptr)
            for (const auto* element : params->getChildIterator())
                if (element->getStringAttribute ("id") == id)
                    return element->getDoubleAttribute ("value");

        return std::numeric_limits<double>::quiet_NaN();
    }

    // Runs xdotool with the given arguments (each split at blanks) while the
    // host's message loop keeps running; returns whether it succeeded.
    static bool xdotool (const juce::StringArray& arguments)
    {
        juce::StringArray command ("xdotool");

        for (const auto& argument : arguments)
            command.addTokens (argument, " ", {});

        juce::ChildProcess process;

        if (!process.start (command, juce::ChildProcess::wantStdErr))
        {
            std::fprintf (stderr, "xdotool did not start: %s\n", command.joinIntoString (" ").toRawUTF8());
            return false;
        }

        // The host's message loop keeps running while xdotool works, so the
        // window answers the X server.
        if (waitUntil ([&process] { return !process.isRunning(); }) && process.getExitCode() == 0)
            return true;

        std::fprintf (stderr, "%s: exit %u: %s\n", command.joinIntoString (" ").toRawUTF8(), process.getExitCode(),
                      process.readAllProcessOutput().toRawUTF8());
        return false;
    }

private:
    juce::String position (juce::Point<float> logical) const
    {
        const auto point = screenPoint (logical);
        return juce::String (point.x) + " " + juce::String (point.y);
    }

    PluginLoader loader;
    std::unique_ptr<HostSession> session;
    std::unique_ptr<EditorWindow> window;
};

// A module's editor at its natural size, on the screen, with the pointer away
// from it.
inline std::unique_ptr<HostedEditor> openAtNaturalSize (const ModuleFormat& module)
{
    auto editor = std::make_unique<HostedEditor> (module, 1.0f);
    EXPECT_TRUE (editor->isOpen());
    EXPECT_TRUE (HostedEditor::movePointerAway());
    EXPECT_TRUE (editor->isOpen()
                 && editor->waitForPicture ([] (const juce::Image& shown) { return shown.getHeight() == 921; }));
    return editor;
}

// The part of an area that lies right of and below the screen's origin: the
// capture clips an area to the screen, and its pixels start there.
inline juce::Rectangle<int> onScreen (juce::Rectangle<int> area)
{
    return area.getIntersection ({ 0, 0, 1 << 20, 1 << 20 });
}

// The bounds of the pixels of one colour in an area of the screen.
inline std::optional<juce::Rectangle<int>> colourBounds (juce::Rectangle<int> wanted, juce::Colour colour)
{
    const auto area = onScreen (wanted);
    const auto pixels = ScreenCapture::captureArea ({ area.getX(), area.getY(), area.getWidth(), area.getHeight() });

    if (!pixels.has_value())
        return std::nullopt;

    const auto rgb = colour.getARGB() & 0xffffffu;
    juce::Rectangle<int> found;
    bool any = false;

    for (int y = 0; y < pixels->height; ++y)
    {
        for (int x = 0; x < pixels->width; ++x)
        {
            if ((pixels->at (x, y) & 0xffffffu) != rgb)
                continue;

            const juce::Rectangle<int> pixel (area.getX() + x, area.getY() + y, 1, 1);
            found = any ? found.getUnion (pixel) : pixel;
            any = true;
        }
    }

    return any ? std::optional (found) : std::nullopt;
}

// Colours of the editor that the tests sample.
namespace EditorColours
{
const juce::Colour background (0xff0d0d0d);
const juce::Colour section (0xff27282c);
const juce::Colour bottomPanel (0xff1a1b1e); // the background of its columns
const std::array<juce::Colour, 4> lanes { juce::Colour (0xffddbefd), juce::Colour (0xffffbfbf),
                                          juce::Colour (0xffebe2b0), juce::Colour (0xffbafdb4) };
const juce::Colour aboutPanel (0xff000000);
} // namespace EditorColours

// The pixel at a logical point of a picture taken at the given scale: the
// pixel whose area holds the point.
inline juce::Colour pixelAt (const juce::Image& picture, float scale, juce::Point<float> logical)
{
    return picture.getPixelAt (static_cast<int> (logical.x * scale), static_cast<int> (logical.y * scale));
}

// Whether a picture of the editor at its natural size shows its panels drawn:
// the top bar in the sections' colour.
inline bool showsItsPanelsAtNaturalSize (const juce::Image& shown)
{
    return shown.getHeight() == 921 && pixelAt (shown, 1.0f, { 600.0f, 64.0f }) == EditorColours::section;
}

// The bounds of a lane menu's dark panel (with its call-out box) in a picture
// of the window taken at the given scale.
inline std::optional<juce::Rectangle<int>> menuPanelIn (const juce::Image& picture, float scale)
{
    const juce::Colour menuBackground (0xff40434a);
    juce::Rectangle<int> found;

    for (int y = 0; y < picture.getHeight(); y += 2)
        for (int x = 0; x < picture.getWidth(); x += 2)
            if (picture.getPixelAt (x, y) == menuBackground)
                found = found.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : found.getUnion ({ x, y, 1, 1 });

    if (static_cast<float> (found.getWidth()) < 100.0f * scale
        || static_cast<float> (found.getHeight()) < 150.0f * scale)
        return std::nullopt;

    return found;
}
