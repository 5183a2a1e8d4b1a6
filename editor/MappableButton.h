#pragma once
// The on-screen controls of the surface: a text button that knows the control it
// stands for (cid) and its group, and shows what the control does in the current
// DAW slot; and the LCD button, which can also be dragged onto another LCD button
// to swap the two mappings.

#include <juce_gui_basics/juce_gui_basics.h>

namespace NsT4a
{
class MappableButton : public juce::TextButton
{
public:
    explicit MappableButton (const juce::String& buttonName);
    /** A control that goes away is no longer the selected or the last pressed one. */
    ~MappableButton() override;

    void setGroupId (int id) noexcept { groupId = id; }
    int getGroupId() const noexcept { return groupId; }
    void setControlId (int id) noexcept { cid = id; }
    int getControlId() const noexcept { return cid; }
    void setLabel (juce::Label* newLabel) noexcept { label = newLabel; }
    juce::Label* getLabel() const noexcept { return label; }

    /** The int the owner attaches (a slot's DAW mode, a function value). */
    juce::Value& getIntValueObject() noexcept { return intValue; }
    int getIntValue() const { return (int) intValue.getValue(); }
    void setIntValue (int value) { intValue = value; }

    /** Takes the control's cid from the node's "id", then refreshes the text. */
    void setMapping (const juce::ValueTree& controlNode);

    /** Shows getLabelText() in the label, or on the button when there is no label. */
    virtual void updateText();
    /** The text of the control's mapping in the current slot (following "lockBy"). */
    virtual juce::String getLabelText();
    /** Shows a given text in the label, or on the button when there is no label. */
    virtual void setLabelText (juce::String& newText);

private:
    int groupId = 0;
    int cid = 0;
    juce::Label* label = nullptr;
    juce::Value intValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MappableButton)
};

/** Refreshes the texts of the LCD buttons at the same place as LCD button cid in each
    block (the buttons a lock links), except the button `except`. */
void refreshLcdColumn (int cid, int except);

/** The tooltip of a control: its text while the current slot has a DAW, else empty. */
void setMappableToolTip (MappableButton& button);

class MappableDragButton : public MappableButton
{
public:
    MappableDragButton();

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    /** The two LCD buttons' mappings may be swapped in the current slot: neither is
        locked to another button and neither is fixed in the Pro Tools mode. */
    static bool canSwap (int cidA, int cidB);

private:
    juce::ComponentDragger dragger;
    juce::ComponentBoundsConstrainer constrainer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MappableDragButton)
};
} // namespace NsT4a
