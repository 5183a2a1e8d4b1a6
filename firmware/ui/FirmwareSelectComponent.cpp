/*
 * Offers the firmware entries of a catalogue and reports the chosen position or its download
 * address. The constructor works on its own copy of the catalogue, whose child order matches the
 * combo box, so a combo index is also a child index. In auto mode it may confirm itself before a
 * window exists, which the caller sees from getResult.
 */
#include "firmware/ui/FirmwareSelectComponent.h"

#include "firmware/DeviceHelpers.h"
#include "firmware/FirmwareCatalogue.h"
#include "firmware/product/UpgraderSwitches.h"

namespace vexa
{
FirmwareSelectComponent::FirmwareSelectComponent (const juce::ValueTree& catalogue, int index)
    : juce::Component ("DeviceSelectComponent"), firmwares (catalogue.createCopy())
{
    // Item ids start at 1 because JUCE keeps 0 for "nothing selected".
    for (int i = 0; i < firmwares.getNumChildren(); ++i)
        combo.addItem (firmwareEntryText (firmwares.getChild (i)), i + 1);
    combo.setSelectedItemIndex (index, juce::sendNotificationAsync);
    combo.addListener (this);
    addAndMakeVisible (combo);
    addAndMakeVisible (okButton);
    addAndMakeVisible (cancelButton);
    okButton.addListener (this);
    cancelButton.addListener (this);
    setSize (300, 200);

    if (bAuto && ! g_manualSelectQ)
        buttonClicked (&okButton); // at once: the dialog then never opens
}

// The vexa:: prefix reaches the free function; the bare name would find this member instead.
juce::URL FirmwareSelectComponent::getDownloadUrl() const { return vexa::getDownloadUrl (firmwares, combo.getSelectedItemIndex()); }

void FirmwareSelectComponent::resized()
{
    const auto w = getWidth(), h = getHeight();
    combo.setBounds ((int) (w * 0.08), 2 * h / 5 - 12, (int) (w * 0.84), 24);
    // At 300 x 200 both buttons are 100 wide, centred on the quarter points: OK starts at 25,
    // Cancel at 175.
    okButton.setBounds (w / 4 - w / 6, 4 * h / 5 - 12, w / 3, 24);
    cancelButton.setBounds (3 * w / 4 - w / 6, 4 * h / 5 - 12, w / 3, 24);
}

void FirmwareSelectComponent::finish (int value)
{
    result = value;
    if (auto* dialog = findParentComponentOfClass<juce::DialogWindow>())
        dialog->exitModalState (value);
    else if (isCurrentlyModal())
        exitModalState (value);
}

void FirmwareSelectComponent::buttonClicked (juce::Button* button)
{
    // OK with a text that fails the name check leaves the result at 0 and the dialog open; in auto
    // mode the dialog then opens after all.
    if (button == &cancelButton)
        finish (0);
    else if (button == &okButton && DeviceHelpers::validDeviceName (combo.getText(), true, true, false))
        finish (1);
}
} // namespace vexa
