/*
 * Sizes popup menus from the editor width and moves them to open upwards inside an area. Menus are
 * shown asynchronously with a handler that runs only for a chosen item while every named component
 * still exists. PopupClickGuard then handles the click that dismisses the menu.
 */
#include "AsyncMenu.h"

#include "PopupClickGuard.h"

#include <vector>

namespace AsyncMenu
{
Sizes sizesForEditorWidth (int editorWidth) noexcept
{
    // A negative width counts as 0. At width 800 the sizes are 60 and 20 (800 * 0.026 = 20.8,
    // truncated).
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

juce::PopupMenu::Options aboveTargetWithin (const juce::PopupMenu::Options& options, juce::Component& area,
                                            int menuWidth)
{
    // Keeps the menu's right edge this far inside the area, in menu units: the
    // menu's position is rounded to whole menu units.
    constexpr int edgeMargin = 4;

    // The menu is as wide as its widest row with its border on both sides, or
    // its minimum width.
    const int border = juce::LookAndFeel::getDefaultLookAndFeel().getPopupMenuBorderSizeWithOptions (options);
    const int width = juce::jmax (menuWidth + 2 * border, options.getMinimumWidth());
    const auto scale = juce::Component::getApproximateScaleFactorForComponent (options.getTargetComponent());
    const auto within = area.getScreenBounds();
    // Converts the menu width and margin to screen pixels to find the rightmost left edge: area
    // right 1000, width 120 and scale 1.5 give 1000 - 186 = 814.
    const int lastLeft = within.getRight() - juce::roundToInt (static_cast<float> (width + edgeMargin) * scale);
    auto targetArea = options.getTargetScreenArea();
    // The upper limit never falls below the area's left, so a menu wider than the area starts at
    // its left edge; only x moves.
    targetArea.setX (juce::jlimit (within.getX(), juce::jmax (within.getX(), lastLeft), targetArea.getX()));

    return options.withTargetScreenArea (targetArea)
        .withPreferredPopupDirection (juce::PopupMenu::Options::PopupDirection::upwards);
}

std::function<void (int)> guarded (std::initializer_list<juce::Component*> components,
                                   std::function<void (int)> onResult)
{
    std::vector<juce::Component::SafePointer<juce::Component>> watched;

    // A null entry becomes a null safe pointer, so the handler never runs.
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

    // Without a target component nothing is guarded.
    if (auto* target = options.getTargetComponent())
        PopupClickGuard::guardShownMenu (*target);
}
} // namespace AsyncMenu
