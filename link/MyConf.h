#pragma once
// Runtime flags of the device link. The relay flags are written by the MIDI input
// thread and read by the timer on the message thread, hence atomic.

#include "model/UnitModels.h"

#include <juce_core/juce_core.h>

#include <atomic>

namespace MyConf
{
/** A transfer is running: the timer leaves the input connection alone and broadcasts refuse to run. */
extern bool sendingQ;
/** The timer opens the unit's input port (false while the firmware upgrader owns the ports). */
extern bool willConn;

/** The master unit reported a slot change that must be relayed, and its slot id (1..3). */
extern std::atomic<bool> toSendCmdOfSwitchSlot;
extern std::atomic<int> recvSlotId;

/** The master unit reported a fader-lock change that must be relayed, its slot id (1..3),
    and the fader-lock state of each slot. */
extern std::atomic<bool> toSendCmdOfLockFader;
extern std::atomic<int> slotIdForLockCmd;
extern std::atomic<bool> lockFaderQ[numSlots];

/** The host-system message reached the units of the current set of output ports. */
extern bool bSentCmdMacQ;
/** The output port names when that message was last delivered. */
extern juce::StringArray lastDevcsList;

/** SAVE AS DEFAULT was asked for (the button is never shown; nothing reads the flag). */
extern bool toSendCmdOfSaveToRom;

/** Faders of a channel section (the eighth column also stands for the master fader). */
inline constexpr int numFaders = 8;
/** The knob layer (1..5) the surface view shows on its knobs. */
extern int layer_id;

/** Puts every flag above back to its start value. */
void resetRuntimeFlags();
} // namespace MyConf
