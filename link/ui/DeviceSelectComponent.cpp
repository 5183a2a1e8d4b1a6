/*
 * Lets the user pick an output port in a modal dialog and hands the choice to the host. The static
 * entry point builds the component on its own stack and runs it; a button click ends the run
 * through finish, and the entry point then reads the remembered name from the component.
 */
#include "link/ui/DeviceSelectComponent.h"

#include "link/DeviceHelpers.h"
#include "link/Host.h"
#include "editor/dialogs/ModalDialogs.h"

namespace NsT4a
{
DeviceSelectComponent::DeviceSelectComponent (const juce::String& lastPortName)
{
    setName ("DeviceSelectComponent");

    const auto names = DeviceHelpers::getDeviceNames();
    portList.addItemList (names, 1);
    const auto index = names.indexOf (lastPortName);
    // An unlisted name gives -1, so the first entry is selected instead.
    portList.setSelectedItemIndex (index >= 0 ? index : 0, juce::dontSendNotification);
    // No listener is told of the selection above, so its name is recorded here by hand.
    lastSelected = portList.getText();

    for (auto* child : std::initializer_list<juce::Component*> { &portList, &cancelButton, &selectButton })
        addAndMakeVisible (child);
    portList.addListener (this);
    cancelButton.addListener (this);
    selectButton.addListener (this);
    setSize (300, 200);
}

void DeviceSelectComponent::resized()
{
    portList.setBounds (8, getHeight() / 2 - 24, getWidth() - 16, 24);

    // At 300 by 200 the strip covers y 160 to 190 and ends at x 290, so Cancel takes x 190 to 290
    // and Select 90 to 190.
    auto strip = getLocalBounds().removeFromBottom (30).translated (-10, -10);
    cancelButton.setBounds (strip.removeFromRight (100));
    selectButton.setBounds (strip.removeFromRight (100));
}

void DeviceSelectComponent::comboBoxChanged (juce::ComboBox*)
{
    lastSelected = portList.getText();
}

// On Select, a name that fails the check leaves the dialog open and the result unset.
void DeviceSelectComponent::buttonClicked (juce::Button* button)
{
    if (button == &cancelButton)
    {
        finish (resultCancelled);
    }
    else if (button == &selectButton && DeviceHelpers::validDeviceName (portList.getText()))
    {
        lastSelected = portList.getText();
        finish (resultSelected);
    }
}

void DeviceSelectComponent::finish (int value)
{
    result = value;
    if (auto* dialog = findParentComponentOfClass<juce::DialogWindow>())
    {
        if (value == resultCancelled)
            dialog->closeButtonPressed(); // as the window's own close button
        else
            dialog->exitModalState (value);
    }
}

bool DeviceSelectComponent::chooseOutputPort (juce::Component* editor)
{
    auto* owner = Host::getInstance();
    DeviceSelectComponent content (owner->getCurrentOutputDevice());
    // Any return value other than resultSelected leaves the host's port as it was.
    if (ModalDialogs::runInDialogWindow (StrTitle, content, editor) != resultSelected)
        return false;

    owner->setCurrentOutputDevice (content.getLastSelectedDevice());
    return true;
}
} // namespace NsT4a
