#pragma once
// The CONNECT dialog's content: the ports offered to the user and "Select"/"Cancel".

#include <juce_gui_basics/juce_gui_basics.h>

namespace NsT4a
{
class DeviceSelectComponent final : public juce::Component, public juce::Button::Listener, public juce::ComboBox::Listener
{
public:
    /** Lists the offered port names, with the current output port selected when listed. */
    explicit DeviceSelectComponent (const juce::String& lastPortName);

    /** The name shown when the user last changed or accepted the list. */
    juce::String getLastSelectedDevice() const { return lastSelected; }

    void resized() override;
    void paint (juce::Graphics&) override {}
    void buttonClicked (juce::Button* button) override;
    void comboBoxChanged (juce::ComboBox* box) override;

    juce::ComboBox& getPortList() noexcept { return portList; }
    juce::TextButton& getCancelButton() noexcept { return cancelButton; }
    juce::TextButton& getSelectButton() noexcept { return selectButton; }

    /** What the user answered: resultSelected, resultCancelled, or -1 while open. */
    int getResult() const noexcept { return result; }

    /** What the dialog returns: 1 for a chosen port, 0 when cancelled. */
    static constexpr int resultSelected = 1, resultCancelled = 0;

    /** Runs the dialog modally over the editor; on "Select" the chosen port becomes the
        host's output port. Returns true when a port was chosen. */
    static bool chooseOutputPort (juce::Component* editor);

    static constexpr const char* StrTitle = "Select your device to connect";

private:
    juce::ComboBox portList;
    juce::TextButton cancelButton { "Cancel" }, selectButton { "Select" };
    juce::String lastSelected;
    int result = -1;

    void finish (int value);
};
} // namespace NsT4a
