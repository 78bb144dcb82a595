#pragma once

#include "EditorHarness.h"
#include "GlobalData.h"
#include "MainPanel.h"
#include "StepSections.h"

#include <gtest/gtest.h>

// An editor open on a prepared processor, with every collapsible section's rows
// reachable: the gestures below go to the real panels through their own mouse
// handlers, with the modifier keys set as the framework sets them.
class LaneFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        editor = &harness.openAndSettle();
        juce::ModifierKeys::currentModifiers = {};
    }

    void TearDown() override
    {
        juce::ModifierKeys::currentModifiers = {};
        harness.close();
    }

    // Expands LENGTH (1), HOLD (2) or VELOCITY (3) and waits for its rows.
    void expand (int expandedSection)
    {
        processor().mainTree.setProperty (StateKeys::expandedSection, expandedSection, nullptr);
        editor->updateLayoutFromState();
        ASSERT_TRUE (pumpUntil ([&] { return row (expandedSection + 1, 0).getCellBounds().size() == 16; }));
    }

    SecBase& section (int index) { return harness.mainPanel().section (index); }
    StepPanel& row (int sectionIndex, int lane) { return section (sectionIndex).lane (lane); }
    PluginProcessor& processor() { return harness.processor(); }
    juce::UndoManager& undo() { return processor().undoManager; }

    double stepValue (int sectionIndex, int lane, int step)
    {
        return processor().mainTree.getProperty (LaneNames::keysOf (sectionIndex, lane).stepValues[(size_t) step]);
    }

    void setStepValue (int sectionIndex, int lane, int step, double value)
    {
        processor().mainTree.setProperty (LaneNames::keysOf (sectionIndex, lane).stepValues[(size_t) step], value,
                                          nullptr);
    }

    double lastStep (int sectionIndex, int lane)
    {
        return processor().mainTree.getProperty (LaneNames::keysOf (sectionIndex, lane).lastStep);
    }

    float parameter (const juce::String& id) { return processor().parameters.getRawParameterValue (id)->load(); }

    // The centre of a cell of a step row at a height (0 top .. 1 bottom).
    static juce::Point<float> cellPoint (juce::Component& stepRow, int step, float heightProportion = 0.5f)
    {
        return { 57.0f * (float) step + 28.0f, (float) stepRow.getHeight() * heightProportion };
    }

    static void press (juce::Component& target, juce::Point<float> position, juce::ModifierKeys mods = {})
    {
        const auto down = mods.withFlags (juce::ModifierKeys::leftButtonModifier);
        juce::ModifierKeys::currentModifiers = down;
        target.mouseDown (mouseAt (target, position, down));
        juce::ModifierKeys::currentModifiers = mods;
        target.mouseUp (mouseAt (target, position, mods));
    }

    static void drag (juce::Component& target, std::initializer_list<juce::Point<float>> path,
                      juce::ModifierKeys mods = {})
    {
        const auto down = mods.withFlags (juce::ModifierKeys::leftButtonModifier);
        juce::ModifierKeys::currentModifiers = down;
        auto point = path.begin();
        target.mouseDown (mouseAt (target, *point, down));

        for (++point; point != path.end(); ++point)
            target.mouseDrag (mouseAt (target, *point, down));

        juce::ModifierKeys::currentModifiers = mods;
        target.mouseUp (mouseAt (target, *(path.end() - 1), mods));
    }

    // Delivers the change notifications already posted, so the cells show
    // what was written to the tree directly.
    static void settle()
    {
        bool delivered = false;
        juce::MessageManager::callAsync ([&delivered] { delivered = true; });
        pumpUntil ([&delivered] { return delivered; });
    }

    // Ends the undo transaction so the next gesture is undone on its own.
    void newTransaction() { undo().beginNewTransaction(); }

    EditorHarness harness;
    PluginEditor* editor = nullptr;
};
