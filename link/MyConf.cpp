/*
 * Defines the link's shared flags; resetRuntimeFlags repeats their start values by hand, so a
 * changed default has to be changed in both places.
 */
#include "MyConf.h"

namespace MyConf
{
bool sendingQ = false;
bool willConn = true;
std::atomic<bool> toSendCmdOfSwitchSlot { false };
std::atomic<int> recvSlotId { 0 };
std::atomic<bool> toSendCmdOfLockFader { false };
std::atomic<int> slotIdForLockCmd { 0 };
std::atomic<bool> lockFaderQ[numSlots] {};
bool bSentCmdMacQ = false;
juce::StringArray lastDevcsList;
int layer_id = 1;
bool toSendCmdOfSaveToRom = false;

void resetRuntimeFlags()
{
    sendingQ = false;
    willConn = true;
    toSendCmdOfSwitchSlot = false;
    recvSlotId = 0;
    toSendCmdOfLockFader = false;
    slotIdForLockCmd = 0;
    // An array of atomics can't be assigned whole, so each slot is cleared singly.
    for (auto& lock : lockFaderQ)
        lock = false;
    bSentCmdMacQ = false;
    lastDevcsList.clear();
    layer_id = 1;
    toSendCmdOfSaveToRom = false;
}
} // namespace MyConf
