#include "HostStartAlignment.h"

bool hostNeedsStartAlignment (juce::PluginHostType::HostType host) noexcept
{
    using Host = juce::PluginHostType;

    if (host == Host::AppleLogic)
        return true;

    // Every Steinberg host: the enumeration lists them in one run.
    return host >= Host::SteinbergCubase4 && host <= Host::SteinbergTestHost;
}
