/*
 * Implements the export drag button: two path drawables draw a rounded background and a four-way
 * arrow icon, and the component recolours them for enablement, hover and press. A press fetches
 * the published sequence from the enclosing editor's processor. It writes that sequence into the
 * private export folder as an in-memory MIDI file handed to a replacing file writer, and only then
 * calls startDrag. Hover runs a timer-driven fade of the background; fadeOut holds its direction
 * and fadeProgress its position, and both entering and leaving reset the progress and restart the
 * timer.
 */
#include "DdMidiFileItem.h"

#include "MidiFileExport.h"
#include "PathFitting.h"
#include "PluginEditor.h"
#include "PluginProcessor.h"
#include "PrivateTempFolder.h"
#include "SafeFileWriter.h"

namespace
{
// Each timer tick moves the fade on by a tenth, so a full fade takes about ten ticks of
// fadeIntervalMs, about 200 ms.
constexpr float fadeStep = 0.1f;
constexpr float fadeBrighten = 0.05f;
// The largest float below 1, used as the upper clamp of the fade position.
constexpr float largestBelowOne = 0.99999988f;

juce::Colour fillOf (const juce::DrawablePath& shape)
{
    return shape.getFill().colour;
}
} // namespace

DdMidiFileItem::DdMidiFileItem() : icon (makeIcon())
{
    addAndMakeVisible (backgroundShape);
    backgroundShape.setFill (juce::Colour (background));
    addAndMakeVisible (iconShape);
    iconShape.setFill (juce::Colour (iconEnabled));

    // The drawables let mouse events pass through, so entering, leaving and pressing reach this
    // component rather than its children.
    for (auto* shape : { &backgroundShape, &iconShape })
        shape->setInterceptsMouseClicks (false, false);

    setTooltip ("Drag the generated Midi file into a Midi channel in any DAW.");

    // The default drag needs the item to be on screen; without a peer it reports that no drag
    // started, so exportAndDrag returns false.
    startDrag = [this] (const juce::File& file)
    {
        // The framework needs a window to drag from.
        if (getPeer() == nullptr)
            return false;

        // The file is offered for copying, not moving (canMoveFiles is false), and nothing is
        // called when the drop ends.
        return performExternalDragDropOfFiles ({ file.getFullPathName() }, false, this, nullptr);
    };
}

DdMidiFileItem::~DdMidiFileItem()
{
    // The fade timer is stopped before the members are destroyed.
    stopTimer();
}

juce::Path DdMidiFileItem::makeIcon()
{
    constexpr float left = 2.0f, right = 18.0f, top = 3.0f, bottom = 19.0f;
    constexpr float centreX = 10.0f, centreY = 11.0f, head = 3.0f, stroke = 1.4f;

    juce::Path lines;
    // Each end is pulled in by half the stroke width, so the square caps the stroker adds to the
    // shafts reach the box edges 2, 18, 3 and 19.
    lines.startNewSubPath (centreX, top + 0.7f);
    lines.lineTo (centreX, bottom - 0.7f);
    lines.startNewSubPath (left + 0.7f, centreY);
    lines.lineTo (right - 0.7f, centreY);

    // Open arrowheads at the four ends.
    for (const auto& [tip, dx, dy] : { std::tuple { juce::Point<float> (centreX, top + 0.7f), 0.0f, 1.0f },
                                       { juce::Point<float> (centreX, bottom - 0.7f), 0.0f, -1.0f },
                                       { juce::Point<float> (left + 0.7f, centreY), 1.0f, 0.0f },
                                       { juce::Point<float> (right - 0.7f, centreY), -1.0f, 0.0f } })
    {
        // Each arrowhead is two strokes from the tip back along the shaft, offset by head to both
        // sides; for the top tip (10, 3.7) with dx 0, dy 1 they run from (7, 6.7) to the tip and
        // on to (13, 6.7).
        lines.startNewSubPath (tip.x + head * (dx - dy), tip.y + head * (dy - dx));
        lines.lineTo (tip);
        lines.lineTo (tip.x + head * (dx + dy), tip.y + head * (dy + dx));
    }

    juce::Path outline;
    juce::PathStrokeType (stroke, juce::PathStrokeType::mitered, juce::PathStrokeType::square)
        .createStrokedPath (outline, lines);
    // Non-zero winding fills the places where stroked shafts and heads overlap instead of cutting
    // holes there.
    outline.setUsingNonZeroWinding (true);
    return PathFitting::fitted (outline, { left, top, right - left, bottom - top });
}

juce::Colour DdMidiFileItem::backgroundColour() const
{
    return fillOf (backgroundShape);
}

juce::Colour DdMidiFileItem::iconColour() const
{
    return fillOf (iconShape);
}

void DdMidiFileItem::resized()
{
    juce::Path rounded;
    rounded.addRoundedRectangle (getLocalBounds().toFloat(), corner);
    backgroundShape.setPath (rounded);

    // A copy is scaled, so icon keeps its unscaled shape for every later resize; the box is an
    // iconSize square centred by integer division, e.g. a 40 x 30 item puts it at (12, 7).
    auto placed = icon;
    const juce::Rectangle<float> box (static_cast<float> (getWidth() / 2 - iconSize / 2),
                                      static_cast<float> (getHeight() / 2 - iconSize / 2),
                                      static_cast<float> (iconSize), static_cast<float> (iconSize));
    placed.applyTransform (placed.getTransformToScaleToFit (box, true, juce::Justification::centred));
    iconShape.setPath (placed);
}

// Sets both fills from the enabled state, which also replaces any hover or pressed colours.
void DdMidiFileItem::showEnablement()
{
    const bool enabled = isEnabled();
    backgroundShape.setFill (juce::Colour (enabled ? background : backgroundDisabled));
    iconShape.setFill (juce::Colour (enabled ? iconEnabled : iconDisabled));
}

void DdMidiFileItem::enablementChanged()
{
    showEnablement();
}

// Restarts the fade towards the hover colour from its beginning; a disabled item does not fade.
void DdMidiFileItem::mouseEnter (const juce::MouseEvent&)
{
    if (!isEnabled())
        return;

    fadeOut = 0;
    fadeProgress = 0.0f;
    startTimer (fadeIntervalMs);
}

// Leaving starts the fade back from the hover colour and restores the icon colour, which a press
// may have changed; a disabled item gets the disabled icon colour and no fade.
void DdMidiFileItem::mouseExit (const juce::MouseEvent&)
{
    const bool enabled = isEnabled();

    if (enabled)
    {
        fadeOut = 1;
        fadeProgress = 0.0f;
        startTimer (fadeIntervalMs);
    }

    iconShape.setFill (juce::Colour (enabled ? iconEnabled : iconDisabled));
}

void DdMidiFileItem::timerCallback()
{
    // The check comes before the step, so the tick after the progress reaches 1 only stops the
    // timer.
    if (fadeProgress >= 1.0f)
    {
        stopTimer();
        return;
    }

    fadeProgress += fadeStep;
    // t runs from 0 to almost 1 while fading in and the other way while fading out.
    const float t = juce::jlimit (0.0f, largestBelowOne, fadeOut == 1 ? 1.0f - fadeProgress : fadeProgress);
    // a falls from 1 at t 0 to about 0.952 near t 1; at a = 1 the channels are 39, 40 and 44, the
    // normal background 0xff27282c, and near t 1 they rise to about 49, 50 and 54.
    const float a = 1.0f / (t * fadeBrighten + 1.0f);
    backgroundShape.setFill (juce::Colour (static_cast<juce::uint8> (static_cast<int> (255.0f - 216.0f * a)),
                                           static_cast<juce::uint8> (static_cast<int> (255.0f - 215.0f * a)),
                                           static_cast<juce::uint8> (static_cast<int> (255.0f - 211.0f * a))));
}

juce::MidiMessageSequence DdMidiFileItem::renderedSequence() const
{
    // With no PluginEditor above the item, the sequence is empty.
    if (auto* editor = findParentComponentOfClass<PluginEditor>())
        return editor->getProcessor().midiFileGenerator.getPublishedSequence();

    return {};
}

juce::File DdMidiFileItem::exportFile()
{
    const auto folder = PrivateTempFolder::forExports();
    // An empty File marks that the private folder could not be had; writeExport turns it into a
    // failure that names the temporary folder.
    return folder == juce::File() ? juce::File() : folder.getChildFile (fileName);
}

// The file is written beside its place and moved there once complete, so a
// host never reads a partial or an earlier file under the name.
juce::Result DdMidiFileItem::writeExport (const juce::MidiMessageSequence& sequence, const juce::File& file)
{
    if (file == juce::File())
        return juce::Result::fail ("no private folder for exported files can be made in "
                                   + juce::File::getSpecialLocation (juce::File::tempDirectory).getFullPathName());

    juce::MemoryOutputStream bytes;

    // The whole MIDI file is built in memory first, so a failure here writes nothing to disk.
    if (!writeMidiFile (sequence, bytes))
        return juce::Result::fail ("the MIDI file could not be made");

    return SafeFileWriter::replaceWith (file, bytes.getData(), bytes.getDataSize());
}

bool DdMidiFileItem::exportAndDrag (const juce::MidiMessageSequence& sequence, const juce::File& file)
{
    // A failed write is reported through the editor when there is one, and never starts a drag.
    if (const auto written = writeExport (sequence, file); written.failed())
    {
        if (auto* editor = findParentComponentOfClass<PluginEditor>())
            editor->showFileProblem ("The MIDI file was not exported", written.getErrorMessage());

        return false;
    }

    // With startDrag cleared, a file that was written still gives false.
    return startDrag != nullptr && startDrag (file);
}

void DdMidiFileItem::mouseDown (const juce::MouseEvent&)
{
    if (!isEnabled())
        return;

    // The pressed colours are set before the export and the drag begin.
    backgroundShape.setFill (juce::Colour (backgroundPressed));
    iconShape.setFill (juce::Colour (iconPressed));

    exportAndDrag (renderedSequence(), exportFile());
}

// The drag is started from the press, so pointer movement needs no handling here.
void DdMidiFileItem::mouseDrag (const juce::MouseEvent&) { }
