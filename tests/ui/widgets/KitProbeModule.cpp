// A loadable module holding the widget kit and its own copy of the framework,
// as a plug-in module does. Each call starts the framework, opens what an
// editor would (the default look, the shared looks, the typefaces, hover-fade
// widgets), draws it, closes it and shuts the framework down, leaving the
// typefaces and the shared registries to the module's unloading.
#include "DefaultLookScope.h"
#include "HoverFadeWidgets.h"
#include "SharedLooks.h"
#include "Typefaces.h"

namespace
{
int inkedPixels (const juce::Image& image)
{
    int count = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;

    return count;
}

int drawAnEditorsWorth()
{
    const DefaultLookScope defaultLook;
    Shared<QuilSeq_ColorTheme> theme;
    Shared<ZoCLAF_StepGateButton2> gateLook;
    Shared<ZoCLAF_CtrlBox> valueLook;
    Shared<NoteDispHandler> noteNames;

    juce::Component panel;
    panel.setSize (300, 60);
    AniStepButton cell;
    cell.setLookAndFeel (&gateLook.get());
    cell.setButtonText ("5");
    cell.getProperties().set (PropertyNames::isgate, 1);
    cell.setColour (juce::TextButton::buttonColourId, theme->laneColour (0));
    cell.setBounds (0, 0, 56, 52);
    panel.addAndMakeVisible (cell);

    AniSlider box;
    box.setLookAndFeel (&valueLook.get());
    box.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    box.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    box.setColour (juce::Slider::textBoxTextColourId, juce::Colours::white);
    box.setBounds (60, 0, 116, 43);
    panel.addAndMakeVisible (box);

    juce::Label caption ({}, noteNames->rangeText (36, 60));
    caption.setColour (juce::Label::textColourId, juce::Colours::white);
    caption.setBounds (180, 0, 120, 40);
    panel.addAndMakeVisible (caption);

    juce::Image image (juce::Image::ARGB, 300, 60, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        panel.paintEntireComponent (g, true);
    }

    cell.setLookAndFeel (nullptr);
    box.setLookAndFeel (nullptr);
    return getLightTypeface() != nullptr ? inkedPixels (image) : -1;
}
} // namespace

extern "C" __attribute__ ((visibility ("default"))) int quendrilKitProbe()
{
    const juce::ScopedJuceInitialiser_GUI moduleFramework;
    return drawAnEditorsWorth();
}
