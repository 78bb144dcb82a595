/*
 * Binds a slider's value, a combo box's selected id or a button's toggle state to one property of
 * a ValueTree. Each attach function first creates a missing property without undo. It then points
 * the control's Value at a TreePropertySource. That source reads the property with a default and
 * writes through the undo manager only when the new value really differs. It passes on as change
 * messages only the changes to its own tree and property.
 */
#include "TreeBindings.h"

namespace
{
// Bools count as numbers. A string counts when, after trimming, the double reader consumes all of
// it: "1.0" passes, and "1.0x" stops at 'x' and fails.
bool isNumber (const juce::var& value)
{
    if (value.isInt() || value.isInt64() || value.isDouble() || value.isBool())
        return true;

    if (!value.isString())
        return false;

    const auto text = value.toString().trim();
    auto position = text.getCharPointer();
    juce::CharacterFunctions::readDoubleValue (position);
    return text.isNotEmpty() && position.isEmpty();
}

// 1, 1.0 and "1.0" are one value: a control that shows a stored value writes
// it back in its own form, which must not count as an edit.
bool holdsSameValue (const juce::var& stored, const juce::var& written)
{
    // Both sides become doubles, so int 1, double 1.0, string "1.0" and true all compare equal. A
    // button bound to a stored 0 that writes back false therefore records nothing.
    if (isNumber (stored) && isNumber (written))
        return static_cast<double> (stored) == static_cast<double> (written);

    return stored == written;
}

// A tree property as a control's value: the framework's own source, except
// that a property taken away (a loaded document without it) reads as the
// control's default, and that writing the value it reads, in whatever form,
// changes nothing and records nothing to undo.
class TreePropertySource : public juce::Value::ValueSource, private juce::ValueTree::Listener
{
public:
    TreePropertySource (const juce::ValueTree& treeToUse, const juce::Identifier& propertyToUse,
                        juce::UndoManager* undoManagerToUse, const juce::var& defaultValueToUse)
        : tree (treeToUse), property (propertyToUse), undoManager (undoManagerToUse), defaultValue (defaultValueToUse)
    {
        // The source listens to the tree for its whole lifetime, and the destructor removes it.
        tree.addListener (this);
    }

    ~TreePropertySource() override { tree.removeListener (this); }

    juce::var getValue() const override { return tree.getProperty (property, defaultValue); }

    void setValue (const juce::var& newValue) override
    {
        // Skipping an equal value avoids setProperty entirely. For example, a stored int 3 and a
        // combo box writing 3 creates no undo transaction.
        if (!holdsSameValue (getValue(), newValue))
            tree.setProperty (property, newValue, undoManager);
    }

private:
    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& changedProperty) override
    {
        // Comparing the tree by its shared state ignores same-named properties of child trees.
        // Passing false asks for the change message to be delivered asynchronously.
        if (changed == tree && changedProperty == property)
            sendChangeMessage (false);
    }

    juce::ValueTree tree;
    const juce::Identifier property;
    juce::UndoManager* const undoManager;
    const juce::var defaultValue;

    JUCE_DECLARE_NON_COPYABLE (TreePropertySource)
};

juce::Value propertyValue (juce::ValueTree& tree, const juce::Identifier& property, juce::UndoManager* undoManager,
                           const juce::var& defaultValue)
{
    // The Value holds the source by reference count, so it lives as long as any Value refers to
    // it.
    return juce::Value (new TreePropertySource (tree, property, undoManager, defaultValue));
}
} // namespace

void attachSliderToTree (juce::ValueTree& tree, juce::UndoManager* undoManager, const juce::Identifier& property,
                         float defaultValue, juce::NormalisableRange<double> range, juce::Slider& slider)
{
    // With no undo manager, creating the property on open leaves the undo history empty. The
    // default is stored as a double.
    if (!tree.hasProperty (property))
        tree.setProperty (property, static_cast<double> (defaultValue), nullptr);

    slider.setNormalisableRange (range);
    // The range is set first, so any clamping of the slider's current value is done before the
    // slider is tied to the tree.
    slider.getValueObject().referTo (propertyValue (tree, property, undoManager, static_cast<double> (defaultValue)));
    slider.setDoubleClickReturnValue (true, defaultValue, juce::ModifierKeys::altModifier);
}

void attachComboToTree (juce::ValueTree& tree, juce::UndoManager* undoManager, const juce::Identifier& property,
                        juce::ComboBox& box)
{
    if (!tree.hasProperty (property))
        tree.setProperty (property, 1, nullptr);

    box.getSelectedIdAsValue().referTo (propertyValue (tree, property, undoManager, 1));
    // The cast turns a stored 3.0 or "3" into id 3. Selecting with notification lets the box's
    // listeners react to the stored id.
    box.setSelectedId (static_cast<int> (tree.getProperty (property, 1)), juce::sendNotification);
}

void attachButtonToTree (juce::ValueTree& tree, juce::UndoManager* undoManager, const juce::Identifier& property,
                         juce::Button& button)
{
    if (!tree.hasProperty (property))
        tree.setProperty (property, 0, nullptr);

    button.getToggleStateValue().referTo (propertyValue (tree, property, undoManager, 0));
}
