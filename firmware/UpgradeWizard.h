#pragma once
// The upgrade wizard's steps without a window: find the unit (1), put it into
// upgrade mode (2), connect to it there (3), obtain the firmware (4) and write it
// (5), with the step machine that enables the step buttons. The window that shows
// it (FirmwareUpgradeComponent) answers the few questions a step asks through
// UpgradeWizardUi; tests answer them directly.

#include "FwugMidiInputHandler.h"
#include "firmware/product/Product.h"
#include "UpgradeHelpers.h"
#include "UpgradeProgressListener.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <memory>

namespace vexa
{
/** The kinds of message box a step shows. */
enum class BoxKind
{
    plain,
    information,
    warning
};

/** What the device choice returned. */
struct DeviceChoice
{
    bool confirmed = false;
    juce::String lastSelected; // as shown (an upgrade-mode port under its display name)
};

/** What the wizard's window does for the steps. */
class UpgradeWizardUi
{
public:
    virtual ~UpgradeWizardUi() = default;

    virtual void showBox (BoxKind kind, const juce::String& title, const juce::String& text) = 0;
    /** A question with the buttons "Yes" and "No"; true for yes. */
    virtual bool askYesNo (const juce::String& title, const juce::String& text) = 0;
    /** The device choice ("Choose Your Vexa Device") for the product, preselecting a
        port containing preselect (empty in step 1). */
    virtual DeviceChoice chooseDevice (int pid, const juce::String& preselect) = 0;
    /** The firmware choice ("Firmware Version") over the catalogue entries, starting at
        index; the chosen index, or -1 when cancelled. */
    virtual int chooseFirmware (const juce::ValueTree& firmwares, int index) = 0;
    /** A ".bin" file chosen by the user, starting at start; File() when cancelled. */
    virtual juce::File chooseFirmwareFile (const juce::File& start) = 0;

    virtual void windowNameChanged (const juce::String& name) = 0;
    virtual void headingChanged (const juce::String& text) = 0;
    /** Progress or step-button enablement changed. */
    virtual void stepsChanged() = 0;
    /** The write is about to start: bring the window to the front and keep the screen on. */
    virtual void writeStarting() {}
    virtual void writeEnded() {}
};

class UpgradeWizard : public UpgradeProgressListener
{
public:
    static constexpr int maxSerialUnits = 20;
    /** Polls (235 ms apart) for a unit to come back after its bootloader was reset. */
    static constexpr int maxReturnPolls = 128;

    /** A wizard for the product; sets the process-wide switches as the window opens. */
    UpgradeWizard (int pid, bool download, UpgradeWizardUi& ui);
    /** Resets what the wizard left in upgrade mode: the bootloader it reached, or
        every unit still showing an upgrade-mode port. */
    ~UpgradeWizard() override;

    void doStep1();
    bool goonStep1 (int id);
    void doStep2();
    void doStep3();
    void doStep4();
    void doStep5();

    /** Takes every unit out of MIDI upgrade mode; true when no upgrade-mode port is left. */
    bool resetAllFwug0();

    void updateProgress (int step);
    void updateButtonEnablement();
    void protectUI (bool on);
    void setStepEnabled (int step, bool enabled);
    bool isStepEnabled (int step) const { return juce::isPositiveAndBelow (step, UpgradeHelpers::numSteps) && enabled[(size_t) step]; }
    /** Runs the step of a step button, when that button is enabled. */
    void runStep (int step);

    /** The user asked to close the wizard: no further step starts, and the running step's
        waits end as on the cancel key. Not while the firmware is written (see isWriting). */
    void requestEnd();
    bool isEndRequested() const noexcept { return endRequested; }
    /** The erase, write and verify sequence runs: nothing may disturb the unit. */
    bool isWriting() const noexcept { return writing; }

    void setPartialProgress2 (int stepIndex, juce::int64 done, juce::int64 total) override;
    void setHeading (const juce::String& text) override;

    juce::String getWindowName() const;
    void SetTitle (const juce::String& text, bool silent = false);
    void setPidAndProd (int id);
    static bool isFwugDevice (const juce::String& name);

    /** The wizard's keyboard switches: Esc, A, M, O, S, T. True when the key is one of them. */
    bool applyKey (int key);

    int getCurrentStep() const;
    double& getProgressValue() noexcept { return progressValue; }
    juce::CriticalSection& getProgressLock() noexcept { return progressLock; }
    int getPid() const noexcept { return pid; }
    int getLaunchPid() const noexcept { return launchPid; }
    bool isDownloadMode() const noexcept { return downloadMode; }
    const juce::String& getSelectedDevice() const noexcept { return selectedDevice; }
    const juce::String& getUpgradePort() const noexcept { return upgradePort; }
    const juce::File& getFirmwareFile() const noexcept { return firmwareFile; }
    const juce::ValueTree& getFirmwares() const noexcept { return firmwares; }
    const juce::String& getHeading() const noexcept { return heading; }
    const juce::String& getTitle() const noexcept { return title; }
    FwugMidiInputHandler* getMidiHandler() const noexcept { return midiHandler.get(); }

    /** The processor model the refusals look at; tests may set another one (empty: the real one). */
    static void setProcessorModelForTesting (const juce::String& model);

private:
    void ensureMidiHandler();
    bool waitForUnitToReturn();
    void chainToStep5IfReady (bool ready);

    // Step 1's sub-steps: what the search for the unit found so far.
    struct UnitSearch
    {
        juce::String message;
        bool showDialog = true, askToLeave = false, ok = false;
        /** The bootloader tool is missing: nothing was asked of any unit. */
        bool toolMissing = false;
    };
    void findUnitForBootloader (UnitSearch& search);
    /** True when a unit of the product (or, in test mode, its bootloader) answers. */
    bool waitForTarget (juce::String& message);
    bool resetBootloaderAndWait (juce::String& message);
    void takeFoundTarget (UnitSearch& search);
    void waitForUpgradePorts();
    void chooseUnit (UnitSearch& search);
    void judgeChosenUnit (UnitSearch& search);
    void reportUnitNotChosen (const UnitSearch& search);

    // Step 2's sub-steps: true when the unit entered its bootloader or upgrade mode.
    bool enterBootloader (int probeWait, juce::String& message);
    bool requestBootloader (int probeWait, juce::String& message);
    bool enterMidiUpgradeMode (const juce::String& device, int probeWait);

    // Step 4's sub-steps: what the search for a firmware file found so far.
    struct FirmwareSearch
    {
        juce::String message { WizardText::okMessage };
        bool error = false, manual = false, showDialog = false, ready = false;
        /** The user was already shown message (the server could not be read). */
        bool told = false;
    };
    void acceptFirmware (FirmwareSearch& search);
    bool chooseLocalFirmware (juce::File& chosen);
    bool firmwareFitsUnit (const juce::File& file) const;
    void obtainFirmwareForBootloader (FirmwareSearch& search);
    void judgeCatalogue (FirmwareSearch& search);
    /** False when the user closed the firmware list without a choice. */
    bool downloadChosenFirmware (FirmwareSearch& search);
    /** False when the user chose no file. */
    bool takeLocalFirmwareForBootloader (FirmwareSearch& search);
    void obtainFirmwareForMidi (FirmwareSearch& search);
    /** False when the user closed the firmware list without a choice. */
    bool downloadFirmwareForMidi (FirmwareSearch& search, std::unique_ptr<juce::TemporaryFile>& download);
    void takeLocalFirmwareForMidi (FirmwareSearch& search);

    // Step 5's sub-steps.
    juce::Result writeChosenFirmware();
    void reportWrite (const juce::Result& result);

    UpgradeWizardUi& ui;
    Product product;
    int pid;
    const int launchPid;

    mutable juce::CriticalSection progressLock;
    int currentStep = -1;
    double progressValue = 0.0;
    std::array<bool, UpgradeHelpers::numSteps> enabled {};

    juce::String selectedDevice, upgradePort, heading, title;
    bool firmwareReady = false;
    bool endRequested = false, writing = false;
    juce::File firmwareFile;
    int savedPid;
    bool downloadMode;
    juce::ValueTree firmwares;
    std::unique_ptr<FwugMidiInputHandler> midiHandler;

    JUCE_DECLARE_NON_COPYABLE (UpgradeWizard)
};
} // namespace vexa
