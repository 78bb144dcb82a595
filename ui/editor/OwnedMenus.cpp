#include "OwnedMenus.h"

#include "PopupClickGuard.h"

OwnedMenus::~OwnedMenus()
{
    // The framework offers no way to close one menu: close them all. Menus of
    // other windows close too, as they would at any click elsewhere.
    if (*open > 0)
        juce::PopupMenu::dismissAllActiveMenus();
}

void OwnedMenus::show (juce::PopupMenu menu, const juce::PopupMenu::Options& options,
                       std::function<void (int)> onChosen)
{
    ++*open;
    menu.showMenuAsync (options,
                        [owner = std::weak_ptr<int> (open), onChosen = std::move (onChosen)] (int result)
                        {
                            const auto stillOpen = owner.lock();

                            if (stillOpen == nullptr)
                                return;

                            --*stillOpen;

                            if (result != 0 && onChosen != nullptr)
                                onChosen (result);
                        });

    if (auto* target = options.getTargetComponent())
        PopupClickGuard::guardShownMenu (*target);
}
