/*
 * Both queries open a connection of their own per call. One asks whether XdndSelection has an
 * owner; the other lists a window's property atoms and looks for one named property.
 */
#include "ExternalDrag.h"

#include "DisplayConnection.h"

namespace ExternalDrag
{
bool isUnderWay()
{
    const auto display = openDisplay();
    return display != nullptr
           && XGetSelectionOwner (display.get(), XInternAtom (display.get(), "XdndSelection", False)) != None;
}

bool hasDeliveredTo (unsigned long window, const char* property)
{
    const auto display = openDisplay();

    if (display == nullptr)
        return false;

    int count = 0;
    auto* properties = XListProperties (display.get(), window, &count);
    // Interning with False creates the atom when it does not exist yet, so the comparison works
    // for any name.
    const auto wanted = XInternAtom (display.get(), property, False);
    bool found = false;

    for (int i = 0; i < count; ++i)
        found = found || properties[i] == wanted;

    if (properties != nullptr)
        XFree (properties);

    return found;
}
} // namespace ExternalDrag
