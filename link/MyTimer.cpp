#include "MyTimer.h"
#include "UnitStatus.h"

#include "EditorView.h"
#include "Host.h"
#include "HostMidiInputHandler.h"
#include "HostSysEx.h"
#include "HostState.h"
#include "MyConf.h"
#include "link/protocol/SysExEncoder.h"
#include "link/platform/MidiPorts.h"
#include "link/protocol/PortNumbers.h"
#include "link/protocol/SysExLayout.h"
#include "model/EditedUnit.h"
#include "model/StartupPhases.h"

#include <algorithm>

std::unique_ptr<NsT4a::MyTimer> g_timer;

namespace NsT4a
{
namespace
{
/** The products the editor listens to also hear the master unit's slot changes on port 4. */
bool listenedToP (int pid)
{
    return std::find (listeningPids.begin(), listeningPids.end(), pid) != listeningPids.end();
}

/** The host-system value the units get: 1 on macOS. */
int hostSystemValue()
{
#if JUCE_MAC
    return 1;
#else
    return 0;
#endif
}
} // namespace

int relayedSlotSelectValue()
{
    const auto slotId = MyConf::recvSlotId.load();
    return SysExLayout::slotValue (slotId - 1, checkSlotID (slotId) ? g_daw_indexes[slotId - 1] : 0);
}

void toggleSlotKeys (int slotId)
{
    if (g_app == nullptr)
        return;
    g_iSlot = slotId - 1;
    stabilizeControls();
    mainUpdate();
}

void connInputOrNot (int pid, bool connect)
{
    if (host == nullptr)
        return;

    auto& handler = host->replaceInputHandler();
    const auto inputs = vexa::MidiPorts::getInputNames();
    if (vexa::findMaxPortNumOfTarget (inputs, pid) < 0)
        return;

    if (connect)
        handler.start (vexa::getFirstTarWithMaxPortNum (inputs, pid, false));
    else
        handler.stop();
}

void updateAndSend()
{
    for (int unit = 1; unit <= MyConf::numModels; ++unit)
        updateArrayOfDataAndTexts (unit);

    for (int i = 0; i < MyConf::numSlots; ++i)
        if (bChged[i] && ! bToSend[i])
        {
            bToSend[i] = true;
            bChged[i] = false;
        }

    if (! (bToSend[0] || bToSend[1] || bToSend[2]) || host == nullptr)
        return;

    // The port list is read again before every port and once after the last one: when
    // its size changed (a unit plugged in or out meanwhile) the walk starts over, a few
    // times at most, so ports that keep changing cannot hold the editor here.
    constexpr int maxRestarts = 8;
    int restarts = 0;
    auto count = vexa::MidiPorts::getOutputNames().size();
    for (int j = 0;; ++j)
    {
        const auto names = vexa::MidiPorts::getOutputNames();
        if (names.size() != count && restarts < maxRestarts)
        {
            ++restarts;
            count = names.size();
            j = -1;
            continue;
        }
        if (j >= juce::jmin (count, names.size()))
            break;

        const auto& name = names[j];
        const auto pid = vexa::pidOfPort (name);
        if (! isAutoTransferPortP (name))
            continue;

        host->setCurrentOutputDevice (name);
        host->sendCurrMappings (inRangeOfTargetPidP (pid) ? pid : g_pid);
    }

    for (auto& waiting : bToSend)
        waiting = false;
}
void startDeviceLink()
{
    g_timer = std::make_unique<MyTimer>();
    g_timer->startTimer (MyTimer::periodAfterTransferMs);
}

void stopDeviceLink()
{
    if (g_timer != nullptr && g_timer->isTicking())
    {
        // Stopped from inside its own tick (the program's quit during a transfer): the
        // timer must outlive the tick, which deletes it as it returns.
        g_timer->stopTimer();
        g_timer.release()->deleteAfterTick();
        return;
    }
    g_timer.reset();
}

void MyTimer::timerCallback()
{
    stopTimer();
    ticking = true;
    const auto next = tick();
    ticking = false;
    if (deleteWhenDone)
    {
        delete this;
        return;
    }
    // The first tick ends the start-up.
    if (! startupPhases().isFinished())
    {
        startupPhases().mark (StartupPhase::firstTransferCheck);
        startupPhases().finish();
    }
    startTimer (next);
}

int MyTimer::tick()
{
    // Keep an input connection open on the master unit (re-made on every tick).
    if (! MyConf::sendingQ)
    {
        // Without a port of those products, the edited unit's: none is found and the handler stays idle.
        const auto pid = listeningPid (vexa::MidiPorts::getInputNames());
        connInputOrNot (pid != -1 ? pid : g_pid, MyConf::willConn);
    }

    // The master unit's reports are taken with an exchange (acquire, pairing with the
    // input thread's release): a report that arrives while one is relayed stays raised
    // for the next tick instead of being cleared unseen.
    if (host != nullptr && MyConf::toSendCmdOfSwitchSlot.exchange (false, std::memory_order_acquire))
    {
        const auto value = relayedSlotSelectValue();
        toggleSlotKeys (MyConf::recvSlotId.load());
        host->broadcastToAllEx (SysExLayout::cmdSlotSelect);
        host->broadcastToTargets (listenedToP, SysExLayout::cmdSlotSelect, value);
    }

    // Refused while a transfer runs: raised again, so a later tick relays it.
    if (host != nullptr && MyConf::toSendCmdOfLockFader.exchange (false, std::memory_order_acquire)
        && ! host->broadcastToAllEx (SysExLayout::cmdFaderLock))
        MyConf::toSendCmdOfLockFader.store (true, std::memory_order_release);

    if (host != nullptr && ! MyConf::sendingQ)
    {
        const auto outputs = vexa::MidiPorts::getOutputNames();
        if (outputs != MyConf::lastDevcsList)
            MyConf::bSentCmdMacQ = false;
        if (! MyConf::bSentCmdMacQ
            && host->broadcastToTargets ([] (int pid) { return inRangeOfTargetPidP (pid); }, SysExLayout::cmdHostSystem, hostSystemValue()))
        {
            MyConf::bSentCmdMacQ = true;
            MyConf::lastDevcsList = outputs;
        }
    }

    for (int i = 0; i < MyConf::numSlots; ++i)
        if (bChged[i] || bToSend[i])
        {
            updateAndSend();
            return periodAfterTransferMs;
        }
    return retryFailedUnit() ? periodAfterTransferMs : idlePeriodMs;
}

bool MyTimer::retryFailedUnit()
{
    // Not while a transfer runs or the ports are given to a firmware upgrade.
    if (host == nullptr || MyConf::sendingQ || ! MyConf::willConn)
        return false;
    const auto outputs = vexa::MidiPorts::getOutputNames();
    auto& records = unitTransferRecords();
    records.forgetPortsNotIn (outputs);
    const auto port = records.portDueForRetry (outputs);
    if (port.isEmpty() || ! isAutoTransferPortP (port))
        return false;
    // The encoded slots are those of the failed transfer: the digest check sends what
    // the unit lacks.
    const auto pid = vexa::pidOfPort (port);
    host->setCurrentOutputDevice (port);
    host->sendCurrMappings (inRangeOfTargetPidP (pid) ? pid : g_pid);
    return true;
}
} // namespace NsT4a
