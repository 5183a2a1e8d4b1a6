#pragma once
// The upgrade wizard's window content: the progress bar and heading, a button and a
// description per step, and the keyboard switches. The steps themselves run in
// UpgradeWizard; this component shows them and asks the user what they need.

#include "firmware/FwugMidiInputHandler.h"
#include "firmware/UpgradeWizard.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vexa
{
class FirmwareUpgradeComponent : public juce::Component,
                                 public juce::Button::Listener,
                                 private UpgradeWizardUi
{
public:
    using MidiInputHandler = FwugMidiInputHandler;

    FirmwareUpgradeComponent (int pid, bool download);
    ~FirmwareUpgradeComponent() override;

    const juce::String& getProjName() const noexcept { return projName; }
    const juce::String& getProjVersion() const noexcept { return projVersion; }
    const juce::String& getProjYear() const noexcept { return projYear; }

    void doStep1() { wizard.doStep1(); }
    void doStep2() { wizard.doStep2(); }
    void doStep3() { wizard.doStep3(); }
    void doStep4() { wizard.doStep4(); }
    void doStep5() { wizard.doStep5(); }
    bool goonStep1 (int id) { return wizard.goonStep1 (id); }
    bool resetAllFwug0() { return wizard.resetAllFwug0(); }

    void updateProgress (int step) { wizard.updateProgress (step); }
    void updateButtonEnablement() { wizard.updateButtonEnablement(); }
    void protectUI (bool on) { wizard.protectUI (on); }
    void setPartialProgress2 (int step, juce::int64 done, juce::int64 total) { wizard.setPartialProgress2 (step, done, total); }
    void SetTitle (const juce::String& text, bool silent = false) { wizard.SetTitle (text, silent); }
    void setHeading (const juce::String& text) { wizard.setHeading (text); }
    void setPidAndProd (int id) { wizard.setPidAndProd (id); }
    juce::String getWindowName() const { return wizard.getWindowName(); }
    static bool isFwugDevice (const juce::String& name) { return UpgradeWizard::isFwugDevice (name); }
    static int getNumsOf_Fwug_and_Prod (int pid, int multiplier);

    /** Writes through the bootloader tool (the firmware core's write sequence). */
    static juce::Result writeFirmware (const juce::String& path, bool stretched, int retriesLeft);

    void showAboutDlg();
    void quit();

    void userTriedToCloseWindow() override;
    void paint (juce::Graphics&) override {}
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;

    UpgradeWizard& getWizard() noexcept { return wizard; }
    juce::TextButton& getStepButton (int step) { return *stepButtons[step]; }
    juce::TextButton& getUpdateNameButton() noexcept { return updateNameButton; }
    juce::String getHeadingText() const { return headingLabel.getText(); }
    juce::String getStepDescription (int step) const { return stepDescriptions[step]->getText(); }

private:
    // UpgradeWizardUi
    void showBox (BoxKind kind, const juce::String& title, const juce::String& text) override;
    bool askYesNo (const juce::String& title, const juce::String& text) override;
    DeviceChoice chooseDevice (int pid, const juce::String& preselect) override;
    int chooseFirmware (const juce::ValueTree& firmwares, int index) override;
    juce::File chooseFirmwareFile (const juce::File& start) override;
    void windowNameChanged (const juce::String& name) override;
    void headingChanged (const juce::String& text) override;
    void stepsChanged() override;
    void writeStarting() override;
    void writeEnded() override;

    void updateDeviceName();

    const juce::String projName, projVersion, projYear;
    juce::TooltipWindow tooltipWindow { this, 700 };
    UpgradeWizard wizard; // product, pid, launchPid, progress, the chosen ports and files, midiHandler

    juce::OwnedArray<juce::Label> stepLabels, stepRowLabels, stepDescriptions;
    juce::OwnedArray<juce::TextButton> stepButtons;
    juce::TextButton releaseNotesButton, updateNameButton;
    juce::Label noteLabel, noteText, headingLabel;
    juce::ProgressBar progressBar;
    /** A step (with the steps it chains to) runs; the user asked to close meanwhile. */
    bool stepRunning = false, closeWhenStepEnds = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FirmwareUpgradeComponent)
};

namespace FirmwareUpgrade
{
/** The hub warning; true for OK. */
bool displayWarningAboutHUBs();

/** Opens the wizard for the product in a modal dialog ("Firmware Upgrade") after the
    hub warning when asked for; 0 when the warning was cancelled, else the dialog's result. */
int runWizardDialogModal (int pid, juce::Component* parent, bool showHubWarning, bool download, bool unused);
} // namespace FirmwareUpgrade
} // namespace vexa
