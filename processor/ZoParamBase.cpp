/*
 * Builds one host parameter for each profile entry in a single group, and keeps an index-to-ID
 * list so parameters can be set by index. The profile must be filled before the value-tree state
 * is built, because the layout reads it. Resets go through setParameterByIndex, so the host and
 * listeners hear each change.
 */
#include "ZoParamBase.h"

#include <cmath>

namespace
{
// Fills the profile in place and returns it, so the member is complete in the initialiser list
// before parameters reads it.
QuilSeq_ParamProfile makeFilledProfile()
{
    QuilSeq_ParamProfile profile;
    profile.makeMyParamProfiles();
    return profile;
}
} // namespace

ZoParamBase::ZoParamBase (juce::AudioProcessor& processor)
    : profile (makeFilledProfile()), parameters (processor, nullptr, "QUINDREL", createParameterLayout())
{
    undoManager.clearUndoHistory();
    // Keeps at most 200 units but never fewer than the last 30 transactions.
    undoManager.setMaxNumberOfStoredUnits (undoUnitLimit, minimumUndoTransactions);
}

ZoParamBase::~ZoParamBase() = default;

juce::AudioProcessorValueTreeState::ParameterLayout ZoParamBase::createParameterLayout() const
{
    auto group = std::make_unique<juce::AudioProcessorParameterGroup> ("global", "Global", " | ");

    for (int index = 0; index < QuilSeq_ParamProfile::numParameters; ++index)
    {
        const auto attributes = juce::AudioProcessorValueTreeStateParameterAttributes()
                                    .withStringFromValueFunction (profile.valueToText[index])
                                    .withDiscrete (profile.isStepped (index))
                                    .withAutomatable (profile.isAutomatable (index));

        group->addChild (std::make_unique<juce::AudioProcessorValueTreeState::Parameter> (
            juce::ParameterID { profile.ids[index], profile.versionHints[index] }, profile.names[index],
            profile.ranges[index], profile.defaults[index], attributes));
    }

    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (std::move (group));
    return layout;
}

void ZoParamBase::initParameterIds()
{
    // clearQuick empties the list and keeps its storage.
    parameterIds.clearQuick();

    for (int index = 0; index < QuilSeq_ParamProfile::numParameters; ++index)
    {
        const auto& id = profile.ids[index];
        parameters.addParameterListener (id, this);
        parameterIds.add (id);
        // Calls the listener directly with each default, so engine data starts from the table
        // without going through the host.
        parameterChanged (id, profile.defaults[index]);
    }
}

void ZoParamBase::setParameterByIndex (int index, float value)
{
    // A NaN is dropped here, before it could be converted and sent to the host.
    if (!juce::isPositiveAndBelow (index, parameterIds.size()) || std::isnan (value))
        return;

    // convertTo0to1 maps the plain value through the parameter's range to the normalised value the
    // host expects.
    if (auto* parameter = parameters.getParameter (parameterIds[index]))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

void ZoParamBase::resetParametersToDefault()
{
    // Keeps two resets from interleaving their parameter changes.
    const juce::ScopedLock lock (resetLock);

    for (int index = 0; index < QuilSeq_ParamProfile::numParameters; ++index)
        if (!ParameterIndex::isLaneSwitch (index))
            setParameterByIndex (index, profile.defaults[index]);

    // The lane switches get their own pass after all the others; the method is virtual.
    resetLaneSwitchesToDefault();
}

void ZoParamBase::resetLaneSwitchesToDefault()
{
    for (int index = ParameterIndex::firstMute; index < ParameterIndex::firstMute + ParameterIndex::numLaneSwitches;
         ++index)
        setParameterByIndex (index, profile.defaults[index]);
}

// Tokens split on dots and ignore dots inside quotes. Three parts "1.2.3" give 1 + 0.2 + 3/100 =
// 1.23, and two parts "2.15" give 2 + 15/1000 = 2.015. Any other count gives 1.0.
double ZoParamBase::parseVersionNumber (const juce::String& version)
{
    juce::StringArray tokens;
    tokens.addTokens (version, ".", "\"");

    const auto fraction = [] (const juce::String& token)
    { return token.getDoubleValue() / std::pow (10.0, std::max (token.length(), 1) + 1); };

    if (tokens.size() == 3)
        return tokens[0].getDoubleValue() + tokens[1].getDoubleValue() * 0.1 + fraction (tokens[2]);

    if (tokens.size() == 2)
        return tokens[0].getDoubleValue() + fraction (tokens[1]);

    return 1.0;
}
