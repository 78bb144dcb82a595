#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// State documents for the state benchmarks.
namespace TwelvePatternState
{
// A project as a user leaves it: all twelve patterns edited, a scale of its own
// and parameters away from their defaults. In the "full" kind every key of every
// pattern differs from its default (each snapshot holding all its keys, as the
// plug-in stores a pattern it left); in the other kind each pattern has one lane
// drawn and a few more edits, so the snapshots hold only those. `variant`
// changes every value, so loading one variant after the other changes all.
inline std::unique_ptr<juce::XmlElement> document (bool full, int variant)
{
    auto state = std::make_unique<juce::XmlElement> ("QUENDRIL");
    state->setAttribute ("pluginVersion", "1.0");
    state->setAttribute ("pname", "Twelve " + juce::String (variant));

    auto* parameters = state->createNewChildElement ("mainparams");

    for (const auto& [id, value] : { std::pair { "A_a", 5.0 },
                                     { "A_b", 0.25 },
                                     { "A_c", 3.0 },
                                     { "B_A_a", 0.5 },
                                     { "C_B_d", 0.7 },
                                     { "F_C_f", 0.6 } })
    {
        auto* parameter = parameters->createNewChildElement ("PARAM");
        parameter->setAttribute ("id", id);
        parameter->setAttribute ("value", value + 0.01 * variant);
    }

    auto* tree = state->createNewChildElement ("maintree");
    tree->setAttribute ("Y_a", 4);
    tree->setAttribute ("Y_b", 1);
    tree->setAttribute ("Z_d", 3 + variant);
    auto* snapshots = tree->createNewChildElement ("snapmain");

    for (int pattern = 0; pattern < 12; ++pattern)
    {
        auto* snapshot = snapshots->createNewChildElement ("snap" + juce::String (pattern + 1));

        for (const char* row : { "B_", "C_", "D_", "E_", "F_" })
        {
            const bool wholeNumbers = row[0] == 'B' || row[0] == 'E';

            for (const char lane : { 'A', 'B', 'C', 'D' })
            {
                const bool edited = full || lane == 'A' + pattern % 4;

                if (!edited || (!full && (row[0] == 'E' || row[0] == 'F')))
                    continue;

                const auto prefix = juce::String (row) + lane + "_";
                snapshot->setAttribute (prefix + "h", 15 - (pattern + variant + lane) % 8);

                if (full)
                    snapshot->setAttribute (prefix + "g", (pattern + lane) % 4);

                for (int step = 0; step < 16; ++step)
                {
                    const auto number = juce::String (step + 10);
                    const int seed = pattern * 31 + step * 7 + lane + variant;

                    if (wholeNumbers)
                        snapshot->setAttribute (prefix + "i" + number, full && seed % 3 == 0 ? 0 : 1);
                    else
                        snapshot->setAttribute (prefix + "i" + number,
                                                static_cast<double> (static_cast<float> ((seed % 97) / 97.0)));

                    if (full)
                        snapshot->setAttribute (prefix + "j" + number, seed % 11 == 0 ? 1 : 0);
                }
            }
        }
    }

    auto* scaleTree = tree->createNewChildElement ("scaletree");

    for (const auto& [key, on] : { std::pair { "Z_e1", 1 },
                                   { "Z_e2", 1 },
                                   { "Z_e3", 0 },
                                   { "Z_e4", 1 },
                                   { "Z_e5", 1 },
                                   { "Z_e6", 0 },
                                   { "Z_e7", 1 },
                                   { "Z_f1", 0 },
                                   { "Z_f2", 1 },
                                   { "Z_f3", 0 },
                                   { "Z_f4", 1 },
                                   { "Z_f5", 0 } })
        scaleTree->setAttribute (key, on);

    scaleTree->setAttribute ("Z_g", 0.0);
    return state;
}

} // namespace TwelvePatternState
