/*
 * Reads fuzz bytes as a state chunk and as state text and, for each element that reads, checks
 * what a load relies on. checkLoad goes from number parsing, through converting and completing an
 * arbitrary tree, to PreparedStateLoad's preparation. A prepared load then has its tree shape,
 * engine rows and a key-by-key reading compared, and is written and prepared again to show the
 * written bytes are a fixed point. The previous main tree and start-up phase come from the low
 * bits of the input size.
 */
#include "StateParsingFuzz.h"

#include "GlobalData.h"
#include "MainTreeShape.h"
#include "PreparedStateLoad.h"
#include "QuilSeq_ParamProfile.h"
#include "RowKeys.h"
#include "ScaleData.h"
#include "SnapshotRows.h"
#include "SortedTreeXml.h"
#include "StateChunkWriter.h"
#include "StateDocumentReader.h"
#include "StateKeys.h"
#include "UntrustedXmlTree.h"
#include "VarNumber.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace
{
constexpr const char* productTag = "QUENDRIL";

// Building the parameter profile once gives ids and defaults in the same index order, which
// writtenState relies on when it pairs ids[index] with defaults[index].
struct Fixture
{
    Fixture()
    {
        QuilSeq_ParamProfile profile;
        profile.makeMyParamProfiles();

        for (const auto& id : profile.ids)
            parameterIds.add (id);

        defaults = profile.defaults;
    }

    juce::StringArray parameterIds;
    std::array<float, QuilSeq_ParamProfile::numParameters> defaults {};
};

Fixture& fixture()
{
    // A function-local static: the profile is built on first use and shared by every input.
    static Fixture instance;
    return instance;
}

// The main tree a load finds: a fresh instance's, or one whose user locked a
// scale of their own.
juce::ValueTree previousMainTree (bool scaleLocked)
{
    juce::ValueTree tree (StateKeys::mainTree);
    juce::ValueTree snapshots (StateKeys::snapshots);

    for (int pattern = 0; pattern < SequenceLimits::numPatterns; ++pattern)
        snapshots.appendChild (juce::ValueTree (StateKeys::snapshotName (pattern)), nullptr);

    tree.appendChild (snapshots, nullptr);
    juce::ValueTree scaleTree (StateKeys::scaleTree);

    // With scaleLocked, keys whose third character is 'f' are off and every other key on;
    // otherwise every key is on.
    for (const auto* key : StateKeys::keyTogglesInTreeOrder())
        scaleTree.setProperty (key, scaleLocked && key[2] == 'f' ? 0 : 1, nullptr);

    scaleTree.setProperty (StateKeys::scaleLock, scaleLocked ? 1 : 0.0, nullptr);
    tree.appendChild (scaleTree, nullptr);

    // Only the locked tree carries rootKey and scaleOrder, so loads meet both a bare and a
    // customised previous tree.
    if (scaleLocked)
    {
        tree.setProperty (StateKeys::rootKey, 5.0, nullptr);
        tree.setProperty (StateKeys::scaleOrder, 2.0, nullptr);
    }

    return tree;
}

bool sameRow (const RowData& a, const RowData& b, int pattern)
{
    // Values are compared exactly through get(), for one pattern only; other patterns in the rows
    // are not looked at.
    if (a.lastStep[pattern].get() != b.lastStep[pattern].get()
        || a.playMode[pattern].get() != b.playMode[pattern].get())
        return false;

    for (int step = 0; step < SequenceLimits::numSteps; ++step)
        if (a.stepValues[pattern][step].get() != b.stepValues[pattern][step].get()
            || a.stepLocks[pattern][step].get() != b.stepLocks[pattern][step].get())
            return false;

    return true;
}

void readRow (RowData& row, const juce::ValueTree& tree, int pattern, int rowType, int lane)
{
    // Initialising first means keys missing from the tree leave the row type's default, and
    // nothing carries over when one RowData is reused for the next lane.
    row.initialise (defaultStepValueOfRow[static_cast<size_t> (rowType)]);

    // Integer rows and value rows go through different GlobalData readers, chosen by the row type.
    if (isIntegerRow (rowType))
        GlobalData::readIntRowFromTree (row, tree, pattern, RowKeys::of (rowType, lane));
    else
        GlobalData::readRowFromTree (row, tree, pattern, RowKeys::of (rowType, lane));
}

// The current pattern's snapshot holds every key, and the live rows read as it.
juce::String checkCurrentRows (const juce::ValueTree& tree, int pattern)
{
    const auto snapshot = MainTreeShape::snapshot (tree, pattern);
    auto fromSnapshot = std::make_unique<RowData>();
    auto fromLiveRows = std::make_unique<RowData>();

    for (int rowType = 0; rowType < SequenceLimits::numRows; ++rowType)
    {
        for (int lane = 0; lane < SequenceLimits::numLanes; ++lane)
        {
            const auto& keys = RowKeys::of (rowType, lane);

            // Presence is checked before reading, because a missing key would read as the default
            // on both sides and the comparison below could not tell.
            if (!snapshot.hasProperty (keys.lastStep) || !snapshot.hasProperty (keys.playMode))
                return "current snapshot lacks " + keys.prefix + " h/g";

            for (size_t step = 0; step < SequenceLimits::numSteps; ++step)
                if (!snapshot.hasProperty (keys.stepValues[step]) || !snapshot.hasProperty (keys.stepLocks[step]))
                    return "current snapshot lacks a step of " + keys.prefix;

            readRow (*fromSnapshot, snapshot, pattern, rowType, lane);
            // The same reading is applied to the snapshot and to the main tree itself, the live
            // rows, so the two must agree for the shown pattern.
            readRow (*fromLiveRows, tree, pattern, rowType, lane);

            if (!sameRow (*fromSnapshot, *fromLiveRows, pattern))
                return "live rows of " + keys.prefix + " differ from the current snapshot";
        }
    }

    return {};
}

juce::String checkShape (const juce::ValueTree& tree)
{
    if (!tree.hasType (StateKeys::mainTree))
        return "prepared tree is a " + tree.getType().toString();

    // Every pattern needs a valid snapshot child, not only the shown one.
    for (int pattern = 0; pattern < SequenceLimits::numPatterns; ++pattern)
        if (!MainTreeShape::snapshot (tree, pattern).isValid())
            return "prepared tree lacks snapshot " + juce::String (pattern);

    if (!tree.hasProperty (StateKeys::loadedTreeMark))
        return "prepared tree lacks A_y";

    const auto* current = tree.getPropertyPointer (StateKeys::currentPattern);

    if (current == nullptr)
        return "prepared tree lacks Y_a";

    // Decimal text is kept as long as it names a pattern.
    const auto pattern = std::trunc (static_cast<double> (*current));

    // trunc keeps "2.7" as pattern 2, and "-0.5" truncates to -0.0, which passes; NaN fails
    // because the range test is negated.
    if (!(pattern >= 0.0 && pattern <= SequenceLimits::numPatterns - 1))
        return "prepared tree's Y_a is " + current->toString();

    // The scale tree may be absent, but when present it must carry Z_g.
    if (const auto scaleTree = tree.getChildWithName (StateKeys::scaleTree);
        scaleTree.isValid() && !scaleTree.hasProperty (StateKeys::scaleLock))
        return "prepared scale tree lacks Z_g";

    return checkCurrentRows (tree, static_cast<int> (pattern));
}

// The rows the engine data takes over are within their ranges, whatever the
// snapshots held (the key-by-key check shows they are what the snapshots
// hold).
juce::String checkEngineRows (const GlobalData::PatternRows& rows)
{
    for (const auto& kind : rows)
    {
        for (const auto& row : kind)
        {
            for (int pattern = 0; pattern < SequenceLimits::numPatterns; ++pattern)
            {
                // lastStep must lie in 0 to numSteps - 1 and playMode in 0 to numPlayModes - 1,
                // for every pattern of every row.
                if (!juce::isPositiveAndBelow (row.lastStep[pattern].get(), SequenceLimits::numSteps)
                    || !juce::isPositiveAndBelow (row.playMode[pattern].get(), SequenceLimits::numPlayModes))
                    return "engine row out of range";

                for (int step = 0; step < SequenceLimits::numSteps; ++step)
                {
                    const float value = row.stepValues[pattern][step];

                    // Negated so that NaN fails; locks must be 0 or 1.
                    if (!(value >= 0.0f && value <= 1.0f)
                        || !juce::isPositiveAndBelow (row.stepLocks[pattern][step].get(), 2))
                        return "engine step out of range";
                }
            }
        }
    }

    return {};
}

// The state the plug-in writes once it has installed the load: the parameters
// it would hold and the prepared tree. Written in one pass, checked once against
// the element the framework would write.
juce::MemoryBlock writtenState (const PreparedStateLoad& load, bool checkAgainstElement = false)
{
    // The preset name, parameters and tree each appear only when the load has them.
    juce::XmlElement root (productTag);

    if (load.presetName.has_value())
        root.setAttribute ("pname", *load.presetName);

    std::unique_ptr<juce::XmlElement> parameters;

    if (load.parameterValues.has_value())
    {
        parameters = std::make_unique<juce::XmlElement> ("mainparams");
        const auto& ids = fixture().parameterIds;

        for (int index = 0; index < ids.size(); ++index)
        {
            // A parameter the document left unset takes the profile default of the same index.
            const auto& value = (*load.parameterValues)[static_cast<size_t> (index)];
            auto* parameter = parameters->createNewChildElement ("PARAM");
            parameter->setAttribute ("id", ids[index]);
            parameter->setAttribute (
                "value", static_cast<double> (value.value_or (fixture().defaults[static_cast<size_t> (index)])));
        }
    }

    const auto* tree = load.mainTree.has_value() ? &*load.mainTree : nullptr;
    juce::MemoryBlock chunk;
    // The one-pass writer builds the chunk straight from root, parameters and tree, and returns
    // false when it cannot.
    const bool written = StateChunkWriter::write (chunk, root, parameters.get(), tree, nullptr);

    // The element comparison below runs only when asked for or when the writer failed.
    if (written && !checkAgainstElement)
        return chunk;

    // The copy takes root's tag and attributes; children follow in the writer's order, parameters
    // first, then the tree as sorted XML.
    juce::XmlElement state (root);

    if (parameters != nullptr)
        state.addChildElement (parameters.release());

    if (tree != nullptr)
        state.addChildElement (createSortedXml (*tree).release());

    // The framework's bytes are returned when the writer failed; when it succeeded but differs, an
    // empty block is returned, which checkLoad reports.
    juce::MemoryBlock asElement;
    juce::AudioProcessor::copyXmlToBinary (state, asElement);

    // A writer that parts from the element leaves no chunk, so the checks
    // that compare chunks fail.
    return !written || asElement == chunk ? asElement : juce::MemoryBlock();
}

std::optional<PreparedStateLoad> prepare (const juce::XmlElement& element, const ScaleLock& scaleLock)
{
    return PreparedStateLoad::prepare (element, productTag, scaleLock, fixture().parameterIds);
}

bool sameRows (const GlobalData::PatternRows& a, const GlobalData::PatternRows& b)
{
    // Covers every row kind, lane and pattern; sizes are taken from a, so b must be at least as
    // large.
    for (size_t kind = 0; kind < a.size(); ++kind)
        for (size_t lane = 0; lane < a[kind].size(); ++lane)
            for (int pattern = 0; pattern < SequenceLimits::numPatterns; ++pattern)
                if (!sameRow (a[kind][lane], b[kind][lane], pattern))
                    return false;

    return true;
}

// The load prepared the plain way, key by key on the value tree: what the
// one-pass reading of the element must give.
juce::String checkAgainstTreeReading (const juce::XmlElement& state, const PreparedStateLoad& load,
                                      const ScaleLock& scaleLock)
{
    // The engine rows prepared with the tree must equal the rows read back from that tree's
    // snapshots.
    if (!sameRows (*load.patternRows, *GlobalData::readAllSnapshots (*load.mainTree)))
        return "pattern rows differ from the prepared tree's snapshots";

    // Rebuilds the tree step by step: named, completed (which gives the shown pattern), scale lock
    // applied knowing whether parameters were loaded, then the shown pattern filled in. checkLoad
    // calls this only when a main tree was prepared, which it has checked matches a maintree
    // child.
    auto tree = MainTreeShape::named (UntrustedXmlTree::from (*state.getChildByName ("maintree")).tree);
    const int pattern = MainTreeShape::complete (tree);
    scaleLock.applyTo (tree, load.parameterValues.has_value());
    completeShownPattern (tree, pattern);

    // Equal values have the same text, which is all a written state shows.
    if (!tree.isEquivalentTo (*load.mainTree))
        return "the prepared tree differs from the one prepared key by key";

    return {};
}

// The short path for plain decimal text gives what the framework's conversion
// gives, to the bit.
juce::String checkNumberReading (const juce::XmlElement& element)
{
    juce::NamedValueSet attributes;
    attributes.setFromXmlAttributes (element);

    for (int i = 0; i < attributes.size(); ++i)
    {
        const auto& value = attributes.getValueAt (i);
        // Each attribute is read by the short path and by var's own conversion.
        const double fast = VarNumber::toDouble (value);
        const double framework = static_cast<double> (value);

        // Bitwise comparison also tells +0 from -0; two NaNs count as equal whatever their bits.
        if (std::memcmp (&fast, &framework, sizeof (double)) != 0 && !(std::isnan (fast) && std::isnan (framework)))
            return "the number of \"" + value.toString() + "\" reads as " + juce::String (fast, 17) + ", not "
                   + juce::String (framework, 17);
    }

    // Recurses into every child, returning the first mismatch in document order.
    for (const auto* child : element.getChildIterator())
        if (auto problem = checkNumberReading (*child); problem.isNotEmpty())
            return problem;

    return {};
}

juce::String checkLoad (const juce::XmlElement& element, const ScaleLock& scaleLock)
{
    if (auto problem = checkNumberReading (element); problem.isNotEmpty())
        return problem;

    // Any element, also one of another tag, becomes a tree without harm, and
    // completing a tree changes it exactly when it is not complete.
    const auto anyTree = UntrustedXmlTree::from (element).tree;

    // Conversion may drop children but never add any.
    if (anyTree.getNumChildren() > element.getNumChildElements())
        return "tree has more children than the element";

    auto completed = anyTree.createCopy();
    const bool wasComplete = MainTreeShape::isComplete (completed);
    MainTreeShape::complete (completed);

    // A tree must count as complete exactly when completing leaves it unchanged, and completing
    // must always yield a complete tree.
    if (wasComplete != completed.isEquivalentTo (anyTree) || !MainTreeShape::isComplete (completed))
        return "a tree is called complete when completing changes it, or the other way round";

    const auto load = prepare (element, scaleLock);

    // Refusing an element of another tag is expected; only refusing one with the product tag is
    // reported.
    if (!load.has_value())
        return element.getTagName() == productTag ? "a state document was refused" : juce::String();

    if (element.getTagName() != productTag)
        return "an element tagged " + element.getTagName() + " was prepared";

    // A main tree must be prepared exactly when the document has a maintree child.
    if (load->mainTree.has_value() != (element.getChildByName ("maintree") != nullptr))
        return "prepared main tree without a maintree child, or none with one";

    if (load->parameterValues.has_value())
    {
        // The values must match the fixture's id count one for one, and any value present must be
        // finite.
        if (static_cast<int> (load->parameterValues->size()) != fixture().parameterIds.size())
            return "parameter values of the wrong count";

        for (const auto& value : *load->parameterValues)
            if (value.has_value() && !std::isfinite (*value))
                return "a parameter value is not finite";
    }

    if (load->mainTree.has_value())
    {
        if (auto problem = checkShape (*load->mainTree); problem.isNotEmpty())
            return problem;

        if (auto problem = checkEngineRows (*load->patternRows); problem.isNotEmpty())
            return problem;

        if (auto problem = checkAgainstTreeReading (element, *load, scaleLock); problem.isNotEmpty())
            return problem;

        // The result is dropped; the call only runs table building over the prepared toggles.
        if (const auto scaleTree = load->mainTree->getChildWithName (StateKeys::scaleTree); scaleTree.isValid())
            ScaleTables::fromKeyToggles (ScaleTables::keyTogglesOf (scaleTree));
    }

    // Written and loaded again, the state is the state that was written.
    const auto written = writtenState (*load, true);

    // An empty result means the one-pass writer disagreed with the framework's XML-to-binary
    // bytes.
    if (written.isEmpty())
        return "the chunk written in one pass is not the element as the framework writes it";

    // The written chunk is read back, prepared under the same scale lock and written again without
    // the check; the bytes must match, so loading a saved state changes nothing.
    const auto reread = StateDocumentReader::fromChunk (written.getData(), static_cast<int> (written.getSize()));

    if (reread == nullptr)
        return "the written state does not read: " + written.toString().substring (0, 200);

    const auto again = prepare (*reread, scaleLock);

    if (!again.has_value() || writtenState (*again) != written)
        return "the written state loads to another state";

    return {};
}
} // namespace

namespace StateParsingFuzz
{
juce::String run (const std::uint8_t* data, std::size_t size)
{
    // The previous state and the start-up phase vary with the input.
    const bool startingUp = (size & 1) != 0;
    // Bit 0 of the size picks the start-up phase and bit 1 whether the previous tree had a locked
    // scale, giving four combinations spread over inputs of any content.
    const auto scaleLock = ScaleLock::capture (previousMainTree ((size & 2) != 0), startingUp);

    // fromChunk takes an int size, so larger inputs are read only as text.
    if (size <= static_cast<std::size_t> (std::numeric_limits<int>::max()))
        if (const auto element = StateDocumentReader::fromChunk (data, static_cast<int> (size)))
            if (auto problem = checkLoad (*element, scaleLock); problem.isNotEmpty())
                return "as a chunk: " + problem;

    // Both readings run on every input; the chunk's problem, if any, is returned first, each with
    // its prefix.
    if (const auto element = StateDocumentReader::fromText (data, size))
        if (auto problem = checkLoad (*element, scaleLock); problem.isNotEmpty())
            return "as text: " + problem;

    return {};
}
} // namespace StateParsingFuzz
