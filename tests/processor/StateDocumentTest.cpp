// The state document: what getStateInformation writes and setStateInformation
// and the preset loader read, on the message thread.
#include "StateTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace StateTest;

namespace
{
float plainValue (PluginProcessor& processor, const char* id)
{
    // Reads the parameter's current plain value through the state's raw atomic value.
    return processor.parameters.getRawParameterValue (id)->load();
}

juce::XmlElement& child (juce::XmlElement& parent, const char* tag)
{
    // A missing child is reported as a test failure that names the tag.
    auto* found = parent.getChildByName (tag);
    EXPECT_NE (found, nullptr) << tag;
    return *found;
}

// The document a processor writes, to be changed by a test.
std::unique_ptr<juce::XmlElement> documentFrom (PluginProcessor& processor)
{
    return documentOf (stateOf (processor));
}

// Counts property changes, child additions and removals heard on a tree. It is used to prove that
// writing the state leaves the tree untouched.
struct TreeChangeCounter : juce::ValueTree::Listener
{
    explicit TreeChangeCounter (juce::ValueTree treeToWatch) : tree (std::move (treeToWatch))
    {
        tree.addListener (this);
    }
    // The listener is removed on destruction, so the tree never calls back into a destroyed
    // counter.
    ~TreeChangeCounter() override { tree.removeListener (this); }

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++changes; }
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { ++changes; }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { ++changes; }

    juce::ValueTree tree;
    int changes = 0;
};

bool sameScale (PluginProcessor& a, PluginProcessor& b)
{
    // Compares the note maps of the tables published for the message thread, which are what the
    // scale edits end up changing.
    return a.globalData.scaleData.messageTables().noteMap == b.globalData.scaleData.messageTables().noteMap;
}
} // namespace

TEST (StateDocument, AllTwelvePatternsSurviveAFreshInstanceToTheByteAndPlayAlike)
{
    ProcessorHarness source;
    ASSERT_TRUE (editEveryPattern (source.processor));
    auto scale = source.processor.mainTree.getChildWithName ("scaletree");

    // These five scale toggles are cleared so that the scale differs from chromatic, making a
    // matching scale in the target meaningful.
    for (const auto* key : { "Z_f1", "Z_f2", "Z_e3", "Z_f4", "Z_e7" })
        scale.setProperty (key, 0, nullptr);

    source.setTree ("Z_d", 3.0);
    source.setTree ("Y_b", 1.0);
    source.setParameter ("A_b", -0.37f);
    source.setParameter ("A_c", 3.0f);
    source.setParameter ("F_C_f", 0.25f);
    source.processor.setPresetName ("Twelve Patterns");

    const auto state = stateOf (source.processor);
    ProcessorHarness target;
    load (target.processor, state);

    // The target writes back exactly the bytes it loaded.
    EXPECT_EQ (stateOf (target.processor), state);
    EXPECT_EQ (allPatternRows (target.processor.globalData), allPatternRows (source.processor.globalData));
    EXPECT_EQ (target.processor.globalData.currentPattern, 5);
    EXPECT_EQ (target.processor.getPresetName(), "Twelve Patterns");
    EXPECT_EQ (plainValue (target.processor, "A_b"), -0.37f);

    const auto chromatic = ScaleTables::chromatic().noteMap;
    // The scale tables update asynchronously, so messages are pumped until both instances show the
    // same, non-chromatic note map.
    ASSERT_TRUE (pumpUntil (
        [&]
        {
            return sameScale (source.processor, target.processor)
                   && source.processor.globalData.scaleData.messageTables().noteMap != chromatic;
        }));

    // The patterns are selected by MIDI notes while both play.
    std::vector<PlayedEvent> played[2];
    ProcessorHarness* harnesses[2] { &source, &target };

    for (int i = 0; i < 2; ++i)
    {
        for (const int pattern : { 5, 0, 11, 3, 7 })
        {
            // Each pattern is chosen by note 24 plus its index, for example note 35 for pattern
            // 11. One 500-sample block carries the note, then 47500 more samples follow, 48000 per
            // pattern.
            const auto first = harnesses[i]->playBlock (500, { noteOn (24 + pattern) });
            played[i].insert (played[i].end(), first.begin(), first.end());
            const auto rest = harnesses[i]->play (47500, 500);
            played[i].insert (played[i].end(), rest.begin(), rest.end());
        }
    }

    // More than 40 events shows the patterns really played, so the equal sequences that follow are
    // not trivially empty.
    EXPECT_GT (played[0].size(), 40u);
    EXPECT_EQ (played[1], played[0]);
}

TEST (StateDocument, TheChunkIsTheDocumentAsTheFrameworkWritesIt)
{
    const auto edited = [] (ProcessorHarness& harness) { editCurrentPattern (harness.processor, 4); };
    const auto everyPattern = [] (ProcessorHarness& harness) { ASSERT_TRUE (editEveryPattern (harness.processor)); };
    // Covers a pattern index given as 1.5, escaped and non-ASCII text, a live value whose text
    // differs from its snapshot's, and a key belonging to no row. Each must still be written
    // exactly as the framework would write it.
    const auto oddDocument = [] (ProcessorHarness& harness)
    {
        // Decimal text for the pattern, text that needs escaping, a live row
        // held as text that reads as its snapshot's number, a key of no row.
        const auto document =
            juce::parseXML ("<QUENDRIL pname=\"a&lt;b&gt; &amp; &quot;q&quot; \u00e9\u4e2d\">"
                            "<maintree Y_a=\"1.5\" C_A_i10=\"0.25000\" A_k=\"1\" note=\"x'y&#10;z\">"
                            "<snapmain><snap2 C_A_i10=\"0.25\" B_A_h=\"7\"/><snap3 D_D_i25=\"0.3\"/></snapmain>"
                            "<scaletree Z_e2=\"0\" sc_presetname=\"\u00fcber &lt;scale&gt;\"/></maintree></QUENDRIL>");
        ASSERT_NE (document, nullptr);
        ASSERT_TRUE (harness.processor.loadStateFromXml (document.get()));
        harness.setTree ("C_B_i12", 0.75);
    };
    const auto binaryValue = [] (ProcessorHarness& harness)
    { harness.processor.mainTree.setProperty ("blob", juce::var (juce::MemoryBlock ("\x01\x02", 2)), nullptr); };

    const std::vector<std::pair<const char*, std::function<void (ProcessorHarness&)>>> states {
        { "fresh", [] (ProcessorHarness&) {} },    { "the shown pattern edited", edited },
        { "every pattern edited", everyPattern },  { "an odd document loaded", oddDocument },
        { "a value of binary data", binaryValue },
    };

    for (const auto& [name, prepare] : states)
    {
        // Each state starts from a fresh harness, so the cases cannot affect one another.
        ProcessorHarness harness;
        prepare (harness);
        EXPECT_EQ (stateOf (harness.processor), chunkOfStateXml (harness.processor)) << name;
    }
}

TEST (StateDocument, WritingCarriesTheLatestEditsWithoutTouchingTheTree)
{
    ProcessorHarness harness;
    // Both live rows are edited after the last store, so only a writer that merges them in will
    // put them in the snapshot.
    harness.setTree (rowKey ("C_", 'A', 'i', 3), 0.77);
    harness.setTree (rowKey ("B_", 'A', 'i', 3), 1);
    const auto before = harness.processor.mainTree.createCopy();
    TreeChangeCounter counter (harness.processor.mainTree);

    const auto document = documentFrom (harness.processor);
    const auto* snapshot = child (child (*document, "maintree"), "snapmain").getChildByName ("snap1");

    ASSERT_NE (snapshot, nullptr);
    // The current pattern is the first, so its edits must appear in snap1.
    EXPECT_EQ (snapshot->getStringAttribute (rowKey ("C_", 'A', 'i', 3)).getFloatValue(), 0.77f);
    EXPECT_EQ (snapshot->getStringAttribute (rowKey ("B_", 'A', 'i', 3)), "1");
    // No listener call and an equivalent tree show that the writer merged the live edits into the
    // document without storing them into the tree.
    EXPECT_EQ (counter.changes, 0);
    EXPECT_TRUE (harness.processor.mainTree.isEquivalentTo (before));
}

TEST (StateDocument, HasTheDocumentedLayout)
{
    ProcessorHarness harness;
    harness.processor.setPresetName ("Layout");
    harness.setTree ("B_A_i12", 1);
    harness.setTree ("B_B_h", 6);
    harness.setTree ("C_A_i10", 0.3);
    const auto document = documentFrom (harness.processor);

    EXPECT_TRUE (document->hasTagName ("QUENDRIL"));
    EXPECT_EQ (document->getStringAttribute ("pluginVersion"), "1.0");
    EXPECT_EQ (document->getStringAttribute ("pname"), "Layout");
    // Exactly two children, parameters first and then the tree.
    ASSERT_EQ (document->getNumChildElements(), 2);
    EXPECT_TRUE (document->getChildElement (0)->hasTagName ("mainparams"));
    EXPECT_TRUE (document->getChildElement (1)->hasTagName ("maintree"));

    // The parameters as the framework writes a fresh parameter state: by ID.
    const auto& parameterState = *document->getChildElement (0);
    // 95 parameters, each a PARAM element with an id. Compared with a case-sensitive sorted copy,
    // the ids must already be in sorted order.
    ASSERT_EQ (parameterState.getNumChildElements(), 95);
    juce::StringArray ids;

    for (const auto* parameter : parameterState.getChildIterator())
    {
        EXPECT_TRUE (parameter->hasTagName ("PARAM"));
        ids.add (parameter->getStringAttribute ("id"));
    }

    auto sorted = ids;
    sorted.sort (false);
    EXPECT_EQ (ids, sorted);
    // A_a's default is written as a decimal, 7.0.
    EXPECT_EQ (parameterState.getChildByAttribute ("id", "A_a")->getStringAttribute ("value"), "7.0");

    auto& tree = *document->getChildElement (1);
    // The tree stores the current pattern index 0 as "0.0" and the value 15 of A_y.
    EXPECT_EQ (tree.getStringAttribute ("Y_a"), "0.0");
    EXPECT_EQ (tree.getStringAttribute ("A_y"), "15.0");
    ASSERT_EQ (tree.getNumChildElements(), 2);
    EXPECT_TRUE (tree.getChildElement (1)->hasTagName ("scaletree"));
    auto& snapshots = *tree.getChildElement (0);
    ASSERT_TRUE (snapshots.hasTagName ("snapmain"));
    // One snapshot per pattern, snap1 to snap12, in order.
    ASSERT_EQ (snapshots.getNumChildElements(), 12);

    for (int pattern = 0; pattern < 12; ++pattern)
        EXPECT_TRUE (snapshots.getChildElement (pattern)->hasTagName ("snap" + juce::String (pattern + 1)));

    // The current pattern's snapshot holds every row key (20 rows of 34 keys),
    // defaults included; gate steps, last steps, play modes and locks are whole
    // numbers, pitch steps the stored float widened. A pattern never stored
    // stays empty. The live rows are all there.
    const auto& current = *snapshots.getChildElement (0);
    // 20 rows times 34 keys = 680 attributes, defaults included.
    EXPECT_EQ (current.getNumAttributes(), 680);
    EXPECT_EQ (current.getStringAttribute ("B_A_i12"), "1");
    EXPECT_EQ (current.getStringAttribute ("B_A_i13"), "0");
    EXPECT_EQ (current.getStringAttribute ("B_B_h"), "6");
    EXPECT_EQ (current.getStringAttribute ("B_A_h"), "15");
    EXPECT_EQ (current.getStringAttribute ("B_A_g"), "0");
    EXPECT_EQ (current.getStringAttribute ("C_A_j25"), "0");
    EXPECT_EQ (current.getStringAttribute ("C_A_i10").getFloatValue(), 0.3f);
    EXPECT_EQ (current.getStringAttribute ("C_B_i10").getFloatValue(), 0.26f);
    EXPECT_EQ (current.getStringAttribute ("F_D_i25").getFloatValue(), 0.79f);

    for (int pattern = 1; pattern < 12; ++pattern)
        EXPECT_EQ (snapshots.getChildElement (pattern)->getNumAttributes(), 0);

    EXPECT_EQ (tree.getStringAttribute ("B_A_h"), "15");
    // The same value is "1" in the snapshot but "1.0" on the tree, because the snapshot writes
    // whole numbers while the tree keeps a double.
    EXPECT_EQ (tree.getStringAttribute ("B_A_i12"), "1.0");
    EXPECT_EQ (tree.getStringAttribute ("F_D_i25").getFloatValue(), 0.79f);

    // Attributes in name order: equal states write equal text.
    for (int i = 1; i < tree.getNumAttributes(); ++i)
        EXPECT_LT (tree.getAttributeName (i - 1), tree.getAttributeName (i));
}

TEST (StateDocument, CurrentPatternFromAFileIsKeptWithinRangeSoItsEditsAreSaved)
{
    // Each text for Y_a is paired with the pattern it must select. 14 and 1e300 are limited to 11.
    // -3, nan, abc and the empty text fall to 0. 7.9 truncates to 7.
    const std::vector<std::pair<juce::String, int>> cases {
        { "14", 11 }, { "-3", 0 }, { "nan", 0 }, { "1e300", 11 }, { "abc", 0 }, { "7.9", 7 }, { "", 0 },
    };

    ProcessorHarness reference;
    const auto written = documentFrom (reference.processor);

    for (const auto& [text, pattern] : cases)
    {
        SCOPED_TRACE ("Y_a=\"" + text + "\"");
        auto document = std::make_unique<juce::XmlElement> (*written);
        auto& tree = child (*document, "maintree");
        tree.setAttribute ("Y_a", text);
        // The edit goes into the snapshot of the expected pattern, for example snap8 for pattern
        // 7, so finding 0.6 live proves that pattern was selected.
        child (child (tree, "snapmain"), ("snap" + juce::String (pattern + 1)).toRawUTF8())
            .setAttribute ("C_A_i10", 0.6);

        ProcessorHarness harness;
        ASSERT_TRUE (harness.processor.loadStateFromXml (document.get()));

        EXPECT_EQ (harness.processor.globalData.currentPattern, pattern);
        EXPECT_FLOAT_EQ (static_cast<float> (harness.processor.mainTree["C_A_i10"]), 0.6f);

        // Editing after the load and saving must put the edit into that same snapshot and save the
        // limited index. An index left out of range would have no snapshot to receive the edit.
        harness.setTree ("C_A_i11", 0.4);
        const auto saved = documentFrom (harness.processor);
        const auto& savedTree = child (*saved, "maintree");
        const auto* savedSnapshot =
            savedTree.getChildByName ("snapmain")->getChildByName ("snap" + juce::String (pattern + 1));
        EXPECT_EQ (savedTree.getStringAttribute ("Y_a").getIntValue(), pattern);
        EXPECT_EQ (savedSnapshot->getStringAttribute ("C_A_i11").getFloatValue(), 0.4f);
    }
}

TEST (StateDocument, MissingPartsLeaveADefinedState)
{
    ProcessorHarness source;
    source.setAllGates ('C', 0.9);
    source.setParameter ("A_c", 4.0f);
    const auto written = documentFrom (source.processor);

    // Each target has rows of its own in pattern 3 and a parameter changed.
    const auto prepareTarget = [] (ProcessorHarness& target)
    {
        auto snapshot = snapshotOf (target.processor, 3);
        snapshot.setProperty ("C_B_i12", 0.8, nullptr);
        target.processor.globalData.loadSnapshot (snapshot, 3);
        target.setParameter ("A_c", 0.0f);
    };

    {
        SCOPED_TRACE ("no maintree: only the parameters load");
        auto document = std::make_unique<juce::XmlElement> (*written);
        document->removeChildElement (document->getChildByName ("maintree"), true);
        ProcessorHarness target;
        prepareTarget (target);
        const auto treeBefore = target.processor.mainTree.createCopy();
        const auto rowsBefore = allPatternRows (target.processor.globalData);

        ASSERT_TRUE (target.processor.loadStateFromXml (document.get()));
        // With no tree element, the tree and every pattern's rows stay as they were, while A_c
        // still takes the document's 4.0.
        EXPECT_TRUE (target.processor.mainTree.isEquivalentTo (treeBefore));
        EXPECT_EQ (allPatternRows (target.processor.globalData), rowsBefore);
        EXPECT_EQ (plainValue (target.processor, "A_c"), 4.0f);
    }
    {
        SCOPED_TRACE ("no mainparams: only the tree loads");
        auto document = std::make_unique<juce::XmlElement> (*written);
        document->removeChildElement (document->getChildByName ("mainparams"), true);
        ProcessorHarness target;
        prepareTarget (target);

        ASSERT_TRUE (target.processor.loadStateFromXml (document.get()));
        // With no parameters element, A_c keeps the target's 0, while the source's gate rows still
        // arrive from the tree.
        EXPECT_EQ (plainValue (target.processor, "A_c"), 0.0f);
        EXPECT_EQ (target.processor.globalData.row (gateStorage, 2).stepValues[0][4], 1.0f);
    }
    {
        SCOPED_TRACE ("no snapmain, or a snapshot missing: those patterns take the defaults");
        ProcessorHarness fresh;
        const auto defaults = patternRows (fresh.processor.globalData, 3);

        // Both removing the whole snapshot list and removing only snap4, the snapshot of pattern
        // 3, must reset pattern 3 to the defaults rather than keep the target's rows. A valid
        // snapshot must exist afterwards.
        for (const bool wholeSnapmain : { true, false })
        {
            auto document = std::make_unique<juce::XmlElement> (*written);
            auto& snapshots = child (child (*document, "maintree"), "snapmain");

            if (wholeSnapmain)
                child (*document, "maintree").removeChildElement (&snapshots, true);
            else
                snapshots.removeChildElement (snapshots.getChildByName ("snap4"), true);

            ProcessorHarness target;
            prepareTarget (target);
            ASSERT_TRUE (target.processor.loadStateFromXml (document.get()));
            EXPECT_EQ (patternRows (target.processor.globalData, 3), defaults);
            EXPECT_TRUE (snapshotOf (target.processor, 3).isValid());
        }
    }
    {
        SCOPED_TRACE ("no scaletree: the scale stays");
        auto document = std::make_unique<juce::XmlElement> (*written);
        auto& tree = child (*document, "maintree");
        tree.removeChildElement (tree.getChildByName ("scaletree"), true);
        ProcessorHarness target;
        // Clearing Z_e2 makes note 2 map elsewhere once the asynchronous update lands; the pump
        // waits for that.
        target.processor.mainTree.getChildWithName ("scaletree").setProperty ("Z_e2", 0, nullptr);
        const auto minor = [&] { return target.processor.globalData.scaleData.messageTables().noteMap[2] != 2; };
        ASSERT_TRUE (pumpUntil (minor));

        ASSERT_TRUE (target.processor.loadStateFromXml (document.get()));
        // Pumping gives any scale update queued by the load time to run, so a change to the scale
        // would show.
        pumpMessages (200);
        EXPECT_TRUE (minor());
    }
    {
        SCOPED_TRACE ("no \"A_y\": it is added");
        auto document = std::make_unique<juce::XmlElement> (*written);
        child (*document, "maintree").removeAttribute ("A_y");
        ProcessorHarness target;
        ASSERT_TRUE (target.processor.loadStateFromXml (document.get()));
        // A missing A_y is added with 15, the value a fresh document writes.
        EXPECT_EQ (static_cast<double> (target.processor.mainTree["A_y"]), 15.0);
    }
}

TEST (StateDocument, RefusedDocumentsChangeNothing)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;
    harness.setAllGates ('A', 0.4);
    harness.setParameter ("A_b", 0.5f);
    processor.setPresetName ("Kept");
    // Stored through the undo manager, so the check at the end shows that a refused load keeps the
    // undo history.
    processor.mainTree.setProperty ("A_i", 14, &processor.undoManager);
    const auto before = stateOf (processor);
    const auto tree = processor.mainTree.createCopy();

    auto foreign = documentOf (before);
    // The root tag is compared case-sensitively, so a lower-case root is refused.
    foreign->setTagName ("quendril");
    const juce::XmlElement other ("OTHER");

    EXPECT_FALSE (processor.loadStateFromXml (nullptr));
    EXPECT_FALSE (processor.loadStateFromXml (foreign.get()));
    EXPECT_FALSE (processor.loadStateFromXml (&other));
    // A chunk of a foreign root is refused the same way, through the byte path.
    load (processor, chunkOf (other));

    EXPECT_EQ (stateOf (processor), before);
    EXPECT_TRUE (processor.mainTree.isEquivalentTo (tree));
    EXPECT_EQ (processor.getPresetName(), "Kept");
    EXPECT_TRUE (processor.undoManager.canUndo());
}

TEST (StateDocument, ValuesOutOfRangeOrNotNumbersAreLimitedOrDefaulted)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;
    auto document = documentFrom (processor);
    auto& parameterState = child (*document, "mainparams");

    const auto setParameterText = [&] (const char* id, const char* text)
    { parameterState.getChildByAttribute ("id", id)->setAttribute ("value", text); };

    // Out-of-range and non-numeric parameter texts. The results below show 99 limited to 13 and -5
    // limited to -1, while abc, nan and 1e999 give 2, 0.79 and 0.26.
    setParameterText ("A_a", "99");
    setParameterText ("A_b", "-5");
    setParameterText ("A_c", "abc");
    setParameterText ("F_A_b", "nan");
    setParameterText ("C_A_b", "1e999");
    // A parameter missing from the document is reset to 0 even though the harness sets it to 2
    // before the load.
    parameterState.removeChildElement (parameterState.getChildByAttribute ("id", "A_d"), true);
    // A second A_e and an unknown id are added. A_e ends at 1, and the unknown id is not written
    // back: the saved state still has 95 parameters.
    auto* duplicate = parameterState.createNewChildElement ("PARAM");
    duplicate->setAttribute ("id", "A_e");
    duplicate->setAttribute ("value", "1");
    auto* unknown = parameterState.createNewChildElement ("PARAM");
    unknown->setAttribute ("id", "Q_q");
    unknown->setAttribute ("value", "1");

    auto& tree = child (*document, "maintree");
    // Unknown tree keys and stray text elements must not make the load fail. The unknown keys
    // survive into the next save.
    tree.setAttribute ("Q", 3);
    tree.setAttribute ("AB", 4);
    tree.setAttribute ("unknownKey", "kept");
    tree.addTextElement ("stray text");
    child (tree, "snapmain").addTextElement ("more stray text");
    auto& snapshot = *child (tree, "snapmain").getChildByName ("snap1");
    // Bad snapshot texts for the first pattern. Each is limited or defaulted into its row, as the
    // checks on row 0 of each storage show.
    snapshot.setAttribute ("C_A_i10", "abc");
    snapshot.setAttribute ("B_A_h", "99");
    snapshot.setAttribute ("B_A_g", "-4");
    snapshot.setAttribute ("E_A_i10", "0.9");
    snapshot.setAttribute ("F_A_i10", "7");
    snapshot.setAttribute ("D_A_i10", "1e999");

    harness.setParameter ("A_d", 2.0f);
    ASSERT_TRUE (processor.loadStateFromXml (document.get()));

    EXPECT_EQ (plainValue (processor, "A_a"), 13.0f);
    EXPECT_EQ (plainValue (processor, "A_b"), -1.0f);
    EXPECT_EQ (plainValue (processor, "A_c"), 2.0f);
    EXPECT_EQ (plainValue (processor, "F_A_b"), 0.79f);
    EXPECT_EQ (plainValue (processor, "C_A_b"), 0.26f);
    EXPECT_EQ (plainValue (processor, "A_d"), 0.0f);
    EXPECT_EQ (plainValue (processor, "A_e"), 1.0f);

    const auto& data = processor.globalData;
    EXPECT_EQ (data.row (pitchStorage, 0).stepValues[0][0], 0.0f);
    EXPECT_EQ (data.row (gateStorage, 0).lastStep[0], 15);
    EXPECT_EQ (data.row (gateStorage, 0).playMode[0], 0);
    EXPECT_EQ (data.row (holdStorage, 0).stepValues[0][0], 0.0f);
    EXPECT_EQ (data.row (velocityStorage, 0).stepValues[0][0], 1.0f);
    EXPECT_EQ (data.row (lengthStorage, 0).stepValues[0][0], 0.5f);

    // Keys the plug-in does not know are kept and written again.
    const auto saved = documentFrom (processor);
    const auto& savedTree = child (*saved, "maintree");
    EXPECT_EQ (savedTree.getStringAttribute ("Q"), "3");
    EXPECT_EQ (savedTree.getStringAttribute ("AB"), "4");
    EXPECT_EQ (savedTree.getStringAttribute ("unknownKey"), "kept");
    EXPECT_EQ (child (*saved, "mainparams").getNumChildElements(), 95);
}

// XML allows no attribute twice, but the framework's parser reads such text;
// the last value counts, and the state written from it loads to the same bytes.
TEST (StateDocument, AnAttributeNamedTwiceCountsOnce)
{
    ProcessorHarness harness;
    const auto text =
        documentFrom (harness.processor)
            ->toString()
            .replace ("<snap2/>", "<snap2 C_A_i13=\"0.26\" C_A_i13=\"0.9\" D_A_i13=\"0.5\" D_A_i13=\"0.5\"/>")
            .replace ("<maintree", "<maintree A_i=\"3\" A_i=\"14\"");
    const auto document = juce::parseXML (text);
    ASSERT_NE (document, nullptr);

    ASSERT_TRUE (harness.processor.loadStateFromXml (document.get()));
    EXPECT_EQ (harness.processor.globalData.row (pitchStorage, 0).stepValues[1][3], 0.9f);
    EXPECT_EQ (harness.processor.globalData.transpose, 14);

    const auto written = stateOf (harness.processor);
    // Loading what that load wrote gives the same bytes back, so the duplicate leaves no trace.
    load (harness.processor, written);
    EXPECT_EQ (stateOf (harness.processor), written);
}

TEST (StateDocument, ScaleLockKeepsTheScaleOfTheRunningPlugIn)
{
    ProcessorHarness other;
    other.setTree ("Z_d", 8.0);
    other.setTree ("Z_b", 1.0);
    const auto loaded = documentFrom (other.processor);

    struct Case
    {
        const char* name;
        bool locked;
        bool startingUp;
        bool withParameters;
        bool keepsKeyToggles;
        bool keepsKeyAndEntry;
    };

    // The fields are: lock on, start-up guard kept, parameters present, Z_e2 kept, Z_d and Z_b
    // kept. During start-up the lock is ignored. Without parameters only the key toggles survive.
    const std::vector<Case> cases {
        { "lock on", true, false, true, true, true },
        { "lock off", false, false, true, false, false },
        { "lock on while starting up", true, true, true, false, false },
        { "lock on, document without parameters", true, false, false, true, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ProcessorHarness harness (
            48000.0, 512, c.startingUp ? ProcessorHarness::StartUpGuard::kept : ProcessorHarness::StartUpGuard::over);
        auto scale = harness.processor.mainTree.getChildWithName ("scaletree");
        scale.setProperty ("Z_g", c.locked ? 1 : 0, nullptr);
        scale.setProperty ("Z_e2", 0, nullptr);
        // The running plug-in's scale differs from the document's (Z_d 8, Z_b 1), so each case
        // shows which side won.
        harness.setTree ("Z_d", 3.0);
        harness.setTree ("Z_b", 2.0);

        auto document = std::make_unique<juce::XmlElement> (*loaded);

        if (!c.withParameters)
            document->removeChildElement (document->getChildByName ("mainparams"), true);

        ASSERT_TRUE (harness.processor.loadStateFromXml (document.get()));
        const auto& tree = harness.processor.mainTree;
        const auto newScale = tree.getChildWithName ("scaletree");

        EXPECT_EQ (static_cast<int> (newScale["Z_e2"]), c.keepsKeyToggles ? 0 : 1);
        EXPECT_EQ (static_cast<double> (tree["Z_d"]), c.keepsKeyAndEntry ? 3.0 : 8.0);
        EXPECT_EQ (static_cast<double> (tree["Z_b"]), c.keepsKeyAndEntry ? 2.0 : 1.0);
        // The lock itself stays on only when it was honoured. Otherwise the document's value
        // replaces it.
        EXPECT_EQ (static_cast<double> (newScale["Z_g"]), c.locked && !c.startingUp ? 1.0 : 0.0);
        EXPECT_EQ (harness.processor.globalData.scaleData.scaleIndex, c.keepsKeyAndEntry ? 2 : 7);
        // Whichever way the load went, the lane switches must be idle afterwards.
        EXPECT_FALSE (harness.processor.laneSwitches.isBusy());
    }
}

// A restore is no edit for the host to record. Only the lane switches are
// told, as values: a change of the host's own that the restore stored over
// must not stay in the host.
TEST (StateDocument, RestoringReportsNoParameterChangeToTheHostButTheSwitchesValues)
{
    ProcessorHarness source;
    source.setParameter ("A_b", 0.6f);
    source.setParameter ("A_m", 1.0f);
    source.setParameter ("A_p", 1.0f);
    auto document = documentFrom (source.processor);
    // Solo A on with lane B muted: the exclusivity rule would rewrite this.
    child (*document, "mainparams").getChildByAttribute ("id", "A_m")->setAttribute ("value", 1.0);
    child (*document, "mainparams").getChildByAttribute ("id", "A_p")->setAttribute ("value", 1.0);

    ProcessorHarness target;
    // Counts what the target reports to the host during the load.
    StateTest::HostNotificationCounter host (target.processor);
    load (target.processor, chunkOf (*document));

    EXPECT_EQ (host.parameterChanges.load(), 0);
    // Each lane switch is reported once as a value, and no change or gesture is reported.
    EXPECT_EQ (host.switchValues.load(), ParameterIndex::numLaneSwitches);
    EXPECT_EQ (host.gestures.load(), 0);
    EXPECT_EQ (plainValue (target.processor, "A_b"), 0.6f);
    EXPECT_EQ (plainValue (target.processor, "A_m"), 1.0f);
    EXPECT_EQ (plainValue (target.processor, "A_p"), 1.0f);
    EXPECT_TRUE (target.processor.globalData.laneMute[1]);

    // The parameter state holds the restored values, so nothing of the restore
    // turns up as an edit to undo.
    target.processor.parameters.copyState();
    // With the parameter state already holding the restored values, copying it records nothing to
    // undo.
    EXPECT_FALSE (target.processor.undoManager.canUndo());
}

TEST (StateDocument, WorksBeforePreparationAndRepeatedly)
{
    ProcessorHarness source;
    ASSERT_TRUE (editEveryPattern (source.processor));
    source.setParameter ("A_a", 3.0f);
    const auto edited = stateOf (source.processor);

    // A processor that has never been prepared must still write and load state.
    PluginProcessor processor;
    const auto initial = stateOf (processor);
    EXPECT_EQ (stateOf (processor), initial);

    // Alternating loads over three rounds show that loading the initial state fully clears the
    // edited one.
    for (int round = 0; round < 3; ++round)
    {
        load (processor, edited);
        EXPECT_EQ (stateOf (processor), edited);
        load (processor, initial);
        EXPECT_EQ (stateOf (processor), initial);
    }

    load (processor, edited);
    // Preparing and processing a block afterwards must leave the loaded state unchanged.
    processor.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer midi;
    processor.processBlock (audio, midi);
    EXPECT_EQ (stateOf (processor), edited);
}
