#pragma once
// The firmware choice of step 4: the catalogue entries of the unit's product in a
// combo box, confirmed with OK.

#include <juce_gui_basics/juce_gui_basics.h>

namespace vexa
{
class FirmwareSelectComponent : public juce::Component,
                                public juce::Button::Listener,
                                public juce::ComboBox::Listener
{
public:
    /** The entries of the catalogue, with the one at index selected. In auto mode,
        unless the user must choose (g_manualSelectQ), OK is pressed at once. */
    FirmwareSelectComponent (const juce::ValueTree& catalogue, int index);

    /** The server root and the selected entry's "fw"; empty without a selection. */
    juce::URL getDownloadUrl() const;
    /** The selected entry's position, -1 without one. */
    int getSelectedIndex() const { return combo.getSelectedItemIndex(); }

    void resized() override;
    void buttonClicked (juce::Button* button) override;
    void comboBoxChanged (juce::ComboBox*) override {}

    juce::ComboBox& getComboBox() noexcept { return combo; }
    juce::Button& getOkButton() noexcept { return okButton; }
    juce::Button& getCancelButton() noexcept { return cancelButton; }
    /** The modal result the component ended with (0 while open or after Cancel). */
    int getResult() const noexcept { return result; }

private:
    void finish (int value);

    juce::ComboBox combo;
    juce::TextButton releaseNotesButton { "Release Notes" };
    juce::TextButton okButton { "OK" };
    juce::TextButton cancelButton { "Cancel" };
    juce::ValueTree firmwares;
    int result = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FirmwareSelectComponent)
};
} // namespace vexa
