/*
 * Keeps the lane-length flag on its row's top edge and draws it. The constrainer snaps the flag's
 * right edge to that of the cell its left edge lies inside and records that cell, or else keeps
 * the old x. The flag passes its mouse events on in its parent's coordinates and shows or hides
 * the other lanes' flags as the modifier keys change.
 */
#include "StepSizeFlag.h"

#include "PluginEditor.h"
#include "StepPanel.h"

void MyConstrainer2::checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                                  const juce::Rectangle<int>&, bool, bool, bool, bool)
{
    // An empty rectangle is left as it is, and so is snappedCell.
    if (bounds.getWidth() <= 0 || bounds.getHeight() <= 0)
        return;

    const int x = bounds.getX();
    int matched = -1;
    int targetX = 0;

    for (int i = 0; i < cells.size(); ++i)
    {
        const auto& cell = cells.getReference (i);
        const int start = cell.getX() + snapMargin;

        // There is no break, so when cells overlap the last match wins, and a cell of no height
        // never matches. Example: a cell at x 100 that is 30 wide takes left edges 105 to 124 and
        // puts the flag at 118 (130 - 12).
        if (cell.getHeight() > 0 && x >= start && x < start + juce::jmax (cell.getWidth() - 2 * snapMargin, 0))
        {
            matched = i;
            targetX = cell.getRight() - flagSize;
        }
    }

    if (matched >= 0)
    {
        snappedCell = matched;
        bounds.setPosition (clampX (targetX), fixedY);
        return;
    }

    // Between cells the flag keeps its previous x, clamped to minX..maxX.
    bounds.setPosition (clampX (previousBounds.getX()), fixedY);
    snappedCell = -1;
}

//==============================================================================
StepSizeFlag::StepSizeFlag (StepPanel& owningRow) : owner (owningRow)
{
    addAndMakeVisible (triangle);
    triangle.setFill (juce::Colour (unsetFill));
    addAndMakeVisible (diagonal);
    diagonal.setFill (juce::Colour (diagonalFill));
    triangle.setInterceptsMouseClicks (false, false);
    diagonal.setInterceptsMouseClicks (false, false);
    setTooltip ("Adjust the amount of steps in the corresponding lane to create polyrhythms and non-linearities.");
}

StepSizeFlag::~StepSizeFlag()
{
    stopTimer();
}

void StepSizeFlag::setFlagColour (juce::Colour colour)
{
    // On hover the triangle takes this colour with its alpha as given; until then it shows the
    // opaque form.
    flagColour = colour;
    const juce::FillType opaque (colour.withAlpha (1.0f));

    if (triangle.getFill() != opaque)
        triangle.setFill (opaque);

    const juce::FillType dark { juce::Colour (diagonalFill) };

    if (diagonal.getFill() != dark)
        diagonal.setFill (dark);
}

void StepSizeFlag::resized()
{
    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());
    juce::Path shape;
    // The corners are top-left, top-right and bottom-right, and the diagonal runs along the long
    // side.
    shape.startNewSubPath (0.0f, 0.0f);
    shape.lineTo (w, 0.0f);
    shape.lineTo (w, h);
    shape.closeSubPath();
    triangle.setPath (shape);

    juce::Path line;
    line.addLineSegment ({ 0.0f, 0.0f, w, h }, diagonalThickness);
    diagonal.setPath (line);
}

void StepSizeFlag::mouseEnter (const juce::MouseEvent&)
{
    triangle.setFill (flagColour);
    setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
    // Applies the keys already held, so a Shift pressed before entering shows the other flags at
    // once.
    modifierKeysChanged (juce::ModifierKeys::currentModifiers);
}

void StepSizeFlag::mouseExit (const juce::MouseEvent&)
{
    if (hasKeyboardFocus (true))
        giveAwayKeyboardFocus();

    if (auto* row = findParentComponentOfClass<StepPanel>())
        row->showOtherLaneSizeFlags (false);

    setMouseCursor (juce::MouseCursor::NormalCursor);
}

void StepSizeFlag::mouseDown (const juce::MouseEvent& event)
{
    if (auto* parent = getParentComponent())
        owner.mouseDown (event.getEventRelativeTo (parent));

    dragging = true;
}

void StepSizeFlag::mouseDrag (const juce::MouseEvent& event)
{
    if (auto* parent = getParentComponent())
        parent->mouseDrag (event.getEventRelativeTo (parent));
}

void StepSizeFlag::mouseUp (const juce::MouseEvent& event)
{
    if (auto* parent = getParentComponent())
        parent->mouseUp (event.getEventRelativeTo (parent));

    dragging = false;
}

void StepSizeFlag::modifierKeysChanged (const juce::ModifierKeys& modifiers)
{
    auto* row = findParentComponentOfClass<StepPanel>();

    if (row == nullptr)
        return;

    // Without Shift the other flags hide. With Shift inside a PluginEditor and no Alt, they show
    // unless Ctrl is down; with Alt, or outside an editor, they keep their state.
    if (!modifiers.isShiftDown())
    {
        row->showOtherLaneSizeFlags (false);
        return;
    }

    if (findParentComponentOfClass<PluginEditor>() != nullptr && !modifiers.isAltDown())
        row->showOtherLaneSizeFlags (!modifiers.isCtrlDown());
}
