/*
 * Lists a hosted plug-in's program names. An extensions visitor picks up the VST3 component when
 * there is one, and its unit information is then walked list by list and program by program. Any
 * other instance falls back to the framework's program count and names.
 */
#include "ProgramNames.h"

#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>

namespace
{
juce::StringArray vst3ProgramNames (Steinberg::Vst::IComponent& component)
{
    juce::StringArray names;
    Steinberg::Vst::IUnitInfo* unitInfo = nullptr;

    // Without IUnitInfo the result is an empty list, not the framework's names.
    if (component.queryInterface (Steinberg::Vst::IUnitInfo::iid, reinterpret_cast<void**> (&unitInfo))
            != Steinberg::kResultOk
        || unitInfo == nullptr)
        return names;

    for (Steinberg::int32 list = 0; list < unitInfo->getProgramListCount(); ++list)
    {
        Steinberg::Vst::ProgramListInfo info {};

        // A list whose info cannot be read is skipped, and so is any single program whose name
        // request fails.
        if (unitInfo->getProgramListInfo (list, info) != Steinberg::kResultOk)
            continue;

        for (Steinberg::int32 program = 0; program < info.programCount; ++program)
        {
            Steinberg::Vst::String128 name {};

            if (unitInfo->getProgramName (info.id, program, name) == Steinberg::kResultOk)
                names.add (juce::String (
                    juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (name))));
        }
    }

    unitInfo->release();
    return names;
}
} // namespace

namespace ProgramNames
{
juce::StringArray of (juce::AudioPluginInstance& plugin)
{
    struct Vst3Component : juce::ExtensionsVisitor
    {
        void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }

        Steinberg::Vst::IComponent* component = nullptr;
    } vst3;

    plugin.getExtensions (vst3);

    if (vst3.component != nullptr)
        return vst3ProgramNames (*vst3.component);

    juce::StringArray names;

    for (int program = 0; program < plugin.getNumPrograms(); ++program)
        names.add (plugin.getProgramName (program));

    return names;
}
} // namespace ProgramNames
