#include "AsyncMenu.h"

#include "PopupClickGuard.h"

#include <vector>

namespace AsyncMenu
{
Sizes sizesForEditorWidth (int editorWidth) noexcept
{
    const auto width = static_cast<double> (juce::jmax (editorWidth, 0));
    return { static_cast<int> (width * 0.075), static_cast<int> (width * 0.026) };
}

juce::PopupMenu::Options optionsFor (juce::Component& target, int editorWidth)
{
    const auto sizes = sizesForEditorWidth (editorWidth);
    return juce::PopupMenu::Options()
        .withTargetComponent (&target)
        .withMinimumWidth (sizes.minimumWidth)
        .withStandardItemHeight (sizes.standardItemHeight);
}

std::function<void (int)> guarded (std::initializer_list<juce::Component*> components,
                                   std::function<void (int)> onResult)
{
    std::vector<juce::Component::SafePointer<juce::Component>> watched;

    for (auto* component : components)
        watched.emplace_back (component);

    return [watched = std::move (watched), onResult = std::move (onResult)] (int result)
    {
        if (result == 0 || onResult == nullptr)
            return;

        for (const auto& component : watched)
            if (component == nullptr)
                return;

        onResult (result);
    };
}

void show (juce::PopupMenu menu, const juce::PopupMenu::Options& options,
           std::initializer_list<juce::Component*> components, std::function<void (int)> onResult)
{
    menu.showMenuAsync (options, guarded (components, std::move (onResult)));

    if (auto* target = options.getTargetComponent())
        PopupClickGuard::guardShownMenu (*target);
}
} // namespace AsyncMenu
