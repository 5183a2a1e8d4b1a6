/*
 * Gathers the fixed texts of the upgrade wizard, the lookup of step names and descriptions, and a
 * small guard that flips a bool for the length of a scope. The texts are plain constants with
 * their line breaks written in, so rewording one may mean moving its breaks. Some are fragments
 * that need a name before or after them.
 */
#pragma once
// The steps of the upgrade wizard: their number, button names and descriptions,
// and the texts the steps show.

#include <juce_core/juce_core.h>

namespace vexa
{
namespace UpgradeHelpers
{
// Valid indexes run from 0 to 4, while the comments in this header count steps from 1, so index 3
// is step 4. A change here also needs new cases in both step functions.
inline constexpr int numSteps = 5;

/** The maker's web site, named in the local-file description of step 4. */
inline constexpr const char* makerWebSite = "www.vexalabs.com";

/** "Start", "Enter", "Activate", "Select Version" / "Load File", "Upgrade";
    "Invalid Step" for any other index. */
juce::String buttonNameForStep (int index, bool downloading);

/** What the user is asked to do at each step; empty for any other index. */
juce::String descriptionForStep (int index, bool downloading);

/** Inverts a flag for its lifetime. */
class ScopedFlag
{
public:
    // Inverts rather than sets: a flag that is already true becomes false for the scope.
    explicit ScopedFlag (bool& flagToInvert) : flag (flagToInvert) { flag = ! flag; }
    // Inverts the current value instead of restoring a saved one. If other code changes the flag
    // during the scope, it ends up opposite to that change. Two nested guards on one flag cancel
    // out until the inner one ends.
    ~ScopedFlag() { flag = ! flag; }

private:
    // A reference, so the flag must outlive the guard. Copying is ruled out because a second
    // destructor would invert the flag once more.
    bool& flag;
    JUCE_DECLARE_NON_COPYABLE (ScopedFlag)
};
} // namespace UpgradeHelpers

/** Titles and texts of the wizard's boxes and window. */
namespace WizardText
{
inline constexpr const char* projName = "Vexa Firmware Upgrader";
// Kept as text, so a trailing zero would survive; it does not compare as a number.
inline constexpr const char* projVersion = "1.68";
inline constexpr const char* projYear = "2018-2023";

// Same words as boxTitle and writeHeading, but separate constants, so each can change alone.
inline constexpr const char* windowName = "Firmware Upgrade";
inline constexpr const char* boxTitle = "Firmware Upgrade";
inline constexpr const char* heading = "Upgrade Progress";
inline constexpr const char* writeHeading = "Firmware Upgrade";
inline constexpr const char* deviceDialogTitle = "Choose Your Vexa Device";
inline constexpr const char* firmwareDialogTitle = "Firmware Version";
inline constexpr const char* fileChooserTitle = "Choose The Firmware File";
// A file name wildcard, not a text for the user to read.
inline constexpr const char* firmwarePattern = "*.bin";
inline constexpr const char* downloadBoxTitle = "Firmware Download";
inline constexpr const char* loadFileBoxTitle = "Load File";
inline constexpr const char* step3BoxTitle = "Step 3";
inline constexpr const char* midiDeviceBoxTitle = "Midi Device";
inline constexpr const char* succeededTitle = "Firmware Upgrade Succeeded";
inline constexpr const char* failedTitle = "Firmware Upgrade Failed";
inline constexpr const char* hubWarningTitle = "Firmware Upgrader about to start";
inline constexpr const char* updateNameButton = "Update Device Name";
inline constexpr const char* updateNameTooltip = "Click here to update the displaying name of your device.";
inline constexpr const char* releaseNotes = "Release Notes";

// Adjacent literals join without a separator, so every piece has to bring its own line breaks.
inline constexpr const char* hubWarning =
    "\n* IMPORTANT WARNING! *\n\nFAILURE TO FOLLOW THESE INSTRUCTIONS COULD DAMAGE YOUR DEVICE!!\n\n"
    "- Connect ONLY the device you want to update\n- Make sure the power supply is connected (if any)\n"
    "- Connect device directly to computer (no hub)\n- Do not touch device during firmware update";
// Describes steps in the macOS Audio MIDI Setup utility. The breaks fall in the middle of
// sentences to keep the lines short.
inline constexpr const char* updateNameHelp =
    "After \"Audio MIDI Setup\" opened.\n\n1. Check \"Show MIDI Studio\" \non \"Window\" pull-down menu, \n"
    "at the top task-bar.\n\n2. Drag the sroll-bar to find out your device\nand click to select it.\n"
    "Then turn off your device.\n\n3. Click \"Remove Device\" (or press Backspace).\n\nThen turn on your device again. \n"
    "The displaying name of your device \nwill be updated!";

// Closing the wizard while the firmware is written.
inline constexpr const char* writingDoNotDisturb = "The firmware is being written: do not disturb the unit. "
                                                   "The wizard closes when it is done.";

// Step 1
inline constexpr const char* lackedTool = "Lacked of upgrade tool!";
/** After lackedTool: the tool's name and where it was looked for (one place a line). */
inline constexpr const char* toolLookedFor = "The bootloader tool (blhost) was looked for in:";
// Closes the message that lackedTool and toolLookedFor begin, after the list of places.
inline constexpr const char* toolHowToInstall = "Install it in one of these places (see the README), then start the upgrade again.";
inline constexpr const char* noProductModel = "Cannot get product model!";
inline constexpr const char* connectOnlyOne = "Connect ONLY the device you want to update.";
inline constexpr const char* cannotBeUpgraded = "This device may be not able to be upgraded by this software.";
// Worded as a yes or no question, unlike the plain notices around it.
inline constexpr const char* askToLeave = "It looks like some of your units are already in firmware upgrade mode. \n"
                                          " Do you want to let them leave firmware upgrade mode?";
inline constexpr const char* stillInUpgradeMode = "It looks like your device is still in firmware upgrade mode. \n"
                                                  "Please turn off and turn on the device and try again.";
inline constexpr const char* amdRefusal = "Cannot upgrade firmware!\n \nSince Rivo is not compatible with your computer with AMD chip.";
// Speaks of a MIDI device, while waitingForBootloader leaves MIDI out, so the two waits can be
// told apart on screen.
inline constexpr const char* waitingForTarget = "Waiting for the target MIDI device...";
inline constexpr const char* waitingForBootloader = "Waiting for the target device...";
inline constexpr const char* waitingForReturn = "Waiting for the unit to start again...";
// Quotes the name that buttonNameForStep gives for index 0, so a rename there has to be repeated
// here by hand.
inline constexpr const char* unitDidNotReturn =
    "The unit did not come back after its bootloader was reset.\n"
    "Please turn the unit off and on again, then click \"Start\".";

// Step 2
inline constexpr const char* cannotEnter = "Device cannot enter Firmware Upgrade mode!";
inline constexpr const char* cannotEnterAfterProbes = "Device cannot enter Firmeware Upgrade mode!";
inline constexpr const char* noTarget = "No target!";
inline constexpr const char* occupied = "Target device is occupied!";
inline constexpr const char* waitingToEnter = "Waiting to enter Firmware Upgrade mode...";

// Step 3
inline constexpr const char* selectUpgradePort = "Please select the unit \"Vexa firmware upgrade\"";
// Ends in a colon and a space, ready for the device name to follow.
inline constexpr const char* cannotOpenInput = "Could not open the selected MIDI input device: ";

// Step 4
inline constexpr const char* okMessage = "OK";
inline constexpr const char* upToDate = "Your device is up-to-date.";
// Starts with a space because a name goes in front of it.
inline constexpr const char* beingDownloaded = " firmware is being downloaded here...";
inline constexpr const char* notMatching = "Not the matching firmware!";

// Step 5
inline constexpr const char* m2Refusal = "Warning: The current device cannot upgrade firmware correctly,\n on the M2 series macOS. \n\n"
                                         "Please close the current upgrade window!";
inline constexpr const char* upgraded = "Your firmware has been upgraded!";
// The same success message as upgraded, plus the request to power the unit off for 5 seconds. The
// opening sentence is written out in both, so reword them together.
inline constexpr const char* upgradedPowerCycle = "Your firmware has been upgraded! Power off your unit and wait for 5 seconds, "
                                                  "then turn back on for changes to take effect";
} // namespace WizardText
} // namespace vexa
