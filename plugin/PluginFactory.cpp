/*
 * Entry point the host calls: builds the processor with the editor's factory.
 */
#include "PluginEditor.h"
#include "PluginProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    auto* processor = new PluginProcessor();
    processor->setEditorFactory (&PluginEditor::create);
    return processor;
}
