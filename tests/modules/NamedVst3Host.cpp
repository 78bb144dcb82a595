/*
 * Hosts one VST3 module loaded by path: it opens the library, creates the module's audio component
 * and its edit controller, connects the two, maps the parameter titles to IDs, then sets up,
 * activates and starts processing. Session acts both as the host application handed to each
 * initialize call and as the controller's component handler: it keeps the values the plug-in
 * reports, re-reads every parameter when asked to restart, and after each block keeps the last
 * output value of each parameter. Those maps are shared between the calling thread and the
 * plug-in's threads under valuesLock. The constructor loads, isReady tells whether processing
 * started, and the destructor unloads in reverse order.
 */
#include "NamedVst3Host.h"

#include "Vst3HostObjects.h"

#include <pluginterfaces/base/ibstream.h>
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivsthostapplication.h>
#include <pluginterfaces/vst/ivstmessage.h>
#include <pluginterfaces/vst/ivstprocesscontext.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <dlfcn.h>
#include <mutex>

using namespace Steinberg;
using namespace Vst3HostObjects;

namespace
{
// Used for setupProcessing and for the size of every channel buffer, so each processBlock call
// expects at most maximumBlockSize samples.
constexpr double sampleRate = 48000.0;
constexpr int maximumBlockSize = 1024;

// TUIDs are 16-byte arrays, compared byte for byte.
bool sameId (const TUID a, const TUID b)
{
    return std::memcmp (a, b, sizeof (TUID)) == 0;
}

// Yields null both for a null object and for any result other than kResultOk; a non-null result
// carries the reference the plug-in's queryInterface added, so the caller must release it.
template <typename Interface>
Interface* queried (FUnknown* object, const TUID iid)
{
    void* result = nullptr;
    return object != nullptr && object->queryInterface (iid, &result) == kResultOk ? static_cast<Interface*> (result)
                                                                                   : nullptr;
}

// The plug-in's state as the host keeps it.
class MemoryStream : public HostOwned<IBStream>
{
public:
    // Copies only what is left after position; count is clamped at zero for a negative request or
    // a position at the end. Example: 10 bytes at position 8, asked for 5, gives 2 and leaves
    // position at 10. It still returns kResultOk, so the reader sees the end only through
    // numBytesRead.
    tresult PLUGIN_API read (void* buffer, int32 numBytes, int32* numBytesRead) override
    {
        const auto available = static_cast<int32> (bytes.size()) - position;
        const auto count = std::max (0, std::min (numBytes, available));
        std::memcpy (buffer, bytes.data() + position, static_cast<size_t> (count));
        position += count;

        if (numBytesRead != nullptr)
            *numBytesRead = count;

        return kResultOk;
    }

    // Writes over the bytes from position on and grows the buffer only as far as needed: 4 bytes
    // at position 2 plus a 5-byte write leaves 7 bytes.
    tresult PLUGIN_API write (void* buffer, int32 numBytes, int32* numBytesWritten) override
    {
        const auto* first = static_cast<const char*> (buffer);
        bytes.resize (std::max (bytes.size(), static_cast<size_t> (position + numBytes)));
        std::copy (first, first + numBytes, bytes.begin() + position);
        position += numBytes;

        if (numBytesWritten != nullptr)
            *numBytesWritten = numBytes;

        return kResultOk;
    }

    // Any mode other than set or current counts from the end. The target is clamped to the stored
    // bytes, so a seek never grows the stream: at position 8 of 10, a current-relative 5 lands on
    // 10.
    tresult PLUGIN_API seek (int64 offset, int32 mode, int64* result) override
    {
        const int64 base = mode == kIBSeekSet ? 0 : (mode == kIBSeekCur ? position : static_cast<int64> (bytes.size()));
        position = static_cast<int32> (std::clamp<int64> (base + offset, 0, static_cast<int64> (bytes.size())));

        if (result != nullptr)
            *result = position;

        return kResultOk;
    }

    tresult PLUGIN_API tell (int64* result) override
    {
        *result = position;
        return kResultOk;
    }

private:
    std::vector<char> bytes;
    int32 position = 0;
};
} // namespace

// One object answers both roles, and the owning NamedVst3Host keeps it alive until unload has
// finished.
struct NamedVst3Host::Session : public Vst::IHostApplication, public Vst::IComponentHandler
{
    explicit Session (const std::string& hostName) : name (hostName) { }

    // The host's objects live as long as the session and count no references.
    tresult PLUGIN_API queryInterface (const TUID iid, void** object) override
    {
        // A request for FUnknown itself is answered with the host application view.
        if (sameId (iid, FUnknown_iid) || sameId (iid, Vst::IHostApplication_iid))
            *object = static_cast<Vst::IHostApplication*> (this);
        else if (sameId (iid, Vst::IComponentHandler_iid))
            *object = static_cast<Vst::IComponentHandler*> (this);
        else
            *object = nullptr;

        return *object != nullptr ? kResultOk : kNoInterface;
    }

    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

    // Each byte of the name becomes one 16-bit unit, and at most 127 are copied so the terminator
    // fits in the 128 units: a 200-character name arrives cut to 127.
    tresult PLUGIN_API getName (Vst::String128 result) override
    {
        const auto length = std::min<size_t> (name.size(), 127);

        for (size_t i = 0; i < length; ++i)
            result[i] = static_cast<Vst::TChar> (name[i]);

        result[length] = 0;
        return kResultOk;
    }

    // The host hands out no objects, messages included; the plug-in gets null and kNotImplemented.
    tresult PLUGIN_API createInstance (TUID, TUID, void** object) override
    {
        *object = nullptr;
        return kNotImplemented;
    }

    tresult PLUGIN_API beginEdit (Vst::ParamID) override
    {
        noteCall();
        return kResultOk;
    }

    // Only the latest value per ID is kept, and control() reads it back. beginEdit and endEdit do
    // nothing else than check their thread.
    tresult PLUGIN_API performEdit (Vst::ParamID id, Vst::ParamValue value) override
    {
        noteCall();
        const std::lock_guard<std::mutex> lock (valuesLock);
        controls[id] = value;
        return kResultOk;
    }

    tresult PLUGIN_API endEdit (Vst::ParamID) override
    {
        noteCall();
        return kResultOk;
    }

    // As Ardour does: every value read back at once.
    tresult PLUGIN_API restartComponent (int32 flags) override
    {
        noteCall();
        const std::lock_guard<std::mutex> lock (valuesLock);
        restarts.push_back ({ flags, std::this_thread::get_id() == processThread, insideProcessCall.load() });

        if ((flags & Vst::kParamValuesChanged) != 0)
            for (const auto id : parameterIds)
                controls[id] = controller->getParamNormalized (id);

        return kResultOk;
    }

    // processThread holds its default ID until the first block, so before any block only the
    // creating thread is exempt.
    void noteCall()
    {
        const auto thread = std::this_thread::get_id();

        if (thread != creatorThread && thread != processThread)
            ++foreignCalls;
    }

    bool load (const std::string& modulePath);
    bool startProcessing();
    void unload();

    std::string name;
    std::string failure;
    const std::thread::id creatorThread = std::this_thread::get_id();
    // Set by every processBlock call, so it tracks the last thread that processed a block.
    std::atomic<std::thread::id> processThread {};
    std::atomic<bool> insideProcessCall { false };
    std::atomic<int> foreignCalls { 0 };

    void* library = nullptr;
    IPluginFactory* factory = nullptr;
    Vst::IComponent* component = nullptr;
    Vst::IEditController* controller = nullptr;
    Vst::IAudioProcessor* processor = nullptr;
    std::vector<Vst::ParamID> parameterIds;
    std::map<std::string, Vst::ParamID> idsByTitle;

    // Guards controls, recorded and restarts; it is mutable so that the const accessors can lock
    // it.
    mutable std::mutex valuesLock;
    std::map<Vst::ParamID, double> controls, recorded;
    std::vector<Restart> restarts;

    // Reused by every block and emptied at the end of processBlock.
    ParameterChanges inputChanges, outputChanges;
    EventList inputEvents, outputEvents;
    std::vector<std::vector<float>> channels;
    std::vector<float*> channelPointers;
    std::vector<Vst::AudioBusBuffers> inputBuses, outputBuses;
    Vst::ProcessContext context {};
};

// Each step needs the ones before it. A failure stores a short reason in failure and returns
// false, and whatever was created by then is left for unload to release.
bool NamedVst3Host::Session::load (const std::string& modulePath)
{
    library = dlopen (modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);

    if (library == nullptr)
        return (failure = std::string ("dlopen: ") + dlerror()), false;

    using Entry = bool (*) (void*);
    using GetFactory = IPluginFactory* (*) ();

    if (auto moduleEntry = reinterpret_cast<Entry> (dlsym (library, "ModuleEntry"));
        moduleEntry == nullptr || !moduleEntry (library))
        return (failure = "ModuleEntry"), false;

    const auto getFactory = reinterpret_cast<GetFactory> (dlsym (library, "GetPluginFactory"));
    factory = getFactory != nullptr ? getFactory() : nullptr;

    if (factory == nullptr)
        return (failure = "GetPluginFactory"), false;

    // Takes the first class in the audio-effect category; the createInstance result is not
    // checked, so component stays null if no class yields one.
    for (int32 i = 0; i < factory->countClasses() && component == nullptr; ++i)
    {
        PClassInfo info;

        if (factory->getClassInfo (i, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0)
            factory->createInstance (info.cid, Vst::IComponent_iid, reinterpret_cast<void**> (&component));
    }

    if (component == nullptr || component->initialize (static_cast<Vst::IHostApplication*> (this)) != kResultOk)
        return (failure = "no component"), false;

    TUID controllerId;

    if (component->getControllerClassId (controllerId) != kResultOk
        || factory->createInstance (controllerId, Vst::IEditController_iid, reinterpret_cast<void**> (&controller))
               != kResultOk
        || controller->initialize (static_cast<Vst::IHostApplication*> (this)) != kResultOk)
        return (failure = "no edit controller"), false;

    auto* componentPoint = queried<Vst::IConnectionPoint> (component, Vst::IConnectionPoint_iid);
    auto* controllerPoint = queried<Vst::IConnectionPoint> (controller, Vst::IConnectionPoint_iid);

    if (componentPoint == nullptr || controllerPoint == nullptr)
        return (failure = "no connection points"), false;

    // Connected in both directions so either side can message the other; the queried references
    // are released once connect has been called.
    componentPoint->connect (controllerPoint);
    controllerPoint->connect (componentPoint);
    componentPoint->release();
    controllerPoint->release();
    controller->setComponentHandler (this);

    // Parameters whose info cannot be read are skipped. Titles are narrowed one unit per char, and
    // for a repeated title the last ID wins.
    for (int32 i = 0; i < controller->getParameterCount(); ++i)
    {
        Vst::ParameterInfo info {};

        if (controller->getParameterInfo (i, info) != kResultOk)
            continue;

        std::string title;

        for (int c = 0; c < 128 && info.title[c] != 0; ++c)
            title += static_cast<char> (info.title[c]);

        parameterIds.push_back (info.id);
        idsByTitle[title] = info.id;
    }

    return startProcessing();
}

bool NamedVst3Host::Session::startProcessing()
{
    // Also the readiness flag: isReady tests this pointer, and unload releases the reference.
    processor = queried<Vst::IAudioProcessor> (component, Vst::IAudioProcessor_iid);

    if (processor == nullptr)
        return (failure = "no audio processor"), false;

    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, maximumBlockSize, sampleRate };

    if (processor->setupProcessing (setup) != kResultOk)
        return (failure = "setupProcessing"), false;

    // One AudioBusBuffers entry per audio bus in the given direction, carrying only its channel
    // count at this point.
    const auto describe = [this] (Vst::BusDirection direction, std::vector<Vst::AudioBusBuffers>& buses)
    {
        for (int32 bus = 0; bus < component->getBusCount (Vst::kAudio, direction); ++bus)
        {
            Vst::BusInfo info {};
            component->getBusInfo (Vst::kAudio, direction, bus, info);
            buses.push_back ({});
            buses.back().numChannels = info.channelCount;
        }
    };

    describe (Vst::kInput, inputBuses);
    describe (Vst::kOutput, outputBuses);

    // Inputs come first, then outputs, one buffer of maximumBlockSize floats per channel. All
    // buffers exist before any pointer is taken.
    for (auto* buses : { &inputBuses, &outputBuses })
        for (const auto& bus : *buses)
            for (int32 channel = 0; channel < bus.numChannels; ++channel)
                channels.emplace_back (static_cast<size_t> (maximumBlockSize));

    for (auto& channel : channels)
        channelPointers.push_back (channel.data());

    // Pointers are handed out in the same order the buffers were made: a stereo input and a stereo
    // output get entries 0–1 and 2–3. channelPointers must not grow after this.
    auto* pointer = channelPointers.data();

    for (auto* buses : { &inputBuses, &outputBuses })
        for (auto& bus : *buses)
        {
            bus.channelBuffers32 = pointer;
            pointer += bus.numChannels;
        }

    // The transport always plays in 4/4 at DirectModuleHost::tempo, starting from project time
    // zero.
    context.state = Vst::ProcessContext::kPlaying | Vst::ProcessContext::kProjectTimeMusicValid
                    | Vst::ProcessContext::kTempoValid | Vst::ProcessContext::kTimeSigValid;
    context.sampleRate = sampleRate;
    context.tempo = DirectModuleHost::tempo;
    context.timeSigNumerator = 4;
    context.timeSigDenominator = 4;

    // Activation comes before setProcessing, whose result is not checked.
    if (component->setActive (true) != kResultOk)
        return (failure = "setActive"), false;

    processor->setProcessing (true);
    return true;
}

// Reverses load, and every step is skipped when its object is null, so it also works after a
// partial load. Processing stops before deactivation, the handler is cleared before the controller
// terminates, and ModuleExit and dlclose run only after all objects from the library are released.
void NamedVst3Host::Session::unload()
{
    if (processor != nullptr)
    {
        processor->setProcessing (false);
        component->setActive (false);
        processor->release();
    }

    if (controller != nullptr)
    {
        controller->setComponentHandler (nullptr);
        controller->terminate();
        controller->release();
    }

    if (component != nullptr)
    {
        component->terminate();
        component->release();
    }

    if (factory != nullptr)
        factory->release();

    if (library != nullptr)
    {
        if (auto moduleExit = reinterpret_cast<bool (*)()> (dlsym (library, "ModuleExit")))
            moduleExit();

        dlclose (library);
    }
}

NamedVst3Host::NamedVst3Host (const std::string& modulePath, const std::string& hostName)
    : session (std::make_unique<Session> (hostName))
{
    // With processor null, isReady reports false and failure() gives the reason.
    if (!session->load (modulePath))
        session->processor = nullptr;
}

NamedVst3Host::~NamedVst3Host()
{
    session->unload();
}

bool NamedVst3Host::isReady() const noexcept
{
    return session->processor != nullptr;
}

std::string NamedVst3Host::failure() const
{
    return session->failure;
}

// Returns 0 for an unknown title, the same as a parameter whose ID really is 0.
unsigned NamedVst3Host::parameterId (const std::string& title) const
{
    const auto found = session->idsByTitle.find (title);
    return found != session->idsByTitle.end() ? found->second : 0;
}

// Takes the component's own state into memory, rewinds it and sets it back on the component, then
// rewinds again for the controller.
bool NamedVst3Host::reloadState()
{
    MemoryStream state;

    if (session->component->getState (&state) != kResultOk)
        return false;

    state.seek (0, IBStream::kIBSeekSet, nullptr);

    if (session->component->setState (&state) != kResultOk)
        return false;

    // The framework's controller answers that it does not implement the rest.
    state.seek (0, IBStream::kIBSeekSet, nullptr);
    // Only kResultFalse counts as failure, so results such as kNotImplemented pass.
    return session->controller->setComponentState (&state) != kResultFalse;
}

// Queues a single point at sample 0 for the next block. If no queue can be added, the change is
// dropped without notice.
void NamedVst3Host::setParameter (unsigned id, double normalisedValue)
{
    int32 queueIndex = 0;

    if (auto* queue = session->inputChanges.addParameterData (id, queueIndex))
    {
        int32 pointIndex = 0;
        queue->addPoint (0, normalisedValue, pointIndex);
    }
}

void NamedVst3Host::processBlock (int numSamples)
{
    auto& s = *session;
    // Set before process, so calls the plug-in makes on this thread during and after the block are
    // not counted as foreign.
    s.processThread = std::this_thread::get_id();

    Vst::ProcessData data;
    data.processMode = Vst::kRealtime;
    data.symbolicSampleSize = Vst::kSample32;
    data.numSamples = numSamples;
    data.numInputs = static_cast<int32> (s.inputBuses.size());
    data.numOutputs = static_cast<int32> (s.outputBuses.size());
    data.inputs = s.inputBuses.data();
    data.outputs = s.outputBuses.data();
    data.inputParameterChanges = &s.inputChanges;
    data.outputParameterChanges = &s.outputChanges;
    data.inputEvents = &s.inputEvents;
    data.outputEvents = &s.outputEvents;
    data.processContext = &s.context;

    s.insideProcessCall = true;
    s.processor->process (data);
    s.insideProcessCall = false;

    {
        const std::lock_guard<std::mutex> lock (s.valuesLock);

        // The last point of each output queue is kept. An empty queue asks for point -1, which
        // fails and is skipped.
        for (int32 i = 0; i < s.outputChanges.getParameterCount(); ++i)
        {
            auto* queue = s.outputChanges.getParameterData (i);
            int32 offset = 0;
            Vst::ParamValue value = 0;

            if (queue != nullptr && queue->getPoint (queue->getPointCount() - 1, offset, value) == kResultOk)
                s.recorded[queue->getParameterId()] = value;
        }
    }

    s.inputChanges.clear();
    s.outputChanges.clear();
    s.inputEvents.clear();
    s.outputEvents.clear();
    // Project time in quarter notes is samples × tempo / (60 × rate): at 120 BPM, 48000 samples
    // give 2.0.
    s.context.projectTimeSamples += numSamples;
    s.context.projectTimeMusic =
        static_cast<double> (s.context.projectTimeSamples) * DirectModuleHost::tempo / (60.0 * sampleRate);
}

// Returns -1 when the plug-in never reported the ID; that value lies outside the normalised range
// of 0 to 1.
double NamedVst3Host::control (unsigned id) const
{
    const std::lock_guard<std::mutex> lock (session->valuesLock);
    const auto found = session->controls.find (id);
    return found != session->controls.end() ? found->second : -1.0;
}

double NamedVst3Host::recorded (unsigned id) const
{
    const std::lock_guard<std::mutex> lock (session->valuesLock);
    const auto found = session->recorded.find (id);
    return found != session->recorded.end() ? found->second : -1.0;
}

// Returns a copy taken under the lock, so the caller can use it while the plug-in keeps appending.
std::vector<NamedVst3Host::Restart> NamedVst3Host::restarts() const
{
    const std::lock_guard<std::mutex> lock (session->valuesLock);
    return session->restarts;
}

int NamedVst3Host::callsFromOtherThreads() const noexcept
{
    return session->foreignCalls;
}
