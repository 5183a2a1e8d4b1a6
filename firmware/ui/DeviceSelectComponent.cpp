/*
 * Lets the user pick an output port for a wizard step and ends with 1 for an accepted entry or 0
 * for Cancel. The constructor fills the combo box, selects the likely unit and, in auto mode, may
 * press OK itself. Both buttons lead to finish, which stores the result and closes the modal
 * dialog if there is one. The caller therefore has to read getResult before it opens a window.
 */
#include "firmware/ui/DeviceSelectComponent.h"

#include "firmware/DeviceChoice.h"
#include "firmware/product/UpgraderSwitches.h"
#include "editor/dialogs/ModalDialogs.h"

namespace vexa
{
namespace
{
constexpr const char* noTargetWarning = "Warning: Cannot find target unit!";
} // namespace

DeviceSelectComponent::DeviceSelectComponent (int productId, const juce::String& preselectText)
    : juce::Component ("DeviceSelectComponent"), preselect (preselectText), pid (productId)
{
    const auto entries = deviceChoiceEntries();
    combo.addItemList (entries, 1);

    auto position = findPreselectedDevice (pid, preselect, entries);
    const auto found = position >= 0;
    if (! found)
    {
        NsT4a::ModalDialogs::showMessage (juce::MessageBoxIconType::NoIcon, {}, noTargetWarning);
        position = 0;
    }
    // The listener is not registered yet and no notification is sent, so lastSelected and
    // lastIndex are set by hand below.
    combo.setSelectedItemIndex (position, juce::dontSendNotification);
    lastSelected = combo.getText();
    lastIndex = position;

    combo.addListener (this);
    cancelButton.addListener (this);
    okButton.addListener (this);
    addAndMakeVisible (combo);
    addAndMakeVisible (cancelButton);
    addAndMakeVisible (okButton);
    setSize (300, 200);

    if (bAuto && found)
        buttonClicked (&okButton); // at once: the dialog then never opens
}

// During the constructor there is neither a parent dialog nor a modal state, so just the stored
// result tells the caller about an automatic OK.
void DeviceSelectComponent::finish (int value)
{
    result = value;
    if (auto* dialog = findParentComponentOfClass<juce::DialogWindow>())
        dialog->exitModalState (value);
    else if (isCurrentlyModal())
        exitModalState (value);
}

void DeviceSelectComponent::OnOkBtn()
{
    if (deviceChoiceFits (combo.getText(), preselect))
        finish (1);
}

void DeviceSelectComponent::resized()
{
    auto area = getLocalBounds();
    combo.setBounds (8, getHeight() / 2 - 24, getWidth() - 16, 24);
    // At 300 x 200 the strip ends at x = 290, so Cancel covers 190 to 290 and OK 90 to 190.
    auto strip = area.removeFromBottom (30).translated (-10, -10);
    cancelButton.setBounds (strip.removeFromRight (100));
    okButton.setBounds (strip.removeFromRight (100));
}

void DeviceSelectComponent::buttonClicked (juce::Button* button)
{
    if (button == &cancelButton)
        finish (0);
    else if (button == &okButton)
        OnOkBtn();
}

void DeviceSelectComponent::comboBoxChanged (juce::ComboBox*)
{
    // The port list is fetched anew, so this index is -1 when the chosen port has gone since the
    // box was filled.
    lastIndex = deviceChoiceEntries().indexOf (combo.getText());
    lastSelected = combo.getText();
}
} // namespace vexa
