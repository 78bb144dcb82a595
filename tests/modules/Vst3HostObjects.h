/*
 * Fixed-capacity VST3 event lists and parameter-change containers that a host fills before a
 * process call and the module reads during it. ParameterChanges holds up to 128 ParameterQueue
 * slots of 8 points each, and EventList holds DirectModuleHost::maximumEventsPerBlock events. When
 * full, each refuses further additions with kResultFalse or nullptr. Clearing resets only the
 * counts, and slots past a count are never read.
 */
#pragma once

#include "DirectModuleHost.h"

#include <pluginterfaces/vst/ivstevents.h>
#include <pluginterfaces/vst/ivstparameterchanges.h>

#include <array>

// What a host of the tests' own hands a VST3 module's process call: its events
// and its input and output parameter changes, each with room reserved, so that
// nothing the host does allocates in a block.
namespace Vst3HostObjects
{
using namespace Steinberg;

// The module only uses these objects during the call they are handed to: they
// live as long as the host and count no references.
template <typename Interface>
class HostOwned : public Interface
{
public:
    // Every interface id is refused, FUnknown's included, so a module reaches these objects only
    // through the pointer it was handed.
    tresult PLUGIN_API queryInterface (const TUID, void** object) override
    {
        *object = nullptr;
        return kNoInterface;
    }

    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }
};

class EventList : public HostOwned<Vst::IEventList>
{
public:
    int32 PLUGIN_API getEventCount() override { return count; }

    tresult PLUGIN_API getEvent (int32 index, Vst::Event& event) override
    {
        if (index < 0 || index >= count)
            return kInvalidArgument;

        event = events[static_cast<size_t> (index)];
        return kResultOk;
    }

    tresult PLUGIN_API addEvent (Vst::Event& event) override
    {
        // A full list drops the caller's event and leaves the list unchanged.
        if (count == static_cast<int32> (events.size()))
            return kResultFalse;

        events[static_cast<size_t> (count++)] = event;
        return kResultOk;
    }

    void clear() noexcept { count = 0; }

private:
    std::array<Vst::Event, DirectModuleHost::maximumEventsPerBlock> events {};
    int32 count = 0;
};

class ParameterQueue : public HostOwned<Vst::IParamValueQueue>
{
public:
    // Reusing a slot leaves its old points in the array, where the zeroed count hides them.
    void reset (Vst::ParamID newId) noexcept
    {
        id = newId;
        count = 0;
    }

    Vst::ParamID PLUGIN_API getParameterId() override { return id; }
    int32 PLUGIN_API getPointCount() override { return count; }

    tresult PLUGIN_API getPoint (int32 index, int32& sampleOffset, Vst::ParamValue& value) override
    {
        if (index < 0 || index >= count)
            return kInvalidArgument;

        sampleOffset = points[static_cast<size_t> (index)].sampleOffset;
        value = points[static_cast<size_t> (index)].value;
        return kResultOk;
    }

    // Points are kept in call order, with no sorting by sampleOffset.
    tresult PLUGIN_API addPoint (int32 sampleOffset, Vst::ParamValue value, int32& index) override
    {
        if (count == static_cast<int32> (points.size()))
            return kResultFalse;

        index = count++;
        points[static_cast<size_t> (index)] = { sampleOffset, value };
        return kResultOk;
    }

private:
    struct Point
    {
        int32 sampleOffset;
        Vst::ParamValue value;
    };

    Vst::ParamID id = 0;
    std::array<Point, 8> points {};
    int32 count = 0;
};

class ParameterChanges : public HostOwned<Vst::IParameterChanges>
{
public:
    int32 PLUGIN_API getParameterCount() override { return count; }

    Vst::IParamValueQueue* PLUGIN_API getParameterData (int32 index) override
    {
        return index >= 0 && index < count ? &queues[static_cast<size_t> (index)] : nullptr;
    }

    // A second add for an id already present returns its queue and index. Adding 5, 9, then 5
    // gives index 0 the third time, and count stays 2. With 128 distinct ids in use, a new id gets
    // nullptr and index is left at 128.
    Vst::IParamValueQueue* PLUGIN_API addParameterData (const Vst::ParamID& id, int32& index) override
    {
        for (index = 0; index < count; ++index)
            if (queues[static_cast<size_t> (index)].getParameterId() == id)
                return &queues[static_cast<size_t> (index)];

        if (count == static_cast<int32> (queues.size()))
            return nullptr;

        index = count++;
        queues[static_cast<size_t> (index)].reset (id);
        return &queues[static_cast<size_t> (index)];
    }

    // Queues keep their old ids until addParameterData resets a slot.
    void clear() noexcept { count = 0; }

private:
    std::array<ParameterQueue, 128> queues {};
    int32 count = 0;
};
} // namespace Vst3HostObjects
