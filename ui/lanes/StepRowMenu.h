#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class PluginEditor;

// The right-click menu of a step row: reset, copy and paste one cell, one step
// column of all four lanes, or the whole lane, through the processor's editing
// operations. It needs an enclosing editor; the choice is carried out only
// while the row and the editor still exist.
namespace StepRowMenu
{
enum ItemId
{
    resetCell = 1,
    copyCell,
    pasteCell,
    copyColumn,
    pasteColumn,
    copyLane,
    pasteLane
};

// resetCellTo sets the row's cell to the lane's default value.
void open (juce::Component& row, int section, int lane, int step,
           std::function<void (int step, float defaultValue)> resetCellTo);

// Carries out a menu choice on the processor of the editor (what the menu's
// result does; tests call it directly).
void perform (PluginEditor& editor, int itemId, int section, int lane, int step,
              const std::function<void (int step, float defaultValue)>& resetCellTo);
} // namespace StepRowMenu
