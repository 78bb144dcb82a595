/*
 * Reports whether a host may resize the editor: no for the two listed host types, yes for every
 * other, for a given host or the one running now.
 */
#include "HostResizing.h"

namespace HostResizing
{
bool hostMayResize (juce::PluginHostType::HostType host)
{
    switch (host)
    {
        case juce::PluginHostType::FruityLoops:
        case juce::PluginHostType::Ardour: return false;
        default: return true;
    }
}

bool currentHostMayResize()
{
    return hostMayResize (juce::PluginHostType().type);
}
} // namespace HostResizing
