#include "MyTimer.h"

#include "Host.h"
#include "HostState.h"
#include "MidiPorts.h"
#include "MyConf.h"
#include "PortNumbers.h"
#include "SysExLayout.h"
#include "editor/EditorState.h"

namespace NsT4a
{
namespace
{
/** The product ids whose port 4 also hears the master unit's slot changes. */
bool masterLikeP (int pid) { return pid == 0x806 || pid == 0x807; }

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
        const auto inputs = vexa::MidiPorts::getInputNames();
        if (vexa::findMaxPortNumOfTarget (inputs, 0x807) != -1)
            connInputOrNot (0x807, MyConf::willConn);
        else if (vexa::findMaxPortNumOfTarget (inputs, 0x806) != -1)
            connInputOrNot (0x806, MyConf::willConn);
        else
            connInputOrNot (g_pid, MyConf::willConn);
    }

    if (host != nullptr && MyConf::toSendCmdOfSwitchSlot)
    {
        const auto slotId = MyConf::recvSlotId.load();
        const auto value = (slotId - 1) * 32 + (checkSlotID (slotId) ? g_daw_indexes[slotId - 1] : 0);
        toggleSlotKeys (slotId);
        host->broadcastToAllEx (SysExLayout::cmdSlotSelect);
        host->broadcastToTargets (masterLikeP, SysExLayout::cmdSlotSelect, value);
        MyConf::toSendCmdOfSwitchSlot = false;
    }

    if (host != nullptr && MyConf::toSendCmdOfLockFader)
        host->broadcastToAllEx (SysExLayout::cmdFaderLock);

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
