/*
 * Leads a user through five steps: find a unit, put it in upgrade mode, connect to it, obtain an
 * image and write it. Each step calls the next one directly when bAuto is set, so a whole run is
 * one nested call chain; otherwise runStep starts the steps one by one. blhostQ splits most steps
 * into two paths, one through an external bootloader tool and one over MIDI, and follows the
 * product of the chosen unit. The steps block in short sleeps and look at bEsc in between, while
 * endRequested stops the next step from starting. Progress and the current step change under
 * progressLock, and the enabled buttons are derived from them.
 */
#include "UpgradeWizard.h"

#include "Bootloader.h"
#include "DeviceHelpers.h"
#include "FirmwareCatalogue.h"
#include "firmware/product/ProductMaps.h"
#include "firmware/platform/CpuName.h"
#include "firmware/platform/SleepMs.h"
#include "firmware/product/UpgraderSwitches.h"
#include "link/platform/MidiPorts.h"
#include "link/protocol/PortNumbers.h"

#include <cmath>

namespace vexa
{
namespace
{
namespace T = WizardText;

// The check loop counts from 1, so after the first look there are four more, one second apart:
// about 4 s at most.
constexpr int targetChecks = 5, targetCheckWaitMs = 1000;
constexpr int testProbes = 12, testProbeWaitMs = 500;
constexpr int returnPollMs = 235;
constexpr int probeWaitMs = 500, testModeProbeWaitMs = 333;
// Each request listens for at most 30 x 3 = 90 ms for the reply, then pauses 235 ms before the
// first probe.
constexpr int requestPasses = 3, switchReplyPolls = 30, switchReplyPollMs = 3, afterRequestWaitMs = 235;
constexpr int maxFailedProbes = 5;
// After one MIDI request the unit gets up to 8 x 5 x 100 ms = 4 s to show its upgrade port.
constexpr int midiRequestWaitMs = 100, midiChecks = 8, midiCheckWaits = 5, midiCheckWaitMs = 100;
// The search for upgrade ports lasts at most 3 x 5 = 15 s, or 4 x 5 = 20 s in automatic mode.
// midiPasses also limits how often the upgrade request is sent.
constexpr int midiPasses = 3, midiAutoPasses = 4, midiPolls = 5, midiPollWaitMs = 1000;
constexpr int step3SettleMs = 50, step3StartWaitMs = 3, step3OpenWaitMs = 10;
constexpr int afterMidiWriteMs = 800, afterWriteMs = 300, afterSuccessMs = 600, closingResetWaitMs = 50;

juce::String& processorOverride()
{
    // Built on first use, and returned by reference so that the setter can assign to it.
    static juce::String model;
    return model;
}

juce::String processorModel()
{
    // The override wins while it is not empty; setting an empty string brings back the real CPU
    // model.
    return processorOverride().isNotEmpty() ? processorOverride() : juce::SystemStats::getCpuModel();
}

bool isVexaMidiPort (const juce::String& name) { return name.matchesWildcard (vexaMidiPattern, true); }
// Asked afresh on each call. Callers read 0 as "no unit is in upgrade mode".
int fwugOutputCount() { return numberForDevice (fwugPortText, true); }
} // namespace

void UpgradeWizard::setProcessorModelForTesting (const juce::String& model) { processorOverride() = model; }

//==============================================================================
UpgradeWizard::UpgradeWizard (int id, bool download, UpgradeWizardUi& wizardUi)
    : ui (wizardUi), product (id), pid (id), launchPid (id), savedPid (id), downloadMode (download)
{
    g_forTargetDeviceQ = specialPidQ (id) ? 1 : 0;
    newMacQ = systemTakesStretchedForm();
    blhostQ = blhostP (id);
    // Set from the product the wizard was opened for. Choosing a unit later may change blhostQ,
    // but bAuto then stays as it is.
    if (blhostQ)
        bAuto = true;

    g_blhost = findBlhost();
    bTest_fwug = false;
    bEsc = false;
    _num_UpgradeSuccess = 0;
    bForAnyVexa = true;
    bResetTitle = true;
    g_downloadQ = download;
    if (downloadMode)
        firmwares = juce::ValueTree (CatalogueTags::firmwares);

    heading = T::heading;
    enabled[0] = true; // the window shows it once it is built (updateButtonEnablement)
}

UpgradeWizard::~UpgradeWizard()
{
    // However the wizard ends, no unit stays in its bootloader or in upgrade mode: a unit
    // of the bootloader path that answered the MIDI upgrade request instead is sent back too.
    if (blhostP (pid))
    {
        // bToReset is set once a "keep" probe has reached the bootloader, so the tool is not run
        // here for nothing.
        if (bToReset)
            blhostRun ("reset", keepArgument, {});
        bToReset = false;
        if (fwugOutputCount() > 0)
            resetAllFwug0();
    }
    else
    {
        // The handler was given a reference to this wizard; it is gone before the resets are sent.
        midiHandler.reset();
        resetAllFwug0();
    }
    protectUiQ = false;
}

//==============================================================================
int UpgradeWizard::getCurrentStep() const
{
    const juce::ScopedLock guard (progressLock);
    return currentStep;
}

// Takes the last finished step, or -1 for none. The bar shows (step + 1) / 5, so step 2 gives 0.6.
// The inner scope ends the lock before the buttons are updated, so the display is called without
// it held.
void UpgradeWizard::updateProgress (int step)
{
    {
        const juce::ScopedLock guard (progressLock);
        if (step < 0)
        {
            currentStep = -1;
            progressValue = 0.0;
        }
        else
        {
            progressValue = (step + 1) / (double) UpgradeHelpers::numSteps;
            currentStep = step;
            // Finishing the last step in automatic mode counts one unit; the window name shows
            // this count and doStep5 compares it with maxSerialUnits.
            if (bAuto && step == UpgradeHelpers::numSteps - 1)
                ++_num_UpgradeSuccess;
        }
    }
    updateButtonEnablement();
}

void UpgradeWizard::updateButtonEnablement()
{
    // Finished steps and the one after them are enabled: step 1 enables 0, 1 and 2, and -1 enables
    // just the first. Every entry is overwritten, so a setStepEnabled call must come after
    // updateProgress to have an effect.
    const auto step = getCurrentStep();
    for (int i = 0; i < UpgradeHelpers::numSteps; ++i)
        enabled[(size_t) i] = step == -1 ? i == 0 : (juce::isPositiveAndBelow (step, UpgradeHelpers::numSteps) && i <= step + 1);
    ui.stepsChanged();
}

void UpgradeWizard::protectUI (bool on)
{
    // Switching protection off enables all steps, whatever the progress. Callers therefore go on
    // to call updateProgress, which brings back the proper set.
    protectUiQ = on;
    enabled.fill (! on);
    ui.stepsChanged();
}

void UpgradeWizard::setStepEnabled (int step, bool on)
{
    if (juce::isPositiveAndBelow (step, UpgradeHelpers::numSteps))
        enabled[(size_t) step] = on;
    ui.stepsChanged();
}

void UpgradeWizard::requestEnd()
{
    // Nothing here clears this flag again; runStep and steps 2 to 5 check it on entry.
    endRequested = true;
    // During a write bEsc is left alone, so closing the window does not cancel the transfer
    // halfway.
    if (! writing)
    {
        bEsc = true;
        bSerial = false;
    }
}

void UpgradeWizard::runStep (int step)
{
    if (! isStepEnabled (step) || endRequested)
        return;
    // A click starts the step afresh: a cancel pressed during an earlier step would
    // otherwise end every wait of this one at once, and it could never succeed.
    bEsc = false;
    switch (step)
    {
        case 0: doStep1(); break;
        case 1: doStep2(); break;
        case 2: doStep3(); break;
        case 3: doStep4(); break;
        case 4: doStep5(); break;
        default: break;
    }
}

void UpgradeWizard::setPartialProgress2 (int stepIndex, juce::int64 done, juce::int64 total)
{
    {
        const juce::ScopedLock guard (progressLock);
        // Adds the finished fraction of one step to the steps before it: step 4 with 1 of 4 done
        // gives 0.8 + 0.25 / 5 = 0.85. The cast comes before the division, which would otherwise
        // cut down to 0, and a total of 0 counts as nothing done.
        progressValue = stepIndex / (double) UpgradeHelpers::numSteps
                        + (total > 0 ? (double) done / (double) total : 0.0) / UpgradeHelpers::numSteps;
    }
    ui.stepsChanged();
}

void UpgradeWizard::setHeading (const juce::String& text)
{
    heading = text;
    ui.headingChanged (text);
}

juce::String UpgradeWizard::getWindowName() const
{
    juce::String name (T::windowName);
    if (bTest_fwug)
        name << ".";
    // Marks the mode in which step 4 asks for a local file instead of reading the catalogue.
    if (! g_downloadQ)
        name << " [M]";
    if (bSerial)
        name << juce::String::formatted ("[%d/%d]", _num_UpgradeSuccess, maxSerialUnits);
    return name;
}

void UpgradeWizard::SetTitle (const juce::String& text, bool silent)
{
    // An empty text brings back the plain window name, which is how the waits below remove their
    // countdown.
    auto name = getWindowName();
    if (text.isNotEmpty())
        name << ": " << text;
    if (! silent)
    {
        title = name;
        ui.windowNameChanged (name);
    }
}

void UpgradeWizard::setPidAndProd (int id)
{
    // launchPid and savedPid are left as they are, so the product the wizard was opened for stays
    // known after another unit is chosen.
    pid = id;
    product = id;
}

bool UpgradeWizard::isFwugDevice (const juce::String& name) { return name.containsIgnoreCase (fwugPortText); }

bool UpgradeWizard::applyKey (int key)
{
    // Returns true when the key was used. Letters are matched as capitals only, so a caller has to
    // pass 'A' and not 'a'.
    switch (key)
    {
        case 27: // Esc
            bEsc = true;
            bSerial = false;
            return true;
        case 'A': bAuto = ! bAuto; return true;
        case 'M':
            // Both flags turn together: g_downloadQ decides the window name, downloadMode decides
            // what step 4 does.
            g_downloadQ = ! g_downloadQ;
            downloadMode = ! downloadMode;
            SetTitle ({});
            return true;
        case 'O': bForAnyVexa = ! bForAnyVexa; return true;
        case 'S':
            bSerial = ! bSerial;
            // A cancel left over from before would stop doStep5 from going on to the next unit.
            bEsc = false;
            return true;
        case 'T':
            bTest_fwug = ! bTest_fwug;
            if (bTest_fwug)
                product = pid;
            SetTitle ({});
            return true;
        default: return false;
    }
}

void UpgradeWizard::ensureMidiHandler()
{
    // An existing handler is kept, along with the pid it was built with. The bootloader path needs
    // this call because its step 3 returns before a handler is made.
    if (midiHandler == nullptr)
        midiHandler = std::make_unique<FwugMidiInputHandler> (*this, pid);
}

//==============================================================================
// Step 1: find and choose the unit

bool UpgradeWizard::waitForUnitToReturn()
{
    // The unit restarts after its bootloader's reset; it may never come back.
    for (int poll = 0; poll < maxReturnPolls && ! bEsc; ++poll)
    {
        SetTitle (T::waitingForReturn);
        sleep_ms (returnPollMs);
        // A return is seen as a rise above g_pureTarNum. findUnitForBootloader sets that to 0
        // beforehand, so the first unit to appear is enough.
        if (const auto n = cntPureTargets (pid); n > g_pureTarNum)
        {
            g_pureTarNum = n;
            return true;
        }
    }
    return false;
}

void UpgradeWizard::doStep1()
{
    updateProgress (-1);
    protectUI (true);
    selectedDevice = {};
    // Needed here as well as in runStep, because doStep5 calls this step directly for the next
    // unit of a series.
    bEsc = false;
    UnitSearch search;

    if (blhostQ)
        findUnitForBootloader (search);
    else
        waitForUpgradePorts();

    if (bResetTitle)
        SetTitle ({});
    protectUI (false);
    updateProgress (-1);

    // Refused before anything is asked or sent, so the refusal never follows a finished upgrade.
    if (! blhostQ && processorModel().containsIgnoreCase ("AMD"))
    {
        ui.showBox (BoxKind::warning, T::boxTitle, T::amdRefusal);
        return;
    }

    // Without the tool no unit is chosen or asked to enter its bootloader.
    if (search.toolMissing)
        search.ok = false;
    else if (search.showDialog)
        chooseUnit (search);
    else
        search.ok = goonStep1 (pid);

    if (! search.ok)
        reportUnitNotChosen (search);
}

// Products written through the bootloader tool: the tool must be there, and a unit of
// the product (or, in test mode, its bootloader) must answer.
void UpgradeWizard::findUnitForBootloader (UnitSearch& search)
{
    // The starting count for waitForUnitToReturn; a value left from an earlier run could hide a
    // unit that comes back.
    g_pureTarNum = 0;
    if (! blhostExistP (g_blhost))
    {
        search.message = juce::String (T::lackedTool) + "\n" + T::toolLookedFor + "\n" + blhostPlaces().joinIntoString ("\n")
                       + "\n" + T::toolHowToInstall;
        // Makes doStep1 pass over both the chooser and goonStep1 and go straight to showing the
        // message.
        search.toolMissing = true;
        search.showDialog = false;
        return;
    }
    search.ok = waitForTarget (search.message);
    takeFoundTarget (search);
}

bool UpgradeWizard::waitForTarget (juce::String& message)
{
    auto n = cntPureTargets (pid);
    bool ok = n > 0;

    // Normal mode waits for the unit's ports to appear. Test mode looks for a unit that is already
    // in its bootloader and so may have no ports to count.
    if (n == 0 && ! bTest_fwug)
    {
        for (int check = 1; check < targetChecks && ! bEsc && ! ok; ++check)
        {
            SetTitle (T::waitingForTarget + juce::String (check));
            sleep_ms (targetCheckWaitMs);
            n = cntPureTargets (pid);
            ok = n > 0;
        }
    }
    else if (n == 0)
    {
        for (int probe = 0; probe < testProbes && ! bEsc && ! ok; ++probe)
        {
            // Two probes go out per second, so probe / 2 shows seconds: probes 0 and 1 show 0,
            // probe 11 shows 5.
            SetTitle (T::waitingForBootloader + juce::String (probe / 2));
            if (blhostRun ("keep", keepArgument, {}) == 1)
            {
                ok = true;
                // Remembers that the unit must be sent back out of its bootloader when the wizard
                // closes.
                bToReset = true;
            }
            else
            {
                sleep_ms (testProbeWaitMs);
            }
        }
        if (! ok)
            message = jstrTarDevcNotFound (pid);
    }

    // The last resort in both modes, also reached after a cancel; waitForUnitToReturn then ends
    // without polling.
    if (! ok)
        ok = resetBootloaderAndWait (message);
    return ok;
}

bool UpgradeWizard::resetBootloaderAndWait (juce::String& message)
{
    // A unit may sit in its bootloader: reset it and wait for its ports.
    bool ok = false;
    // The probe comes first: at -1 the unit is reported as not found and no reset is sent. A reset
    // that does not return 1 ends in the third message.
    if (blhostRun ("keep", keepArgument, {}) == -1)
        message = jstrTarDevcNotFound (pid);
    else if (blhostRun ("reset", keepArgument, {}) == 1)
    {
        ok = waitForUnitToReturn();
        message = ok ? juce::String() : juce::String (T::unitDidNotReturn);
    }
    else
        message = T::noProductModel;
    // The reset has been tried or had no unit to go to, so the destructor need not send one.
    bToReset = false;
    return ok;
}

void UpgradeWizard::takeFoundTarget (UnitSearch& search)
{
    SetTitle ({});
    // Counted again, since the unit may have appeared or gone since waitForTarget looked.
    if (cntPureTargets (pid) > 0)
    {
        if (bAuto)
        {
            // Automatic mode picks the unit itself and takes the product from its name, so no
            // chooser opens.
            selectedDevice = getFirstTarWithMaxPortNum (DeviceHelpers::getDeviceNames (true, true, false), pid, true);
            setPidAndProd (Product::pidFromDeviceName (selectedDevice));
            search.showDialog = false;
        }
    }
    else if (search.ok)
    {
        if (bTest_fwug)
        {
            // A unit found by a bootloader probe gives no port name to read a product from, so the
            // product the wizard was opened for is used.
            setPidAndProd (launchPid);
            search.showDialog = false;
        }
        else
        {
            search.ok = false;
            search.message = jstrTarDevcNotFound (pid);
        }
    }
}

// Products written over MIDI: wait a while for a unit's upgrade-mode ports.
void UpgradeWizard::waitForUpgradePorts()
{
    int count = 0;
    bool found = false;
    const auto passes = bAuto ? midiAutoPasses : midiPasses;
    for (int pass = 0; pass < passes && ! found; ++pass)
        for (int poll = 0; poll < midiPolls && ! found; ++poll)
        {
            // A cancel counts as found, which ends both loops at once. doStep1 goes on in the same
            // way whether or not a port turned up.
            found = ! DeviceHelpers::getIapDeviceNames (false, ! bTest_fwug).isEmpty() || bEsc;
            if (! found)
            {
                SetTitle ("(" + juce::String (++count) + ")");
                sleep_ms (midiPollWaitMs);
            }
        }
}

void UpgradeWizard::chooseUnit (UnitSearch& search)
{
    const auto choice = ui.chooseDevice (pid, {});
    if (! choice.confirmed)
    {
        SetTitle ({});
        updateProgress (-1);
        return;
    }
    // Drops the text of the search, which no longer applies to the unit picked now.
    search.message = {};
    selectedDevice = choice.lastSelected;
    setPidAndProd (Product::pidFromDeviceName (selectedDevice));
    // The picked unit may be of another product, so the path through the later steps is decided
    // again.
    blhostQ = blhostP (pid);
    judgeChosenUnit (search);
}

void UpgradeWizard::judgeChosenUnit (UnitSearch& search)
{
    const auto anyVexaPid = bForAnyVexa ? savedPid : launchPid;

    // The cases run from a name that gives no product to one that does. A nameless product on an
    // upgrade port is accepted only in test mode and only when it is the single one; otherwise the
    // user is asked to let it leave upgrade mode.
    if (product.isUnknown() && isFwugDevice (selectedDevice))
    {
        if (bTest_fwug)
        {
            if (fwugOutputCount() < 2)
                search.ok = goonStep1 (anyVexaPid);
            else
                search.message = T::connectOnlyOne;
        }
        else
        {
            search.message = T::askToLeave;
            search.askToLeave = true;
        }
    }
    else if (product.isUnknown() && isVexaMidiPort (selectedDevice))
    {
        if (bTest_fwug)
            search.ok = goonStep1 (anyVexaPid);
        else
            search.message = T::cannotBeUpgraded;
    }
    else if (product.isUnknown())
    {
        search.message = T::cannotBeUpgraded;
    }
    else if (fwugOutputCount() == 0)
    {
        const auto single = numberForDevice (selectedDevice, true) < 2;
        // With bForAnyVexa off, only the product the wizard was opened for passes; with it on, the
        // picked unit's own product is used.
        if (! bForAnyVexa && pid != launchPid)
            search.message = T::cannotBeUpgraded;
        else if (! single)
            search.message = T::connectOnlyOne;
        else
            search.ok = goonStep1 (bForAnyVexa ? pid : launchPid);
    }
    else
    {
        // Some unit is already in upgrade mode. enterMidiUpgradeMode takes any upgrade port as
        // success, so it would mistake that unit for the chosen one.
        search.message = T::askToLeave;
        search.askToLeave = true;
    }
}

void UpgradeWizard::reportUnitNotChosen (const UnitSearch& search)
{
    if (search.askToLeave)
    {
        // Automatic mode resets without asking. After a "no" nothing is sent, and the warning
        // appears only if a unit is still in upgrade mode after the resets.
        if ((bAuto || ui.askYesNo (T::boxTitle, search.message)) && ! resetAllFwug0())
            ui.showBox (BoxKind::warning, T::boxTitle, T::stillInUpgradeMode);
    }
    else
    {
        // The device name is added for this one message, which would not say by itself which unit
        // is meant.
        ui.showBox (BoxKind::information, T::boxTitle,
                    search.message == T::cannotBeUpgraded ? "\"" + selectedDevice + "\"\n" + search.message : search.message);
    }
}

bool UpgradeWizard::goonStep1 (int id)
{
    // In automatic mode this returns only after the later steps have run, since they are nested
    // calls. The result true means that a unit was accepted, not that its upgrade worked.
    setPidAndProd (id);
    SetTitle (Product::getName (id));
    updateProgress (0);
    // Test mode goes on by itself for bootloader products only, whatever bAuto says.
    if (bTest_fwug ? blhostP (pid) : bAuto)
        doStep2();
    return true;
}

//==============================================================================
// Step 2: enter upgrade mode

void UpgradeWizard::doStep2()
{
    if (endRequested)
        return;
    updateProgress (0);
    const auto device = DeviceHelpers::convFwugMan (selectedDevice);
    protectUI (true);
    // Read again from pid, because steps 3, 4 and 5 rely on this value.
    blhostQ = blhostP (pid);
    // The bootloader path replaces this text with a closer reason; the MIDI path has no way to do
    // so and keeps it.
    juce::String message (T::cannotEnter);
    const auto probeWait = bTest_fwug ? testModeProbeWaitMs : probeWaitMs;
    const bool entered = blhostQ ? enterBootloader (probeWait, message) : enterMidiUpgradeMode (device, probeWait);

    protectUI (false);
    if (entered)
    {
        updateProgress (1);
        if (bAuto)
            doStep3();
    }
    else if (bTest_fwug && isVexaMidiPort (selectedDevice))
    {
        // Test mode opens step 3 although the unit did not switch, but leaves it to the user to
        // start it.
        updateProgress (1);
    }
    else
    {
        updateProgress (0);
        if (! bSerial)
            ui.showBox (BoxKind::warning, T::boxTitle, message);
    }
}

bool UpgradeWizard::enterBootloader (int probeWait, juce::String& message)
{
    const auto n = cntPureTargets (pid);
    g_pureTarNum = n;
    // Ports are present, so the unit runs normally and must be asked to switch. Without ports,
    // only test mode goes on, by probing for a bootloader that is already running.
    if (n >= 1)
        return requestBootloader (probeWait, message);

    if (! bTest_fwug)
    {
        message = T::noTarget;
        return false;
    }
    if (blhostRun ("keep", keepArgument, {}) == 1)
    {
        sleep_ms (probeWait);
        bToReset = true;
        return true;
    }
    message = jstrTarDevcNotFound (pid);
    return false;
}

bool UpgradeWizard::requestBootloader (int probeWait, juce::String& message)
{
    if (selectedDevice.isNotEmpty())
    {
        ensureMidiHandler();
        midiHandler->start (selectedDevice); // hears the unit's switch-over reply
    }

    bool entered = false;
    // A name that is no longer in the list gives -1 and ends, like a port that cannot be opened,
    // in the "occupied" message.
    const auto index = MidiPorts::getOutputNames().indexOf (selectedDevice);
    if (auto port = index >= 0 ? MidiPorts::openOutput (index) : nullptr)
    {
        bEsc = false;
        for (int pass = 0; pass < requestPasses; ++pass)
        {
            // Comes before the request; afterwards it could wipe out a reply that had already
            // arrived.
            resetStatusBits();
            sendFirmwareUpgradeRequest (*port, pid);
            // The reply only shortens this wait; whether the unit has entered is decided by the
            // tool's probe below. Relaxed order is enough because no other data is read on the
            // strength of this flag.
            for (int poll = 0; poll < switchReplyPolls && ! hidBit.load (std::memory_order_relaxed); ++poll)
                sleep_ms (switchReplyPollMs);
            sleep_ms (afterRequestWaitMs);

            for (int probe = 1; ! bEsc; ++probe)
            {
                // Any result from 0 up counts here, while the probes in waitForTarget and
                // enterBootloader require exactly 1.
                if (blhostRun ("keep", keepArgument, {}) >= 0)
                {
                    entered = true;
                    bToReset = true;
                    break;
                }
                // The fifth failed probe ends the pass with no further wait, so at 500 ms a pass
                // waits 4 x 500 ms = 2 s between its probes.
                if (probe >= maxFailedProbes)
                {
                    message = T::cannotEnterAfterProbes;
                    break;
                }
                // Turns the probe number into seconds, rounded up: at 500 ms, probes 1 and 2 show
                // 1, probes 3 and 4 show 2.
                SetTitle (T::waitingToEnter + juce::String ((int) std::ceil (probe / (1000.0 / probeWait))));
                sleep_ms (probeWait);
            }
            SetTitle ({});
        }
    }
    else
    {
        message = T::occupied;
    }

    // Stops listening on every way out. The handler can still be null when no device name was set.
    if (midiHandler != nullptr)
        midiHandler->stop();
    return entered;
}

bool UpgradeWizard::enterMidiUpgradeMode (const juce::String& device, int probeWait)
{
    sleep_ms (probeWait);
    // The port is the one of that name in the system's list.
    const auto index = MidiPorts::getOutputNames().indexOf (device);
    auto port = index >= 0 ? MidiPorts::openOutput (index) : nullptr;
    // A missing port can mean that the unit has already switched and now goes by its upgrade name,
    // so any upgrade port counts as success.
    if (port == nullptr)
        return fwugOutputCount() > 0;
    if (isFwugDevice (port->getName()))
        return true;

    bool entered = false;
    // Three requests at most, each followed by up to 4 s of checks, make about 12.3 s in the worst
    // case.
    for (int pass = 0; pass < midiPasses && ! entered && ! bEsc; ++pass)
    {
        sleep_ms (midiRequestWaitMs);
        sendFirmwareUpgradeRequest (*port, pid);
        for (int check = 0; check < midiChecks && ! entered && ! bEsc; ++check)
        {
            // The half second is cut into pieces of 100 ms so that a cancel is noticed quickly.
            for (int w = 0; w < midiCheckWaits && ! bEsc; ++w)
                sleep_ms (midiCheckWaitMs);
            entered = fwugOutputCount() > 0;
        }
    }
    return entered;
}

//==============================================================================
// Step 3: connect to the unit in upgrade mode

void UpgradeWizard::doStep3()
{
    if (endRequested)
        return;
    // The bootloader path has no MIDI port to connect to, so this step counts as done at once.
    if (blhostQ)
    {
        updateProgress (2);
        if (bAuto)
            doStep4();
        return;
    }

    updateProgress (1);
    setStepEnabled (0, false);
    setStepEnabled (1, false);
    protectUI (true);
    sleep_ms (step3SettleMs);
    // Always a new handler, so it carries the pid settled in the steps before and no state of an
    // earlier connection.
    midiHandler = std::make_unique<FwugMidiInputHandler> (*this, pid);
    const auto choice = ui.chooseDevice (pid, fwugPortText);
    protectUI (false);
    updateProgress (1);

    // Goes back to "step 2 done", which leaves step 3 enabled for another try.
    const auto undo = [this]
    {
        updateProgress (1);
        setStepEnabled (0, true);
    };

    if (! choice.confirmed)
    {
        undo();
        return;
    }

    upgradePort = DeviceHelpers::convFwugMan (choice.lastSelected);
    if (! check_device_with_step3_logic (upgradePort))
    {
        ui.showBox (BoxKind::warning, T::step3BoxTitle, T::selectUpgradePort);
        undo();
        return;
    }

    sleep_ms (step3StartWaitMs);
    midiHandler->start (upgradePort);
    sleep_ms (step3OpenWaitMs);
    // start gives no result that is used here, so a failed opening is noticed only by asking after
    // the short wait.
    if (! midiHandler->isOpen())
    {
        ui.showBox (BoxKind::information, T::midiDeviceBoxTitle, T::cannotOpenInput + upgradePort);
        undo();
        return;
    }

    updateProgress (2);
    // Follows updateProgress, which has just enabled this step again.
    setStepEnabled (0, false);
    if (bAuto)
        doStep4();
}

//==============================================================================
// Step 4: obtain the firmware file

void UpgradeWizard::chainToStep5IfReady (bool ready)
{
    // Only a file obtained by this step is written; without one the user sees why.
    if (ready)
        doStep5();
}

void UpgradeWizard::doStep4()
{
    if (endRequested)
        return;
    // Static, so shared by all wizards: a second click while a chooser is open returns at once.
    // Automatic mode must get through, because in a series doStep5 calls doStep1 and so reaches
    // this step again while the outer call is still running.
    static bool recursionCheck = false;
    if (recursionCheck && ! bAuto)
        return;
    const UpgradeHelpers::ScopedFlag running (recursionCheck);

    updateProgress (2);
    setStepEnabled (0, false);
    setStepEnabled (1, false);
    // firmwareFitsUnit asks the handler for its pid, so one must exist on the bootloader path too.
    ensureMidiHandler();

    g_manualSelectQ = false;
    firmwareReady = false;
    firmwareFilePath = {}; // step 5 never writes a file an earlier run chose

    FirmwareSearch search;
    if (blhostQ)
        obtainFirmwareForBootloader (search);
    else
        obtainFirmwareForMidi (search);
}

void UpgradeWizard::acceptFirmware (FirmwareSearch& search)
{
    search.ready = true;
    // Enables step 5, and with it the first two steps, which are then locked again so that the
    // unit cannot be changed under the accepted file.
    updateProgress (3);
    setStepEnabled (0, false);
    setStepEnabled (1, false);
}

bool UpgradeWizard::chooseLocalFirmware (juce::File& chosen)
{
    // The last file is passed along to the chooser. A cancel leaves firmwareFile as it was; a
    // choice is remembered even if the caller then refuses it.
    chosen = ui.chooseFirmwareFile (firmwareFile);
    if (chosen == juce::File())
        return false;
    firmwareFile = chosen;
    return true;
}

bool UpgradeWizard::firmwareFitsUnit (const juce::File& file) const
{
    // Judges the file name alone, without extension, in lower case and trimmed; the content is not
    // looked at here. midiHandler must not be null.
    return isValidFmwName (file.getFileNameWithoutExtension().toLowerCase().trim(), midiHandler->get_pid());
}

// Products written through the bootloader tool: a catalogue file, or a local one.
void UpgradeWizard::obtainFirmwareForBootloader (FirmwareSearch& search)
{
    if (downloadMode)
    {
        judgeCatalogue (search);
        // False means that the user closed the list, which ends the step without a message.
        if (search.showDialog && ! downloadChosenFirmware (search))
            return;
    }
    else
    {
        search.manual = true;
    }

    // An empty catalogue or a failed download leads to the local file chooser.
    if (search.error)
        search.manual = true;

    // A catalogue that cannot be read is said at once, before the file chooser opens.
    if (search.manual && search.message.startsWith (CatalogueText::unavailable) && ! bSerial)
    {
        ui.showBox (BoxKind::information, T::boxTitle, search.message + "\n" + CatalogueText::chooseLocalInstead);
        search.told = true;
        if (endRequested)
            return; // closed meanwhile: no file chooser
    }

    if (search.manual && ! takeLocalFirmwareForBootloader (search))
        return;

    if (search.error)
    {
        if (! bSerial)
            ui.showBox (BoxKind::warning, T::boxTitle, search.message);
    }
    else if (bEsc || ! bAuto || ! search.ready)
    {
        // Also reached when the unit is up to date and no file was fetched, so the user is told
        // why nothing follows.
        ui.showBox (BoxKind::information, T::boxTitle, search.message);
    }
    else
    {
        chainToStep5IfReady (search.ready);
    }
}

void UpgradeWizard::judgeCatalogue (FirmwareSearch& search)
{
    // A new tree, so entries of an earlier search are not counted below.
    firmwares = juce::ValueTree (CatalogueTags::firmwares);
    const auto fetched = Product::fetchAvailableFirmwares (cataloguePidFor (pid), firmwares);
    const auto entries = firmwares.getNumChildren();

    if (fetched.failed() && fetched.getErrorMessage().startsWith (CatalogueText::unavailable))
    {
        // Only manual is set, not error, so a local file chosen next can still go on to step 5.
        search.manual = true;
        search.message = fetched.getErrorMessage();
    }
    else if (entries > 0)
    {
        // The unit's version is read from its device name. If that gives 1.2 and the first entry
        // 1.3, the list opens with the download title.
        const auto first = firmwares.getChild (0);
        const auto unitVersion = getNameStringVersionFloat (selectedDevice);
        if (unitVersion < getNameStringVersionFloat (first[CatalogueTags::fw].toString()))
        {
            SetTitle (first[CatalogueTags::name].toString() + " " + first[CatalogueTags::version].toString() + T::beingDownloaded);
            search.showDialog = true;
        }
        else if (entries == 1)
        {
            // The only entry is no newer, yet the list still opens, so the same firmware can be
            // written again.
            search.message = T::upToDate;
            search.showDialog = true;
        }
        else if (! newestIsNewerThan (firmwares, selectedDevice))
        {
            search.message = T::upToDate;
        }
        else
        {
            // The first entry is not newer but another one is, so the choice is left to the user.
            search.showDialog = true;
            g_manualSelectQ = true;
        }
    }
    else
    {
        search.error = true;
        search.message = fetched.getErrorMessage();
    }
}

bool UpgradeWizard::downloadChosenFirmware (FirmwareSearch& search)
{
    const auto index = ui.chooseFirmware (firmwares, 0);
    if (index < 0)
        return false;

    protectUI (true);
    const auto url = getDownloadUrl (firmwares, index);
    firmwareFile = downloadTargetFor (url);
    // The lambda captures nothing, which works only because bEsc has static storage; as a member
    // of each object it would need this captured.
    const auto downloaded = downloadFirmwareFile (url, firmwareFile, 1, 300, [] { return bEsc; });
    protectUI (false);
    updateProgress (2);

    if (downloaded.wasOk())
    {
        firmwareFilePath = firmwareFile.getFullPathName();
        // Marks the file as fetched by the wizard, and writeChosenFirmware deletes it after the
        // write. For a local file the flag stays false, so the user's own file is kept.
        firmwareReady = true;
        acceptFirmware (search);
    }
    else
    {
        search.error = true;
        search.message = CatalogueText::downloadFailed;
    }
    return true;
}

bool UpgradeWizard::takeLocalFirmwareForBootloader (FirmwareSearch& search)
{
    juce::File chosen;
    if (! chooseLocalFirmware (chosen))
    {
        // What led here (a server failure, a failed download) is still shown.
        if (search.message != T::okMessage && ! bSerial && ! search.told)
            ui.showBox (search.error ? BoxKind::warning : BoxKind::information, T::boxTitle, search.message);
        return false;
    }
    if (! firmwareFitsUnit (chosen))
    {
        search.error = true;
        search.message = T::notMatching;
    }
    else
    {
        firmwareFilePath = chosen.getFullPathName();
        acceptFirmware (search);
    }
    return true;
}

// Products written over MIDI: the image goes into the handler; the downloaded
// temporary file is removed when the step ends.
void UpgradeWizard::obtainFirmwareForMidi (FirmwareSearch& search)
{
    // Declared at this level so that the file outlives an automatic step 5, which runs inside this
    // call.
    std::unique_ptr<juce::TemporaryFile> download;
    if (downloadMode)
    {
        firmwares = juce::ValueTree (CatalogueTags::firmwares);
        const auto fetched = Product::fetchAvailableFirmwares (cataloguePidFor (pid), firmwares);
        if (fetched.failed() && fetched.getErrorMessage().startsWith (CatalogueText::unavailable) && ! bSerial)
        {
            // Said at once, before the file chooser opens.
            ui.showBox (BoxKind::information, T::boxTitle, fetched.getErrorMessage() + "\n" + CatalogueText::chooseLocalInstead);
            if (endRequested)
                return;
        }
        // Unlike the bootloader path, this one compares no versions: whatever the catalogue holds
        // is offered, and an empty one leads to a local file.
        if (firmwares.getNumChildren() == 0)
            search.error = true;
        else if (! downloadFirmwareForMidi (search, download))
            return;
    }
    else
    {
        search.manual = true;
    }

    if (search.error || search.manual)
        takeLocalFirmwareForMidi (search);

    // takeLocalFirmwareForMidi clears the error first, so a good local file after a failed
    // download still goes on to step 5.
    if (! search.error && ! bEsc && bAuto)
        chainToStep5IfReady (search.ready);
}

bool UpgradeWizard::downloadFirmwareForMidi (FirmwareSearch& search, std::unique_ptr<juce::TemporaryFile>& download)
{
    const auto index = ui.chooseFirmware (firmwares, 0);
    if (index < 0)
        return false;

    // fw.bin only serves as the pattern: TemporaryFile makes its own name beside it and deletes
    // that file when destroyed.
    download = std::make_unique<juce::TemporaryFile> (juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("fw.bin"));
    firmwareFile = download->getFile();
    protectUI (true);
    const auto downloaded = downloadFirmwareFile (getDownloadUrl (firmwares, index), firmwareFile, 1, 300, [] { return bEsc; });
    protectUI (false);
    updateProgress (2);

    // The image is loaded only after a complete download. Either failure shows the same text and
    // then opens the local file chooser.
    if (downloaded.wasOk() && midiHandler->openProgram (firmwareFile))
    {
        acceptFirmware (search);
    }
    else
    {
        ui.showBox (BoxKind::warning, T::downloadBoxTitle, CatalogueText::downloadFailed);
        search.error = true;
    }
    return true;
}

void UpgradeWizard::takeLocalFirmwareForMidi (FirmwareSearch& search)
{
    search.error = false;
    juce::File chosen;
    if (! chooseLocalFirmware (chosen))
    {
        search.error = true;
    }
    else if (! firmwareFitsUnit (chosen))
    {
        ui.showBox (BoxKind::warning, T::loadFileBoxTitle, T::notMatching);
        search.error = true;
    }
    else if (midiHandler->openProgram (chosen))
    {
        acceptFirmware (search);
    }
    else
    {
        search.error = true;
    }
}

//==============================================================================
// Step 5: write

void UpgradeWizard::doStep5()
{
    if (endRequested)
        return;
    updateProgress (3);
    setStepEnabled (0, false);
    setStepEnabled (1, false);
    ui.writeStarting();
    protectUI (true);

    // While this is set, requestEnd leaves bEsc alone. It covers the write only, not the messages
    // after it.
    writing = true;
    const auto result = writeChosenFirmware();
    writing = false;

    protectUI (false);
    ui.writeEnded();
    setHeading (T::writeHeading);
    sleep_ms (afterWriteMs);
    // Must come before the reset to -1 below, because on success it moves to the last step and so
    // counts the unit.
    reportWrite (result);

    SetTitle ({});
    updateProgress (-1);
    selectedDevice = {};
    upgradePort = {};
    setHeading (T::writeHeading);

    if (bAuto && bSerial && ! bEsc)
    {
        // A failed unit is not counted but does not end the series either. Each further unit runs
        // nested inside this call; once the count reaches the limit it goes back to 0.
        if (_num_UpgradeSuccess < maxSerialUnits)
            doStep1();
        else
            _num_UpgradeSuccess = 0;
    }
}

juce::Result UpgradeWizard::writeChosenFirmware()
{
    auto result = juce::Result::ok();
#if JUCE_MAC
    // The else below joins the blhostQ test that follows, so on a refused Mac neither path writes
    // anything.
    if (firmwareWriteRefusedOnCpuP (processorModel()))
        result = juce::Result::fail (T::m2Refusal);
    else
#endif
    if (blhostQ)
    {
        int stepsDone = 0;
        result = writeFirmware (firmwareFilePath, newMacQ, 1, [this, &stepsDone] (const juce::String& step)
                                {
                                    setHeading (step);
                                    // Shows the steps as quarters of the last fifth of the bar:
                                    // 0.80 for the first, 0.85 for the second. stepsDone is a
                                    // local held by reference, so the callback must not be kept
                                    // after writeFirmware returns.
                                    setPartialProgress2 (UpgradeHelpers::numSteps - 1, stepsDone++, 4);
                                });
        // Removes the downloaded image whether the write worked or not; another try has to fetch
        // it again.
        if (firmwareReady)
        {
            juce::File (firmwareFilePath).deleteFile();
            firmwareReady = false;
        }
    }
    else
    {
        ensureMidiHandler();
        // Sends the image that openProgram loaded in step 4, so no file path is needed here.
        result = midiHandler->sendProgram();
        midiHandler->stop();
        sleep_ms (afterMidiWriteMs);
    }

    return result;
}

void UpgradeWizard::reportWrite (const juce::Result& result)
{
    if (result.wasOk())
    {
        updateProgress (UpgradeHelpers::numSteps - 1);
        // A series goes on to the next unit without waiting for a click.
        if (! bAuto || ! bSerial)
            ui.showBox (BoxKind::information, T::succeededTitle, T::upgraded);
        sleep_ms (afterSuccessMs);
    }
    else if (result.getErrorMessage() == FlashText::resetFailed)
    {
        // The image was written but the restart failed, so the user is asked to power-cycle the
        // unit. The last step is not reported here, so the unit is not added to the series count.
        ui.showBox (BoxKind::information, T::succeededTitle, T::upgradedPowerCycle);
    }
    else
    {
        ui.showBox (BoxKind::warning, T::failedTitle, result.getErrorMessage());
    }
}

//==============================================================================
bool UpgradeWizard::resetAllFwug0()
{
    const auto names = MidiPorts::getOutputNames();
    // openOutput takes the position in the full port list, so ports that do not match are skipped
    // rather than filtered out first.
    for (int i = 0; i < names.size(); ++i)
        if (DeviceHelpers::validDeviceName (names[i], false, true, false))
            if (auto port = MidiPorts::openOutput (i))
                sendUpgradeModeReset (*port);
    // Gives the units a moment to drop their upgrade ports before they are counted; true means
    // that none is left.
    sleep_ms (closingResetWaitMs);
    return fwugOutputCount() == 0;
}
} // namespace vexa
