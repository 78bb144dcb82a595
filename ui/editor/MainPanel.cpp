/*
 * Builds the editor's content (the wordmark, the maker's logo, the version text and the child
 * panels) and lays them out through MainPanelLayout. The layout follows the main tree's
 * expanded-section and bottom-panel state. Section operations look up the PluginEditor among the
 * parents, so each does nothing while the panel has no such parent. The lane mute and GATE mode
 * updates run once after a delay, and again whenever parameter values are shown afresh.
 */
#include "MainPanel.h"

#include "BrandDrawables.h"
#include "EditorLayout.h"
#include "FontFactory.h"
#include "PluginEditor.h"
#include "ProductInfo.h"
#include "StateKeys.h"

MainPanel::MainPanel (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree tree, GlobalData& data,
                      juce::UndoManager& undo)
    : mainTree (tree), wordmark (BrandDrawables::createWordmark()), makerLogo (BrandDrawables::createMakerLogo()),
      gateSec (parameters, tree, undo, data), holdSec (parameters, tree, undo, data),
      lengSec (parameters, tree, undo, data), ptchSec (parameters, tree, undo, data),
      veloSec (parameters, tree, undo, data), bottomPanel (parameters, data, tree, undo), tooltipPanel (tree, undo)
{
    // Both brand drawables are expected; in release builds a missing one is skipped here and in
    // resized.
    jassert (wordmark != nullptr && makerLogo != nullptr);

    for (auto* drawable : std::initializer_list<juce::Drawable*> { wordmark.get(), makerLogo.get() })
        if (drawable != nullptr)
            addAndMakeVisible (drawable);

    // A drawable is drawn unclipped by default, and a transformed one then in
    // every repaint of the editor; the logo's image lies within its bounds.
    if (makerLogo != nullptr)
        makerLogo->setPaintingIsUnclipped (false);

    versionShape.setFill (juce::Colour (versionColour));
    addAndMakeVisible (versionShape);

    for (juce::Component* child : std::initializer_list<juce::Component*> {
             &gateSec, &holdSec, &lengSec, &ptchSec, &veloSec, &menuPanel, &bottomPanel, &tooltipPanel })
        addAndMakeVisible (child);

    // Deferred by laneStateDelayMs because both updates look up the PluginEditor among the
    // parents, and inside its own constructor the panel has not yet been added to one.
    deferred.schedule (laneStateDelayMs,
                       [this]
                       {
                           updateLaneMuteState();
                           updateGateSectionMode();
                       });
}

MainPanel::~MainPanel() = default;

// Maps a MainPanelLayout section index to its component; any index other than pitch, length, hold
// or velocity, including negative ones, yields the GATE section.
SecBase& MainPanel::section (int sectionIndex)
{
    switch (sectionIndex)
    {
        case MainPanelLayout::pitch: return ptchSec;
        case MainPanelLayout::length: return lengSec;
        case MainPanelLayout::hold: return holdSec;
        case MainPanelLayout::velocity: return veloSec;
        default: return gateSec;
    }
}

void MainPanel::resized()
{
    // The layout is read from the tree on every resize, so a new expanded section or bottom-panel
    // state shows only once the panel is laid out again.
    const auto layout = MainPanelLayout::compute (getWidth(), getHeight(), EditorLayout::expandedSection (mainTree),
                                                  EditorLayout::bottomPanelHidden (mainTree));

    if (wordmark != nullptr)
        wordmark->setBounds (layout.wordmark);

    if (makerLogo != nullptr && layout.makerLogo.getWidth() > 0.0f)
    {
        // The image is chosen for the size the logo is drawn at on the screen.
        const float pixelWidth = layout.makerLogo.getWidth() * getApproximateScaleFactorForComponent (this);
        auto image = BrandDrawables::makerLogoForWidth (pixelWidth);

        // Only a change of image width replaces the image, so repeated layouts at one scale keep
        // the current image.
        if (image.getWidth() != makerLogoImageWidth)
        {
            makerLogoImageWidth = image.getWidth();
            makerLogo->setImage (image);
        }

        // Stretches the chosen image onto the fractional logo rectangle, whatever its pixel size.
        makerLogo->setTransformToFit (layout.makerLogo, juce::RectanglePlacement::stretchToFit);
    }

    updateVersionShape (layout.versionText);
    menuPanel.setBounds (layout.menuPanel);
    tooltipPanel.setBounds (layout.tooltipPanel);

    // setExpanded comes before setBounds, so each section already has its mode when setBounds
    // resizes it.
    for (int index = 0; index < MainPanelLayout::numSections; ++index)
    {
        auto& child = section (index);
        child.setExpanded (layout.expanded[static_cast<size_t> (index)]);
        child.setBounds (layout.sections[static_cast<size_t> (index)]);
    }

    // A hidden bottom panel keeps its last bounds until it is shown again.
    bottomPanel.setVisible (layout.bottomPanelVisible);

    if (layout.bottomPanelVisible)
        bottomPanel.setBounds (layout.bottomPanel);
}

void MainPanel::updateVersionShape (juce::Rectangle<float> area)
{
    // The version text becomes one line of glyph outlines fitted into the area, squeezed
    // horizontally down to versionMinimumHorizontalScale before it would be cut short.
    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (FontFactory::withPointHeight ("Medium", versionPointHeight),
                          "ver " + juce::String (ProductInfo::version), area.getX(), area.getY(), area.getWidth(),
                          area.getHeight(), juce::Justification::bottomLeft, 1, versionMinimumHorizontalScale);
    juce::Path outline;
    glyphs.createPath (outline);
    versionShape.setPath (outline);
}

bool MainPanel::isAboutArea (juce::Point<int> position) noexcept
{
    // Strict bounds in panel coordinates: x from 19 to 199 and any y below 100, negative values
    // included.
    return position.x > aboutAreaLeft && position.x < aboutAreaRight && position.y < aboutAreaBottom;
}

void MainPanel::mouseDown (const juce::MouseEvent& event)
{
    if (!isAboutArea (event.getPosition()))
        return;

    // Outside an editor a press on the wordmark does nothing.
    if (auto* editor = findParentComponentOfClass<PluginEditor>())
        editor->showMessageWindow();
}

void MainPanel::setMainTree (juce::ValueTree tree)
{
    // Only the bottom panel and the menu bar take this tree; resized keeps reading mainTree, the
    // tree given at construction.
    bottomPanel.attachScaleTree (tree);
    menuPanel.setMainTree (tree);
}

void MainPanel::showParameterValues()
{
    // Shows the values again in the bottom panel and in the lane switches of all five sections,
    // then reapplies the mute and GATE states, which also depend on parameters.
    bottomPanel.showParameterValues();

    for (auto* child : std::initializer_list<SecBase*> { &gateSec, &holdSec, &lengSec, &ptchSec, &veloSec })
        for (int lane = 0; lane < LaneNames::numLanes; ++lane)
            child->lane (lane).getLaneSwitches().showParameterValues();

    updateLaneMuteState();
    updateGateSectionMode();
}

void MainPanel::toggleExpandedSection (int sectionIndex)
{
    // The stored value is the section index minus one: LENGTH (2) stores 1, HOLD 2, VELOCITY 3.
    // GATE and PITCH map to 0, which no collapsible section matches, so all collapse.
    const int toExpand = juce::jmax (sectionIndex - 1, 0);
    const int current = juce::jmax (EditorLayout::expandedSection (mainTree), 0);
    // Example: with HOLD expanded (stored 2), toggling HOLD stores 0 and collapses it, while
    // toggling LENGTH stores 1 and moves the expansion there.
    mainTree.setProperty (StateKeys::expandedSection, current == toExpand ? 0 : toExpand, nullptr);

    if (auto* editor = findParentComponentOfClass<PluginEditor>())
        editor->updateLayoutFromState();
}

void MainPanel::updateLaneMuteState()
{
    // With no parent editor every lane counts as unmuted.
    std::array<bool, LaneNames::numLanes> muted {};

    if (auto* editor = findParentComponentOfClass<PluginEditor>())
        muted = editor->getMuteStates();

    for (auto* child : std::initializer_list<SecBase*> { &gateSec, &holdSec, &lengSec, &ptchSec, &veloSec })
        child->setLaneMuteState (muted);
}

void MainPanel::updateGateSectionMode()
{
    // Advance mode value 2 is the one this panel treats as MIDI trigger.
    constexpr int midiTrigger = 2;
    auto* editor = findParentComponentOfClass<PluginEditor>();

    if (editor != nullptr && editor->getAdvanceMode() == midiTrigger)
    {
        gateSec.setEnabled (false);
        // Neither the section nor its children take clicks, so presses pass to what lies beneath.
        gateSec.setInterceptsMouseClicks (false, false);
        return;
    }

    gateSec.setEnabled (true);
    gateSec.setInterceptsMouseClicks (true, true);
    // The mute state is reapplied only on this branch; while GATE is disabled its lanes are left
    // as they were.
    updateLaneMuteState();
}

void MainPanel::nudgeSectionSteps (int sectionIndex, bool right)
{
    // Indices outside 0 to 4 are ignored here, whereas section() would fall back to GATE.
    if (!juce::isPositiveAndBelow (sectionIndex, MainPanelLayout::numSections))
        return;

    auto& target = section (sectionIndex);

    for (int lane = 0; lane < LaneNames::numLanes; ++lane)
    {
        auto& row = target.lane (lane);

        // A lane row may have sliders, buttons or both; whichever is missing is skipped.
        if (auto* sliders = row.getStepSliders())
            sliders->nudgeSteps (right);

        if (auto* buttons = row.getStepButtons())
            buttons->nudgeSteps (right);
    }
}
