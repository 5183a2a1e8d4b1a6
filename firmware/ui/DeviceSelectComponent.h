#pragma once
// The device choice of the upgrade wizard ("Choose Your Vexa Device"): the output
// ports in a combo box, the likely unit preselected, entries that do not fit the
// step refused.

#include "firmware/product/Product.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vexa
{
class DeviceSelectComponent : public juce::Component,
                              public juce::Button::Listener,
                              public juce::ComboBox::Listener
{
public:
    /** For the product pid; preselect is empty in step 1 and the upgrade-port text in step 3.
        Without a fitting port it warns once and selects the first entry; in auto mode,
        when it found one, it presses OK at once. */
    DeviceSelectComponent (int pid, const juce::String& preselect);

    juce::String getLastSelectedDevice() const { return lastSelected; }
    Product getSelectedProduct() const { return Product::pidFromDeviceName (lastSelected); }
    /** Closes with result 1 when the entry fits the step; otherwise nothing happens. */
    void OnOkBtn();

    void resized() override;
    void buttonClicked (juce::Button* button) override;
    void comboBoxChanged (juce::ComboBox* box) override;

    juce::ComboBox& getComboBox() noexcept { return combo; }
    juce::Button& getOkButton() noexcept { return okButton; }
    juce::Button& getCancelButton() noexcept { return cancelButton; }
    /** The modal result the component ended with (0 while open or after Cancel). */
    int getResult() const noexcept { return result; }

private:
    void finish (int value);

    juce::String preselect;
    int pid;
    juce::String lastSelected;
    int lastIndex = -1;
    juce::ComboBox combo;
    juce::TextButton cancelButton { "Cancel" };
    juce::TextButton okButton { "OK" };
    int result = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSelectComponent)
};
} // namespace vexa
