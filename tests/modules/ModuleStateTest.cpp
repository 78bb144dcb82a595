// The state chunk through the host interface of the built modules: a state
// written, given to a fresh instance and written again is the same to the byte
// and plays the same notes; state calls work before the instance is prepared
// and again and again; restoring tells the host of no parameter change; bad
// chunks change nothing; MIDI handled just before a state is set leaves
// nothing of itself in the state set.
#include "MidiBeforeLoad.h"

namespace
{
constexpr int swingIndex = 1;
constexpr int octaveIndex = 2;
constexpr int velocityMaximumOfLaneCIndex = 65;

// All twelve patterns edited, a scale of their own, MIDI pattern selection on.
StateDocument twelvePatterns()
{
    StateDocument state;
    state.set ("Y_b", 1.0).set ("Z_d", 3.0).set ("Y_a", 4.0);

    for (int pattern = 0; pattern < 12; ++pattern)
    {
        const char lane = static_cast<char> ('A' + pattern % 4);
        state.laneWithAllGates (pattern, lane, 0.1 + 0.07 * pattern);
        state.setInPattern (pattern, juce::String ("B_") + lane + "_h", 15 - pattern);
        state.setInPattern (pattern, juce::String ("D_") + lane + "_i1" + juce::String (pattern % 10), 0.9);
        state.setInPattern (pattern, juce::String ("F_") + lane + "_i10", 0.2 + 0.05 * pattern);
    }

    state.scaleKeys ({ { "Z_e1", 1 },
                       { "Z_f1", 0 },
                       { "Z_e2", 1 },
                       { "Z_f2", 0 },
                       { "Z_e3", 1 },
                       { "Z_e4", 1 },
                       { "Z_f3", 0 },
                       { "Z_e5", 1 },
                       { "Z_f4", 1 },
                       { "Z_e6", 0 },
                       { "Z_f5", 1 },
                       { "Z_e7", 0 } });
    return state;
}

// A pattern note at the start of each stretch, through all twelve patterns.
std::vector<TimedMidiEvent> patternNotes()
{
    std::vector<TimedMidiEvent> notes;

    for (int pattern = 0; pattern < 12; ++pattern)
        notes.push_back (noteOnAt (pattern * 24000 + 100, 24 + (pattern * 5) % 12));

    return notes;
}

// Counts what the host hears of parameter changes, per parameter.
struct ParameterChangeCounter : juce::AudioProcessorListener
{
    explicit ParameterChangeCounter (juce::AudioProcessor& processorToWatch) : processor (processorToWatch)
    {
        processor.addListener (this);
    }

    ~ParameterChangeCounter() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override
    {
        if (juce::isPositiveAndBelow (index, static_cast<int> (changes.size())))
            ++changes[static_cast<size_t> (index)];
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override { }

    void reset()
    {
        for (auto& count : changes)
            count = 0;
    }

    int count (int first, int last) const
    {
        int sum = 0;

        for (int index = first; index <= last; ++index)
            sum += changes[static_cast<size_t> (index)];

        return sum;
    }

    int total() const { return count (0, static_cast<int> (changes.size()) - 1); }

    juce::AudioProcessor& processor;
    std::array<std::atomic<int>, 96> changes {};
};
} // namespace

using ModuleStateTest = ModuleTest;

TEST_P (ModuleStateTest, TwelvePatternsSurviveAFreshInstanceToTheByteAndPlayAlike)
{
    loadState (twelvePatterns());
    setParameter (swingIndex, 0.3f);
    setParameter (octaveIndex, 0.75f);
    setParameter (velocityMaximumOfLaneCIndex, 0.5f);
    const auto state = PluginStateChunk::read (plugin());
    ASSERT_GT (state.getSize(), 9u);

    const auto document = PluginStateChunk::toXml (state);
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getStringAttribute ("pname"), "Test");
    EXPECT_EQ (document->getChildByName ("maintree")->getChildByName ("snapmain")->getNumChildElements(), 12);

    juce::String error;
    auto freshInstance = loader.load (juce::File (GetParam().path), sampleRate, maximumBlockSize, error);
    ASSERT_NE (freshInstance, nullptr) << error;
    HostSession fresh (std::move (freshInstance), sampleRate, maximumBlockSize);
    ASSERT_TRUE (PluginStateChunk::write (fresh.plugin(), state));

    EXPECT_EQ (PluginStateChunk::read (fresh.plugin()), state);
    EXPECT_EQ (fresh.plugin().getParameters()[swingIndex]->getValue(),
               plugin().getParameters()[swingIndex]->getValue());

    const auto original = play (12 * 24000, { 512 }, patternNotes());
    const auto restored = fresh.render (12 * 24000, { 512 }, patternNotes());

    EXPECT_GE (noteOns (original).size(), 40u);
    EXPECT_TRUE (sameEvents (restored, original));
}

// The state of a fresh instance holds the pattern it plays in full, every row
// key with its default included; the patterns never stored stay empty.
TEST_P (ModuleStateTest, AFreshInstanceWritesThePatternItPlaysInFull)
{
    const auto document = PluginStateChunk::toXml (PluginStateChunk::read (plugin()));
    ASSERT_NE (document, nullptr);
    const auto* snapshots = document->getChildByName ("maintree")->getChildByName ("snapmain");
    ASSERT_NE (snapshots, nullptr);

    EXPECT_EQ (snapshots->getChildByName ("snap1")->getNumAttributes(), 5 * 4 * (2 + 16 + 16));

    for (int pattern = 2; pattern <= 12; ++pattern)
        EXPECT_EQ (snapshots->getChildByName ("snap" + juce::String (pattern))->getNumAttributes(), 0) << pattern;
}

// Hosts render offline right after loading a project: the block that follows
// a state restore plays the restored scale and pattern already.
TEST_P (ModuleStateTest, TheBlockAfterARestorePlaysItsScaleAndPattern)
{
    StateDocument state;
    state.set ("Y_a", 2.0).set ("Z_d", 1.0);

    for (int step = 0; step < 16; ++step)
    {
        const auto number = juce::String (step + 10);
        state.setInPattern (2, "B_A_i" + number, 1.0).setInPattern (2, "C_A_i" + number, step / 16.0);
    }

    // C and G only.
    std::map<juce::String, int> keys;

    for (const auto* key :
         { "Z_e1", "Z_f1", "Z_e2", "Z_f2", "Z_e3", "Z_e4", "Z_f3", "Z_e5", "Z_f4", "Z_e6", "Z_f5", "Z_e7" })
        keys[key] = 0;

    keys["Z_e1"] = keys["Z_e5"] = 1;
    loadState (state.scaleKeys (keys));

    const auto notes = noteOns (play (16 * samplesPerStep, { 4096 }));
    ASSERT_EQ (notes.size(), 16u);

    for (const auto& note : notes)
        EXPECT_TRUE (note.message.getNoteNumber() % 12 == 0 || note.message.getNoteNumber() % 12 == 7)
            << describeTimedEvent (note, sampleRate);
}

TEST_P (ModuleStateTest, StateCallsWorkBeforePreparationAndRepeatedly)
{
    const auto edited = [this]
    {
        loadState (twelvePatterns());
        return PluginStateChunk::read (plugin());
    }();

    juce::String error;
    auto instance = loader.load (juce::File (GetParam().path), sampleRate, maximumBlockSize, error);
    ASSERT_NE (instance, nullptr) << error;
    const auto initial = PluginStateChunk::read (*instance);
    ASSERT_GT (initial.getSize(), 9u);

    for (int round = 0; round < 3; ++round)
    {
        ASSERT_TRUE (PluginStateChunk::write (*instance, edited));
        EXPECT_EQ (PluginStateChunk::read (*instance), edited);
        ASSERT_TRUE (PluginStateChunk::write (*instance, initial));
        EXPECT_EQ (PluginStateChunk::read (*instance), initial);
    }

    ASSERT_TRUE (PluginStateChunk::write (*instance, edited));
    HostSession prepared (std::move (instance), sampleRate, maximumBlockSize);
    EXPECT_FALSE (noteOns (prepared.render (48000, { 512 })).empty());
    EXPECT_EQ (PluginStateChunk::read (prepared.plugin()), edited);
}

TEST_P (ModuleStateTest, RestoringStateTellsTheHostOnlyTheSwitchesValues)
{
    loadState (twelvePatterns());
    setParameter (swingIndex, 0.9f);
    setParameter (87, 1.0f); // mute B
    setParameter (90, 1.0f); // solo A
    const auto changed = PluginStateChunk::read (plugin());

    SetUp();
    ParameterChangeCounter host (plugin());

    // The second restore comes after the start-up guard of the mute and solo
    // rule is over: the restored solo must not rewrite the other lanes either.
    // A VST3 host refreshes every parameter itself when it sets a state; a VST2
    // host hears the values of the eight switches, once each, which a change
    // of its own made meanwhile could otherwise leave behind in the host.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE (round);
        ASSERT_TRUE (PluginStateChunk::write (plugin(), changed));

        if (isVst3())
            host.reset();

        EXPECT_EQ (host.total() - host.count (86, 93), 0);
        EXPECT_EQ (host.count (86, 93), isVst3() ? 0 : 8);
        host.reset();

        // Of this change the host hears only the rule's answer: the seven
        // other switches.
        setParameter (93, 1.0f); // solo D
        ASSERT_TRUE (waitUntil ([&] { return host.count (86, 92) >= 7; }));
        EXPECT_EQ (host.count (86, 92), 7);
        EXPECT_EQ (host.total() - host.count (86, 93), 0);
        host.reset();
    }

    EXPECT_EQ (plugin().getParameters()[swingIndex]->getValue(), 0.9f);
}

TEST_P (ModuleStateTest, BadChunksChangeNothing)
{
    loadState (twelvePatterns());
    const auto before = PluginStateChunk::read (plugin());
    juce::MemoryBlock truncated (before.getData(), before.getSize() / 2);
    juce::MemoryBlock random (4096);
    juce::Random generator (5);
    generator.fillBitsRandomly (random.getData(), random.getSize());
    // A chunk that says it holds 20 MB of text, and does.
    juce::MemoryBlock huge (20 * 1024 * 1024, false);
    huge.fillWith (' ');
    std::memcpy (huge.getData(), before.getData(), before.getSize() - 1);
    const auto hugeLength = static_cast<juce::uint32> (huge.getSize() - 8);
    std::memcpy (static_cast<char*> (huge.getData()) + 4, &hugeLength, 4);

    for (const juce::MemoryBlock* chunk : { &truncated, &random, &huge })
        PluginStateChunk::write (plugin(), *chunk);

    PluginStateChunk::write (plugin(), PluginStateChunk::fromXml (juce::XmlElement ("OTHER")));

    EXPECT_EQ (PluginStateChunk::read (plugin()), before);
    EXPECT_FALSE (noteOns (play (48000, { 512 })).empty());
}

// Without an editor each module serves its framework's messages on a thread of
// its own, and the host sets the state from another one: the engine takes the
// document at once, the main tree when the plug-in's thread comes to it.
TEST_P (ModuleStateTest, MidiHandledJustBeforeAStateIsSetLeavesNothingBehind)
{
    for (const auto& scenario : MidiBeforeLoad::cases())
    {
        SCOPED_TRACE (scenario.name);
        juce::String error;
        auto freshInstance = loader.load (juce::File (GetParam().path), sampleRate, maximumBlockSize, error);
        ASSERT_NE (freshInstance, nullptr) << error;
        HostSession fresh (std::move (freshInstance), sampleRate, maximumBlockSize);
        ASSERT_TRUE (MidiBeforeLoad::loadAsAFreshInstance (fresh, scenario));
        ASSERT_TRUE (waitUntil ([&] { return MidiBeforeLoad::showsNoteAfter (fresh.plugin(), scenario); }));

        SetUp();
        ASSERT_TRUE (MidiBeforeLoad::handleNotesThenLoad (*session, scenario));
        ASSERT_TRUE (waitUntil ([&] { return MidiBeforeLoad::showsNoteAfter (plugin(), scenario); }))
            << mainTreeProperty (plugin(), scenario.keyOfNoteAfter);

        EXPECT_EQ (PluginStateChunk::read (plugin()), PluginStateChunk::read (fresh.plugin()))
            << "transposition " << mainTreeProperty (plugin(), "A_i") << ", pattern "
            << mainTreeProperty (plugin(), "Y_a");
        EXPECT_EQ (MidiBeforeLoad::notesOfOneBar (*session), MidiBeforeLoad::notesOfOneBar (fresh));
    }
}

INSTANTIATE_TEST_SUITE_P (BuiltModules, ModuleStateTest, testing::ValuesIn (builtModules()), formatName);
