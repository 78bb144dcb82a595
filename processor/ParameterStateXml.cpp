/*
 * Saves parameter values by ID as XML and reads them back as optional plain values, one slot per
 * position in the ID list. restore applies them through setValue, which does not tell the host,
 * and returns the parameters that moved. Passing that list to announce then tells the host and
 * listeners about each one without a gesture.
 */
#include "ParameterStateXml.h"

#include <cmath>

namespace
{
constexpr const char* parameterType = "PARAM";
constexpr const char* idAttribute = "id";
constexpr const char* valueAttribute = "value";

std::optional<float> finiteNumber (const juce::String& text)
{
    // Text is accepted only if the whole string parses as a number, trailing whitespace aside. So
    // "1.5x", empty text and infinities give nothing. The clamp to ±1e30 keeps the float finite.
    auto position = text.getCharPointer();
    const auto number = juce::CharacterFunctions::readDoubleValue (position);
    const bool consumedAll = position.findEndOfWhitespace().isEmpty();

    if (text.trim().isEmpty() || !consumedAll || !std::isfinite (number))
        return std::nullopt;

    return static_cast<float> (juce::jlimit (-1.0e30, 1.0e30, number));
}
} // namespace

namespace ParameterStateXml
{
std::unique_ptr<juce::XmlElement> write (juce::AudioProcessorValueTreeState& parameters, const juce::StringArray& ids)
{
    auto sortedIds = ids;
    // A case-sensitive sort, giving the by-ID order of a fresh framework state.
    sortedIds.sort (false);
    juce::ValueTree tree ("mainparams");

    for (const auto& id : sortedIds)
    {
        // An ID with no parameter is skipped, so it has no PARAM child.
        if (const auto* value = parameters.getRawParameterValue (id))
        {
            juce::ValueTree parameter (parameterType);
            parameter.setProperty (idAttribute, id, nullptr);
            parameter.setProperty (valueAttribute, static_cast<double> (value->load()), nullptr);
            tree.appendChild (parameter, nullptr);
        }
    }

    return tree.createXml();
}

PlainValues read (const juce::XmlElement& parameterState, const juce::StringArray& ids)
{
    // Every slot starts empty and slot i belongs to ids[i]. A later child with the same ID
    // overwrites an earlier one, and unknown IDs are ignored.
    PlainValues values (static_cast<size_t> (ids.size()));

    for (const auto* child : parameterState.getChildWithTagNameIterator (parameterType))
    {
        const int index = ids.indexOf (child->getStringAttribute (idAttribute));

        if (index >= 0)
            values[static_cast<size_t> (index)] = finiteNumber (child->getStringAttribute (valueAttribute));
    }

    return values;
}

std::vector<juce::RangedAudioParameter*> restore (juce::AudioProcessorValueTreeState& parameters,
                                                  const juce::StringArray& ids, const PlainValues& values)
{
    std::vector<juce::RangedAudioParameter*> changed;

    for (int index = 0; index < ids.size() && index < static_cast<int> (values.size()); ++index)
    {
        auto* parameter = parameters.getParameter (ids[index]);
        const auto* stateValue = parameters.getRawParameterValue (ids[index]);

        if (parameter == nullptr || stateValue == nullptr)
            continue;

        const auto& value = values[static_cast<size_t> (index)];
        // With no value the parameter falls back to its default, so a restore also resets
        // parameters that are missing from the document.
        const float normalised = value.has_value() ? parameter->convertTo0to1 (*value) : parameter->getDefaultValue();
        // This is read before any write, so the extra writes below don't count as a change unless
        // the final value differs.
        const float previous = parameter->getValue();
        parameter->setValue (normalised);

        // The framework's parameter does not pass a plain value of -1 on to its
        // value-tree state before it has passed any other; another value first
        // gets it through.
        if (stateValue->load() != parameter->convertFrom0to1 (normalised))
        {
            // The detour goes to the opposite end of the range, 0 for a target above half and 1
            // otherwise, so it always differs from the target.
            parameter->setValue (normalised > 0.5f ? 0.0f : 1.0f);
            parameter->setValue (normalised);
        }

        if (parameter->getValue() != previous)
            changed.push_back (parameter);
    }

    return changed;
}

void announce (const std::vector<juce::RangedAudioParameter*>& changed)
{
    // No gesture is started or ended around these notifications.
    for (auto* parameter : changed)
        parameter->sendValueChangedMessageToListeners (parameter->getValue());
}
} // namespace ParameterStateXml
