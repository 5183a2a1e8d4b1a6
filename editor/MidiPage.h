#pragma once
// The MIDI page: in a Mackie mode the plain MIDI message of the selected control (type,
// channel, value and, for knobs, the rotation pattern); in the Pro Tools mode its HUI
// function (function, zone, port). LCD buttons also get a name. The page always edits
// the control's own node.

#include "LcdPreview.h"
#include "MappableButton.h"
#include "NameEditor.h"
#include "model/CtlMode.h"

#include <memory>

namespace NsT4a
{
class MidiPage : public juce::Component, public juce::ComboBox::Listener
{
public:
    MidiPage();

    void paint (juce::Graphics&) override;
    void resized() override;
    void comboBoxChanged (juce::ComboBox*) override;

    /** Asks the editor to refill one box for a control (nothing while there is no editor). */
    void updWith (MappableButton& control, juce::ComboBox& box);
    /** Refills the four boxes for the selected control. */
    void update();
    void setEnaForFuncBtn (const juce::String& funcName, bool enabled);
    /** The captions in the Mackie or the HUI wording. */
    void setCaptions (bool mackie);

    juce::ComboBox& getTypeBox() { return *typeBox; }
    juce::ComboBox& getChanBox() { return *chanBox; }
    juce::ComboBox& getValueBox() { return *valueBox; }
    juce::ComboBox& getRotaBox() { return *rotaBox; }
    juce::Label& getTypeLabel() { return *typeLabel; }
    juce::Label& getChanLabel() { return *chanLabel; }
    juce::Label& getValueLabel() { return *valueLabel; }
    juce::Label& getRotaLabel() { return *rotaLabel; }
    juce::Label& getNameCaption() { return *nameCaption; }
    juce::Label& getNameEditor() { return *nameEditor; }
    /** The selected LCD button's display as the unit will show it. */
    LcdPreview& getPreview() { return preview; }

    /** Shows in the preview what the selected control would send with the name being
        typed, or (nothing typed) what it sends now. */
    void showTyped (std::optional<juce::String> typed);

private:
    std::unique_ptr<juce::ComboBox> typeBox, chanBox, valueBox, rotaBox;
    std::unique_ptr<juce::Label> typeLabel, chanLabel, valueLabel, rotaLabel;
    std::unique_ptr<juce::Label> nameCaption;
    std::unique_ptr<juce::Label> nameEditor;
    LcdPreview preview;

    void nameChanged();
    /** Gives a node the name typed on this page with the message the boxes choose. */
    void applyTypedName (juce::ValueTree node, const juce::String& text, const CtlMode& mode, juce::UndoManager* um) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiPage)
};

/** Fills one of the MIDI page's boxes with what the selected control may choose in the
    current slot's mode and selects the control's current choice (the editor's updWith). */
void fillMidiPageBox (MidiPage& page, MappableButton& control, juce::ComboBox& box);
} // namespace NsT4a
