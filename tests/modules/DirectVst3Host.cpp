/*
 * Drives a VST3 instance loaded by JUCE through its IComponent and IAudioProcessor, without the
 * framework's hosting in between. The constructor collects the parameter ids, reserves one buffer
 * per channel of every bus and sets the fixed parts of the process context, while the event lists,
 * the parameter-change queues and a state stream live in Storage. Each processBlock points
 * ProcessData at this storage, runs process, counts the note-ons and changed parameters the module
 * sent back, clears all four queues and advances the sample position. readState fills the stream
 * through getState and reports how many bytes were written.
 */
#include "DirectVst3Host.h"
#include "Vst3HostObjects.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <pluginterfaces/base/ibstream.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstevents.h>
#include <pluginterfaces/vst/ivstparameterchanges.h>
#include <pluginterfaces/vst/ivstprocesscontext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

using namespace Steinberg;

namespace
{
using namespace Vst3HostObjects;

// Room for the module's whole state, reserved before it writes.
class StateStream : public HostOwned<IBStream>
{
public:
    // 16 MiB is reserved once so that writes never allocate. A state larger than this makes write
    // fail.
    StateStream() : bytes (16 * 1024 * 1024) { }

    tresult PLUGIN_API read (void*, int32, int32*) override { return kNotImplemented; }

    tresult PLUGIN_API write (void* buffer, int32 numBytes, int32* numBytesWritten) override
    {
        // A negative count or a write past the reserved end fails without copying anything.
        if (numBytes < 0 || position + numBytes > static_cast<int64> (bytes.size()))
            return kResultFalse;

        std::memcpy (bytes.data() + position, buffer, static_cast<size_t> (numBytes));
        position += numBytes;
        // size is the furthest byte written, so seeking back and rewriting keeps the larger
        // length.
        size = std::max (size, position);

        if (numBytesWritten != nullptr)
            *numBytesWritten = numBytes;

        return kResultOk;
    }

    tresult PLUGIN_API seek (int64 offset, int32 mode, int64* result) override
    {
        // Any mode other than set or current counts from the end. The result is clamped to the
        // range 0 to size, so a seek past the written data stops at its end.
        const int64 base = mode == kIBSeekSet ? 0 : (mode == kIBSeekCur ? position : size);
        position = std::clamp<int64> (base + offset, 0, size);

        if (result != nullptr)
            *result = position;

        return kResultOk;
    }

    tresult PLUGIN_API tell (int64* result) override
    {
        *result = position;
        return kResultOk;
    }

    // Rewinds the stream without freeing the reserved bytes.
    void clear() noexcept { size = position = 0; }
    int64 getSize() const noexcept { return size; }

private:
    std::vector<char> bytes;
    int64 size = 0;
    int64 position = 0;
};

// One bus's channels, each with room for the largest block.
struct BusStorage
{
    std::vector<std::vector<float>> channels;
    std::vector<float*> pointers;
};
} // namespace

struct DirectVst3Host::Storage
{
    Vst::IComponent* component = nullptr;
    Vst::IAudioProcessor* processor = nullptr;
    double sampleRate = 0.0;
    long long samplePosition = 0;
    std::vector<Vst::ParamID> parameterIds;

    std::vector<BusStorage> inputStorage, outputStorage;
    std::vector<Vst::AudioBusBuffers> inputBuses, outputBuses;

    EventList input, output;
    ParameterChanges inputChanges, outputChanges;
    Vst::ProcessContext context {};
    StateStream state;
};

namespace
{
// storage and buses are resized before any pointer is taken, so the per-bus vectors do not move
// afterwards and channelBuffers32 keeps pointing into them. Resizing them later would invalidate
// those pointers.
void reserveBuses (juce::AudioPluginInstance& plugin, bool isInput, int maximumBlockSize,
                   std::vector<BusStorage>& storage, std::vector<Vst::AudioBusBuffers>& buses)
{
    const auto numBuses = plugin.getBusCount (isInput);
    storage.resize (static_cast<size_t> (numBuses));
    buses.resize (static_cast<size_t> (numBuses));

    for (size_t bus = 0; bus < storage.size(); ++bus)
    {
        const auto numChannels = plugin.getChannelCountOfBus (isInput, static_cast<int> (bus));
        auto& channels = storage[bus];
        channels.channels.assign (static_cast<size_t> (numChannels),
                                  std::vector<float> (static_cast<size_t> (maximumBlockSize)));

        for (auto& channel : channels.channels)
            channels.pointers.push_back (channel.data());

        buses[bus].numChannels = numChannels;
        buses[bus].channelBuffers32 = channels.pointers.data();
    }
}
} // namespace

DirectVst3Host::DirectVst3Host (juce::AudioPluginInstance& plugin, double sampleRate, int maximumBlockSize)
    : storage (std::make_unique<Storage>())
{
    storage->sampleRate = sampleRate;
    storage->component = static_cast<Vst::IComponent*> (plugin.getPlatformSpecificData());

    // Without a component or an audio processor, processor stays null and isReady returns false.
    if (storage->component == nullptr
        || storage->component->queryInterface (Vst::IAudioProcessor_iid, reinterpret_cast<void**> (&storage->processor))
               != kResultOk)
    {
        storage->processor = nullptr;
        return;
    }

    // Only framework-hosted parameters get an id, read from the parameter ID string as an integer.
    // Their order is what addParameterChange's index refers to.
    for (auto* parameter : plugin.getParameters())
        if (const auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter))
            storage->parameterIds.push_back (static_cast<Vst::ParamID> (hosted->getParameterID().getLargeIntValue()));

    reserveBuses (plugin, true, maximumBlockSize, storage->inputStorage, storage->inputBuses);
    reserveBuses (plugin, false, maximumBlockSize, storage->outputStorage, storage->outputBuses);

    auto& context = storage->context;
    // Flags, tempo and time signature are fixed here; processBlock fills in the positions.
    context.state = Vst::ProcessContext::kPlaying | Vst::ProcessContext::kProjectTimeMusicValid
                    | Vst::ProcessContext::kBarPositionValid | Vst::ProcessContext::kTempoValid
                    | Vst::ProcessContext::kTimeSigValid;
    context.sampleRate = sampleRate;
    context.tempo = tempo;
    context.timeSigNumerator = 4;
    context.timeSigDenominator = 4;
}

DirectVst3Host::~DirectVst3Host()
{
    // Releases the reference that queryInterface added.
    if (storage->processor != nullptr)
        storage->processor->release();
}

bool DirectVst3Host::isReady() const noexcept
{
    return storage->processor != nullptr;
}

void DirectVst3Host::addNoteOn (int sampleOffset, int note)
{
    Vst::Event event {};
    event.busIndex = 0;
    event.sampleOffset = sampleOffset;
    event.type = Vst::Event::kNoteOnEvent;
    event.noteOn.pitch = static_cast<int16> (note);
    // Velocity 100 of 127, normalised as VST3 expects; a noteId of -1 gives the note no id.
    event.noteOn.velocity = 100.0f / 127.0f;
    event.noteOn.noteId = -1;
    storage->input.addEvent (event);
}

void DirectVst3Host::addParameterChange (int parameterIndex, float value)
{
    int32 queueIndex = 0;

    // at throws for an index past the collected ids. The point at offset 0 sets the value from the
    // start of the block.
    if (auto* queue = storage->inputChanges.addParameterData (
            storage->parameterIds.at (static_cast<size_t> (parameterIndex)), queueIndex))
    {
        int32 pointIndex = 0;
        queue->addPoint (0, value, pointIndex);
    }
}

void DirectVst3Host::processBlock (int numSamples)
{
    auto& context = storage->context;
    context.projectTimeSamples = storage->samplePosition;
    // At 48 kHz a beat is 24000 samples, so position 120000 gives 5 beats and a bar position of 4.
    context.projectTimeMusic = static_cast<double> (storage->samplePosition) / samplesPerBeat (storage->sampleRate);
    context.barPositionMusic = std::floor (context.projectTimeMusic / 4.0) * 4.0;

    Vst::ProcessData data;
    data.processMode = Vst::kRealtime;
    data.symbolicSampleSize = Vst::kSample32;
    data.numSamples = numSamples;
    data.numInputs = static_cast<int32> (storage->inputBuses.size());
    data.numOutputs = static_cast<int32> (storage->outputBuses.size());
    // A module with no buses in one direction gets a null array for that direction.
    data.inputs = storage->inputBuses.empty() ? nullptr : storage->inputBuses.data();
    data.outputs = storage->outputBuses.empty() ? nullptr : storage->outputBuses.data();
    data.inputParameterChanges = &storage->inputChanges;
    data.outputParameterChanges = &storage->outputChanges;
    data.inputEvents = &storage->input;
    data.outputEvents = &storage->output;
    data.processContext = &context;

    storage->processor->process (data);

    for (int32 i = 0; i < storage->output.getEventCount(); ++i)
    {
        Vst::Event event {};
        storage->output.getEvent (i, event);

        if (event.type == Vst::Event::kNoteOnEvent && event.noteOn.velocity > 0.0f)
            noteSent (event.noteOn.pitch);
    }

    // Each changed parameter counts once, however many points its queue holds.
    for (int32 i = 0; i < storage->outputChanges.getParameterCount(); ++i)
        noteValueTold();

    // Clearing every queue after each block keeps events and changes from carrying over into the
    // next block.
    storage->input.clear();
    storage->output.clear();
    storage->inputChanges.clear();
    storage->outputChanges.clear();
    storage->samplePosition += numSamples;
}

std::size_t DirectVst3Host::readState()
{
    storage->state.clear();
    // The stream is rewound first, so the size reported covers this state alone.
    storage->component->getState (&storage->state);
    return static_cast<std::size_t> (storage->state.getSize());
}
