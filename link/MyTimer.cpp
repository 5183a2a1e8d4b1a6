#include "MyTimer.h"

#include "Host.h"
#include "HostState.h"
#include "link/platform/MidiPorts.h"
#include "MyConf.h"
#include "link/protocol/PortNumbers.h"
#include "link/protocol/SysExLayout.h"
#include "model/EditedUnit.h"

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

void MyTimer::timerCallback()
{
    stopTimer();
    startTimer (tick());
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
    return idlePeriodMs;
}
} // namespace NsT4a
