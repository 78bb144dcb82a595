/*
 * Builds a plug-in state document from fuzz bytes and wraps it as a binary state chunk. fromInput
 * reads the input in a fixed order: settings byte, count of note patterns, each lane of those
 * patterns, then the scale word. Reordering those reads changes what every saved corpus input
 * means. chunkOf lays the document out as a four-byte tag, a little-endian text length,
 * single-line XML and a zero byte.
 */
#include "PlayingStates.h"

namespace
{
constexpr int numLanes = 4;
constexpr int numSteps = 16;
constexpr int numPlayModes = 6;
constexpr const char* lanePrefixes[numLanes] { "A_", "B_", "C_", "D_" };
constexpr const char* keyToggles[12] { "Z_e1", "Z_f1", "Z_e2", "Z_f2", "Z_e3", "Z_e4",
                                       "Z_f3", "Z_e5", "Z_f4", "Z_e6", "Z_f5", "Z_e7" };

juce::String stepKey (const char* row, int lane, char field, int step)
{
    return juce::String (row) + lanePrefixes[lane] + field + juce::String (step + 10);
}

void writeLane (juce::XmlElement& snapshot, int lane, FuzzInput& input)
{
    const int gates = input.word();
    const int holds = input.word();
    const double pitchBase = input.byte() / 255.0;
    // A stride of 0 gives every step the same pitch; a base of 0.5 with a stride of 4/16 gives
    // 0.5, 0.75, 0.0, 0.25 and so on, wrapped by fmod below.
    const double pitchStride = input.inRange (0, 8) / 16.0;
    const double length = input.byte() / 255.0;
    const double velocity = input.byte() / 255.0;
    const int shape = input.byte();

    for (int step = 0; step < numSteps; ++step)
    {
        snapshot.setAttribute (stepKey ("B_", lane, 'i', step), (gates >> step) & 1);
        snapshot.setAttribute (stepKey ("E_", lane, 'i', step), (holds >> step) & 1);
        snapshot.setAttribute (stepKey ("C_", lane, 'i', step), std::fmod (pitchBase + pitchStride * step, 1.0));
        snapshot.setAttribute (stepKey ("D_", lane, 'i', step), length);
        snapshot.setAttribute (stepKey ("F_", lane, 'i', step), velocity);
    }

    // The gate row's length and play mode; the other rows keep all sixteen
    // steps, so rows of one lane run as loops of different lengths.
    snapshot.setAttribute (juce::String ("B_") + lanePrefixes[lane] + "h", shape & 15);
    // The high bits of shape taken modulo six pick the play mode; shape 122 gives last step 122 &
    // 15 = 10 above and mode 7 % 6 = 1.
    snapshot.setAttribute (juce::String ("B_") + lanePrefixes[lane] + "g", (shape >> 4) % numPlayModes);
}
} // namespace

namespace PlayingStates
{
std::unique_ptr<juce::XmlElement> fromInput (FuzzInput& input)
{
    auto state = std::make_unique<juce::XmlElement> ("QUENDRIL");
    state->setAttribute ("pname", "Fuzz");
    auto* tree = state->createNewChildElement ("maintree");
    const int settings = input.byte();
    tree->setAttribute ("Y_a", 0);
    tree->setAttribute ("Y_b", settings & 1);
    // Bit 0 of the settings byte goes to Y_b and the other bits, modulo 12, give 1 to 12 for Z_d;
    // byte 7 gives Y_b 1 and Z_d 1 + 3 = 4.
    tree->setAttribute ("Z_d", 1 + (settings >> 1) % 12);

    auto* snapshots = tree->createNewChildElement ("snapmain");
    const int patternsWithNotes = input.inRange (1, 3);

    // All twelve snapshot elements are written; those past the chosen count stay empty and read no
    // input.
    for (int pattern = 0; pattern < 12; ++pattern)
    {
        auto* snapshot = snapshots->createNewChildElement ("snap" + juce::String (pattern + 1));

        if (pattern < patternsWithNotes)
            for (int lane = 0; lane < numLanes; ++lane)
                writeLane (*snapshot, lane, input);
    }

    auto* scaleTree = tree->createNewChildElement ("scaletree");
    const int scale = input.word();

    for (int semitone = 0; semitone < 12; ++semitone)
        scaleTree->setAttribute (keyToggles[semitone], (scale >> semitone) & 1);

    scaleTree->setAttribute ("Z_g", 0.0);
    return state;
}

juce::MemoryBlock chunkOf (const juce::XmlElement& document)
{
    juce::MemoryBlock chunk;
    {
        // The stream's scope ends before the size is read, so the block holds just the bytes
        // written.
        juce::MemoryOutputStream out (chunk, false);
        out.write ("VC2!", 4);
        out.writeInt (0);
        document.writeTo (out, juce::XmlElement::TextFormat().singleLine());
        out.writeByte (0);
    }

    // The length covers only the XML text, without the tag, the length itself and the trailing
    // zero: a 100-character document makes a 109-byte chunk with length 100.
    const auto textLength = juce::ByteOrder::swapIfBigEndian (static_cast<juce::uint32> (chunk.getSize() - 9));
    chunk.copyFrom (&textLength, 4, 4);
    return chunk;
}
} // namespace PlayingStates
