#include "PopupClickGuard.h"

#include <juce_audio_processors/juce_audio_processors.h>

void PopupClickGuard::guard (juce::Component& covered, juce::Component& popup, Options options)
{
    new PopupClickGuard (covered, popup, std::move (options));
}

void PopupClickGuard::guardShownMenu (juce::Component& target)
{
    // A menu that could not be shown leaves whatever else is modal in front.
    if (auto* menu = juce::Component::getCurrentlyModalComponent(); menu != nullptr && menu->isOnDesktop())
        guard (coveredFor (target), *menu);
}

juce::Component& PopupClickGuard::coveredFor (juce::Component& target)
{
    if (auto* editor = dynamic_cast<juce::AudioProcessorEditor*> (&target))
        return *editor;

    if (auto* editor = target.findParentComponentOfClass<juce::AudioProcessorEditor>())
        return *editor;

    return *target.getTopLevelComponent();
}

PopupClickGuard::PopupClickGuard (juce::Component& coveredComponent, juce::Component& popupComponent,
                                  Options guardOptions)
    : covered (coveredComponent), popup (&popupComponent), popupParent (popupComponent.getParentComponent()),
      options (std::move (guardOptions))
{
    setComponentID (componentId);
    setMouseClickGrabsKeyboardFocus (false);
    setBounds (covered.getLocalBounds());

    if (popupParent == &covered)
    {
        // Right beneath the popup.
        covered.addAndMakeVisible (this, covered.getIndexOfChildComponent (popup));
    }
    else
    {
        setAlwaysOnTop (true);
        covered.addAndMakeVisible (this);
    }

    coveredScreenArea = popup->getScreenBounds();
    covered.addComponentListener (this);
    popup->addComponentListener (this);

    if (popup->isOnDesktop())
    {
        watchingMenus = true;
        juce::Desktop::getInstance().addGlobalMouseListener (&menuAreaWatcher);
    }
}

PopupClickGuard::~PopupClickGuard()
{
    if (watchingMenus)
        juce::Desktop::getInstance().removeGlobalMouseListener (&menuAreaWatcher);

    if (popup != nullptr)
        popup->removeComponentListener (this);

    covered.removeComponentListener (this);
}

bool PopupClickGuard::hitTest (int x, int y)
{
    if (options.letsThrough == nullptr)
        return true;

    auto* beneath = componentBeneath ({ x, y });
    return beneath == nullptr || !options.letsThrough (*beneath);
}

// The guard covers the editor from its origin, so its points are the editor's.
juce::Component* PopupClickGuard::componentBeneath (juce::Point<int> position)
{
    for (int i = covered.getIndexOfChildComponent (this); --i >= 0;)
    {
        auto* child = covered.getChildComponent (i);

        if (auto* found = child->getComponentAt (child->getLocalPoint (&covered, position)))
            return found;
    }

    return nullptr;
}

// Reached by a press on the guard once a modal popup has let it go, or at once
// for a popup that is not modal.
void PopupClickGuard::mouseDown (const juce::MouseEvent&)
{
    closePopup();
}

void PopupClickGuard::mouseUp (const juce::MouseEvent&)
{
    if (popup == nullptr)
        leave();
}

void PopupClickGuard::componentMovedOrResized (juce::Component& component, bool, bool wasResized)
{
    if (&component == popup)
    {
        coveredScreenArea = coveredScreenArea.getUnion (popup->getScreenBounds());
    }
    else if (&component == &covered && wasResized)
    {
        setBounds (covered.getLocalBounds());
        closePopup();
    }
}

void PopupClickGuard::componentVisibilityChanged (juce::Component& component)
{
    if (&component == popup && !popup->isVisible())
        popupClosed();
}

void PopupClickGuard::componentParentHierarchyChanged (juce::Component& component)
{
    if (&component == popup && popup->getParentComponent() != popupParent)
        popupClosed();
}

void PopupClickGuard::componentBeingDeleted (juce::Component& component)
{
    if (&component == popup)
    {
        popupClosed();
    }
    else if (&component == &covered)
    {
        // A popup of the editor goes with it.
        closePopup();
        delete this;
    }
}

// Every menu window (a sub-menu too) takes the input while it is open.
void PopupClickGuard::noteMenuWindows()
{
    auto& modal = *juce::ModalComponentManager::getInstance();

    for (int i = modal.getNumModalComponents(); --i >= 0;)
        if (auto* window = modal.getModalComponent (i); window != nullptr && window->isOnDesktop())
            coveredScreenArea = coveredScreenArea.getUnion (window->getScreenBounds());
}

void PopupClickGuard::closePopup()
{
    if (popup == nullptr)
        return;

    if (options.close != nullptr)
        options.close();
    else if (popup->isCurrentlyModal (false))
        popup->exitModalState (0);
}

void PopupClickGuard::popupClosed()
{
    if (popup == nullptr)
        return;

    popup->removeComponentListener (this);
    popup = nullptr;

    // A window of its own leaves the editor's pixels to the next paint, which
    // the windowing system may hold back until the pointer moves.
    covered.repaint (covered.getLocalArea (nullptr, coveredScreenArea));

    // The press that closed the popup is still going on: its release goes
    // here too.
    if (!isMouseButtonDown())
        leave();
}

void PopupClickGuard::leave()
{
    delete this;
}
