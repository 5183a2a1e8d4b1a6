/*
 * Turns a plain label into a name field by hooking into its edit: limits are set when editing
 * starts, typing is reported as it happens, and the commit goes to onChange.
 */
#include "NameEditor.h"

#include "EditorTexts.h"
#include "model/TextFormat.h"

namespace NsT4a
{
void makeNameEditor (juce::Label& label, std::function<void()> onChange, NameTyping onTyping)
{
    label.setText ({}, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    // A single click starts the edit, and losing the focus commits it.
    label.setEditable (true, false, false);
    label.setColour (juce::Label::outlineColourId, juce::Colours::lightgrey);
    // The label creates a new text editor for each edit, so the limits are applied every time.
    label.onEditorShow = [&label, onTyping]
    {
        if (auto* editor = label.getCurrentTextEditor())
        {
            editor->setInputRestrictions (maxNameLength, MyConf::StrRestrictions);
            editor->setJustification (juce::Justification::centredBottom);
            if (onTyping)
                editor->onTextChange = [editor, onTyping] { onTyping (editor->getText().substring (0, maxNameLength)); };
        }
    };
    if (onTyping)
        label.onEditorHide = [onTyping] { onTyping (std::nullopt); };
    label.onTextChange = std::move (onChange);
}

juce::String nameInEditor (const juce::Label& label)
{
    // Cut again here, because setText can bypass the editor's limit.
    return label.getText().substring (0, maxNameLength);
}
} // namespace NsT4a
