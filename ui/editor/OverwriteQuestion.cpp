#include "OverwriteQuestion.h"

#include "ClickOnlyMenuItem.h"
#include "PopupMenuQuestion.h"

namespace OverwriteQuestion
{
namespace
{
constexpr int minimumWidth = 180;
constexpr int itemHeight = 40;
} // namespace

juce::PopupMenu buildMenu (const juce::File& existing)
{
    juce::PopupMenu menu;
    PopupMenuQuestion::addTo (menu, "\"" + existing.getFileName() + "\" already exists");
    ClickOnlyMenuItem::addTo (menu, overwriteId, "Overwrite");
    menu.addItem (cancelId, "Cancel");
    return menu;
}

void ask (OwnedMenus& menus, juce::Component& target, const juce::File& existing, std::function<void()> overwrite)
{
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (&target)
                             .withMinimumWidth (minimumWidth)
                             .withStandardItemHeight (itemHeight);

    // The menu takes its keys (Escape) through the editor's window, which may
    // not have them: a file dialog that has just closed leaves them with no
    // window of the plug-in.
    target.grabKeyboardFocus();

    menus.show (buildMenu (existing), options,
                [overwrite = std::move (overwrite)] (int choice)
                {
                    if (choice == overwriteId && overwrite != nullptr)
                        overwrite();
                });
}
} // namespace OverwriteQuestion
