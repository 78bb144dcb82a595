#pragma once

#include "ZoCLAF_Base.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// Stand-ins that show, without a mouse or a display, what the framework's own
// popups and pressed boxes look like in the interface style.

// A combo box painted in a fixed mouse state, for showing the pressed and hover
// looks without a mouse.
class StatefulCombo : public juce::ComboBox
{
public:
    StatefulCombo (ZoCLAF_Base& lookToUse, bool isPressed, bool isHovered);
    ~StatefulCombo() override;

    void paint (juce::Graphics& g) override;

private:
    ZoCLAF_Base& look;
    bool pressed, hovered;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StatefulCombo)
};

// A popup menu drawn item by item the way the framework's menu window draws it,
// at the sizes the look asks for.
class MenuPicture : public juce::Component
{
public:
    struct Item
    {
        juce::String text;
        bool separator = false, active = true, highlighted = false, ticked = false, subMenu = false, header = false;
    };

    MenuPicture (ZoCLAF_Base& lookToUse, std::vector<Item> menuItems, int minimumWidth, int standardHeight);

    void paint (juce::Graphics& g) override;

private:
    ZoCLAF_Base& look;
    std::vector<Item> items;
    std::vector<int> heights;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MenuPicture)
};

// A call-out box inside a component, pointing up at its top edge.
class CallOutPicture : public juce::Component
{
public:
    CallOutPicture();
    ~CallOutPicture() override;

    void resized() override;

private:
    struct Content : public juce::Component
    {
        void paint (juce::Graphics& g) override;
    };

    Content content;
    std::unique_ptr<juce::CallOutBox> box;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CallOutPicture)
};

// A slider's value bubble pointing down at the bottom edge.
class BubblePicture : public juce::Component
{
public:
    BubblePicture();

    void resized() override;

private:
    struct ValueBubble : public juce::BubbleComponent
    {
        void getContentSize (int& width, int& height) override;
        void paintContent (juce::Graphics& g, int width, int height) override;
    };

    ValueBubble bubble;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BubblePicture)
};
