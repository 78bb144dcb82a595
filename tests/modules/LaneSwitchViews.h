#pragma once

#include "PluginStateChunk.h"

#include <array>
#include <vector>

// The eight mute and solo switches of a hosted instance as the host shows them
// and as the plug-in's state saves them.
namespace LaneSwitchViews
{
constexpr int firstMuteIndex = 86;
constexpr int firstSoloIndex = 90;
inline const std::array<const char*, 8> switchIds { "A_l", "A_m", "A_n", "A_o", "A_p", "A_q", "A_r", "A_s" };

using Switches = std::array<int, 8>; // mutes A..D, then solos A..D

// The plug-in's own parameters, without the VST3 wrapper's bypass switch.
inline juce::AudioProcessorParameter& switchParameter (juce::AudioPluginInstance& plugin, size_t index)
{
    std::vector<juce::AudioProcessorParameter*> own;

    for (auto* parameter : plugin.getParameters())
        if (parameter != plugin.getBypassParameter())
            own.push_back (parameter);

    return *own.at (firstMuteIndex + index);
}

inline Switches hostView (juce::AudioPluginInstance& plugin)
{
    Switches view {};

    for (size_t i = 0; i < view.size(); ++i)
        view[i] = switchParameter (plugin, i).getValue() > 0.5f ? 1 : 0;

    return view;
}

inline Switches savedView (juce::AudioPluginInstance& plugin)
{
    Switches view {};
    const auto state = PluginStateChunk::toXml (PluginStateChunk::read (plugin));
    const auto* parameters = state != nullptr ? state->getChildByName ("mainparams") : nullptr;

    for (size_t i = 0; i < view.size(); ++i)
    {
        const auto* parameter = parameters != nullptr ? parameters->getChildByAttribute ("id", switchIds[i]) : nullptr;
        view[i] = parameter == nullptr ? -1 : parameter->getDoubleAttribute ("value") > 0.5 ? 1 : 0;
    }

    return view;
}
} // namespace LaneSwitchViews
