// No control of the editor, nor of the popups it shows over itself, takes the
// keyboard focus: the editor itself keeps it, so a key never reaches a button
// that clicks itself on Return or a box that steps on the arrow keys.
#include "CtrlPanel.h"
#include "LaneTestSupport.h"

#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace
{
juce::String className (const juce::Component& component)
{
    int status = 0;
    const std::unique_ptr<char, decltype (&std::free)> name (
        abi::__cxa_demangle (typeid (component).name(), nullptr, nullptr, &status), &std::free);
    return name != nullptr ? juce::String (name.get()) : juce::String (typeid (component).name());
}

// The classes of the components below the root, the root itself left out,
// that would take the keyboard focus.
std::string takersOfTheKeyboard (juce::Component& root)
{
    juce::StringArray takers;
    std::function<void (juce::Component&)> visit = [&] (juce::Component& component)
    {
        for (auto* child : component.getChildren())
        {
            if (child->getWantsKeyboardFocus())
                takers.addIfNotAlreadyThere (className (*child));

            visit (*child);
        }
    };

    visit (root);
    return takers.joinIntoString (", ").toStdString();
}

juce::Component* popupOf (PluginEditor& editor, const std::function<bool (juce::Component&)>& isIt)
{
    for (auto* child : editor.getChildren())
        if (isIt (*child))
            return child;

    return nullptr;
}
} // namespace

using ControlsKeyboardFocus = LaneFixture;

TEST_F (ControlsKeyboardFocus, OnlyTheEditorTakesTheKeyboard)
{
    harness.showOnScreen();
    EXPECT_TRUE (editor->getWantsKeyboardFocus());
    EXPECT_EQ (takersOfTheKeyboard (*editor), std::string()) << "the editor's panels";

    const auto isCallOut = [] (juce::Component& c) { return dynamic_cast<juce::CallOutBox*> (&c) != nullptr; };
    const std::vector<std::pair<const char*, std::function<void()>>> openers {
        { "a lane menu", [&] { clickNow (row (pitchRow, 1).getLaneStrip().getMenuButton()); } },
        { "a section lane menu", [&] { clickNow (section (holdRow).getHeader().getMenuButton()); } },
    };

    for (const auto& [name, open] : openers)
    {
        SCOPED_TRACE (name);
        open();
        ASSERT_TRUE (pumpUntil ([&] { return popupOf (*editor, isCallOut) != nullptr; }));
        auto* box = dynamic_cast<juce::CallOutBox*> (popupOf (*editor, isCallOut));
        EXPECT_FALSE (box->getWantsKeyboardFocus());
        EXPECT_EQ (takersOfTheKeyboard (*box), std::string());
        const juce::Component::SafePointer<juce::Component> shown (box);
        box->dismiss();
        ASSERT_TRUE (pumpUntil ([&] { return shown == nullptr || !shown->isVisible(); }));
    }

    row (gateRow, 2).getLaneSwitches().openDirectionWindow();
    auto* directions =
        popupOf (*editor, [] (juce::Component& c) { return c.getComponentID() == DirSelWindow::componentId; });
    ASSERT_NE (directions, nullptr);
    EXPECT_FALSE (directions->getWantsKeyboardFocus());
    EXPECT_EQ (takersOfTheKeyboard (*directions), std::string()) << "the play-direction window";
    row (gateRow, 2).getLaneSwitches().closeDirectionWindow();

    editor->showMessageWindow();
    ASSERT_NE (editor->getMessageWindow(), nullptr);
    EXPECT_FALSE (editor->getMessageWindow()->getWantsKeyboardFocus());
    EXPECT_EQ (takersOfTheKeyboard (*editor->getMessageWindow()), std::string()) << "the about window";
    editor->closeMessageWindow();
}
