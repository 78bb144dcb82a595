/*
 * Draws a section as a rounded header bar with its title. When the section is expanded, it also
 * draws its lane rows, each with a stripe in that lane's colour; muted lanes are faded, and the
 * whole section is faded while it is disabled. The five section types differ only in title,
 * section index, collapsibility and row pitch. A press on the header of a collapsible section asks
 * the enclosing MainPanel to toggle it, and setExpanded then changes what is drawn.
 */
#include "PlaceholderSections.h"

#include "FontFactory.h"
#include "MainPanel.h"

namespace
{
// Row pitches: gate and hold use 53, while pitch, length and velocity use 69.
constexpr int gateLanePitch = 53;
constexpr int sliderLanePitch = 69;
} // namespace

PlaceholderSection::PlaceholderSection (const juce::String& sectionTitle, int index, bool canCollapse, int pitch)
    : title (sectionTitle), sectionIndex (index), collapsible (canCollapse), lanePitch (pitch)
{
    // Not opaque, since the header's top corners are rounded and the rows need not fill the
    // height, so the parent shows through.
    setOpaque (false);
}

PlaceholderSection::~PlaceholderSection() = default;

void PlaceholderSection::setExpanded (bool shouldBeExpanded)
{
    // Repaints only on a real change; repeated calls with the same value cost nothing.
    if (expanded != shouldBeExpanded)
    {
        expanded = shouldBeExpanded;
        repaint();
    }
}

void PlaceholderSection::setLaneMuteState (const std::array<bool, numLanes>& muted)
{
    if (mutedLanes != muted)
    {
        mutedLanes = muted;
        repaint();
    }
}

bool PlaceholderSection::isLaneShownMuted (int lane) const
{
    // A lane out of range reads as not muted instead of indexing past the array.
    return juce::isPositiveAndBelow (lane, numLanes) && mutedLanes[static_cast<size_t> (lane)];
}

juce::Rectangle<int> PlaceholderSection::laneRowBounds (int lane) const
{
    // Rows stack below the header, each taking its pitch or whatever height remains. At a height
    // of 200 with pitch 53, lane 0 is y 33, h 52; lane 2 is y 139, h 52; lane 3 gets only 9, so y
    // 192, h 8. Rows past the bottom get height 0, and a lane out of range gets an empty
    // rectangle.
    const int header = juce::jmin (getHeight(), headerHeight);
    int top = header;
    int rest = getHeight() - header;

    for (int row = 0; row < numLanes; ++row)
    {
        const int pitch = juce::jmin (rest, lanePitch);

        // The +1 and -1 leave a one-pixel gap above each row.
        if (row == lane)
            return { 0, top + 1, getWidth(), juce::jmax (pitch - 1, 0) };

        top += pitch;
        rest -= pitch;
    }

    return {};
}

void PlaceholderSection::paint (juce::Graphics& g)
{
    // A disabled section is painted into a layer at mutedLaneAlpha, fading everything together.
    if (!isEnabled())
        g.beginTransparencyLayer (mutedLaneAlpha);

    paintSection (g);

    if (!isEnabled())
        g.endTransparencyLayer();
}

void PlaceholderSection::paintSection (juce::Graphics& g)
{
    const auto background = theme->colours[QuilSeq_ColorTheme::sectionBackground];
    const auto width = static_cast<float> (getWidth());
    const float header = static_cast<float> (juce::jmin (getHeight(), headerHeight));

    juce::Path bar;
    // Only the two top corners are rounded.
    bar.addRoundedRectangle (0.0f, 0.0f, width, header, headerCorner, headerCorner, true, true, false, false);
    g.setColour (background);
    g.fillPath (bar);

    g.setColour (juce::Colour (titleColour));
    g.setFont (FontFactory::withPointHeight ("Medium", titlePointHeight));
    g.drawText (title, juce::Rectangle<float> (titleX, 0.0f, width - titleX, header), juce::Justification::centredLeft,
                false);

    if (!isExpanded())
        return;

    for (int lane = 0; lane < numLanes; ++lane)
    {
        const auto row = laneRowBounds (lane);
        // A muted lane fades both its row and its stripe by the same alpha.
        const float alpha = isLaneShownMuted (lane) ? mutedLaneAlpha : 1.0f;
        g.setColour (background.withMultipliedAlpha (alpha));
        g.fillRect (row);
        g.setColour (theme->laneColour (lane).withMultipliedAlpha (alpha));
        g.fillRect (row.withWidth (juce::jmin (laneStripeWidth, row.getWidth())));
    }
}

void PlaceholderSection::mouseDown (const juce::MouseEvent& event)
{
    // Only collapsible sections react, and only to presses within the header's 32 units.
    if (!collapsible || event.y >= headerHeight)
        return;

    // Outside a MainPanel the press does nothing.
    if (auto* mainPanel = findParentComponentOfClass<MainPanel>())
        mainPanel->toggleExpandedSection (sectionIndex);
}

// Gate and pitch are never collapsible, so isExpanded is always true for them; length, hold and
// velocity are collapsible.
GateSec::GateSec (juce::AudioProcessorValueTreeState&, juce::ValueTree, juce::UndoManager&, GlobalData&)
    : PlaceholderSection ("GATE", MainPanelLayout::gate, false, gateLanePitch)
{
}

PtchSec::PtchSec (juce::AudioProcessorValueTreeState&, juce::ValueTree, juce::UndoManager&, GlobalData&)
    : PlaceholderSection ("PITCH", MainPanelLayout::pitch, false, sliderLanePitch)
{
}

LengSec::LengSec (juce::AudioProcessorValueTreeState&, juce::ValueTree, juce::UndoManager&, GlobalData&)
    : PlaceholderSection ("LENGTH", MainPanelLayout::length, true, sliderLanePitch)
{
}

HoldSec::HoldSec (juce::AudioProcessorValueTreeState&, juce::ValueTree, juce::UndoManager&, GlobalData&)
    : PlaceholderSection ("HOLD", MainPanelLayout::hold, true, gateLanePitch)
{
}

VeloSec::VeloSec (juce::AudioProcessorValueTreeState&, juce::ValueTree, juce::UndoManager&, GlobalData&)
    : PlaceholderSection ("VELOCITY", MainPanelLayout::velocity, true, sliderLanePitch)
{
}
