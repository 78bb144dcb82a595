/*
 * Builds the step row's right-click menu, shows it asynchronously at the pointer, and routes the
 * chosen item to perform. perform calls the row's reset callback or one of the processor's copy
 * and paste operations for the cell, column or lane.
 */
#include "StepRowMenu.h"

#include "AsyncMenu.h"
#include "LaneNames.h"
#include "PluginEditor.h"
#include "PluginProcessor.h"

namespace StepRowMenu
{
void open (juce::Component& row, int section, int lane, int step,
           std::function<void (int step, float defaultValue)> resetCellTo)
{
    auto* editor = row.findParentComponentOfClass<PluginEditor>();

    // Without an enclosing PluginEditor no menu is shown, because perform needs the editor's
    // processor.
    if (editor == nullptr)
        return;

    juce::PopupMenu menu;
    menu.addItem (resetCell, "Reset Cell");
    menu.addItem (copyCell, "Copy Cell");
    menu.addItem (pasteCell, "Paste Cell");
    menu.addSeparator();
    menu.addItem (copyColumn, "Copy Column");
    menu.addItem (pasteColumn, "Paste Column");
    menu.addSeparator();
    menu.addItem (copyLane, "Copy Lane");
    menu.addItem (pasteLane, "Paste Lane");

    const auto mouse = juce::Desktop::getMousePosition();
    // The target area is a zero-size rectangle at the pointer's screen position, so the menu opens
    // where the user clicked.
    const auto options =
        AsyncMenu::optionsFor (row, editor->getWidth()).withTargetScreenArea ({ mouse.x, mouse.y, 0, 0 });
    juce::Component::SafePointer<PluginEditor> safeEditor (editor);

    AsyncMenu::show (menu, options, { &row, editor },
                     [safeEditor, section, lane, step, reset = std::move (resetCellTo)] (int result)
                     {
                         // Only the editor is checked here. The row's own liveness is left to the
                         // resetCellTo callback.
                         if (safeEditor != nullptr)
                             perform (*safeEditor, result, section, lane, step, reset);
                     });
}

void perform (PluginEditor& editor, int itemId, int section, int lane, int step,
              const std::function<void (int step, float defaultValue)>& resetCellTo)
{
    // A step outside 0 to 15 does nothing, whatever item was chosen.
    if (!juce::isPositiveAndBelow (step, LaneNames::numSteps))
        return;

    auto& processor = editor.getProcessor();

    switch (itemId)
    {
        case resetCell:
            if (resetCellTo != nullptr)
                resetCellTo (step, processor.getDefaultValue (section, lane));
            break;
        case copyCell: processor.copyCell (section, lane, step); break;
        case pasteCell: processor.pasteCell (section, lane, step); break;
        case copyColumn: processor.copyColumn (section, step); break;
        case pasteColumn: processor.pasteColumn (section, step); break;
        case copyLane: processor.copyLane (section, lane); break;
        case pasteLane: processor.pasteLane (section, lane); break;
        // Any other result, such as 0 for a dismissed menu, does nothing.
        default: break;
    }
}
} // namespace StepRowMenu
