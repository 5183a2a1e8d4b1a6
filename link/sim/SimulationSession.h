#pragma once
// The editor's --simulate mode: a simulated T4-A and T4-B1 on in-process MIDI ports (the
// T4-A upgraded through its bootloader and a simulated bootloader tool), an optional transcript file that grows while the program runs, and the reports the simulated
// master sends when its user changes the slot or the fader lock (the shell binds them to keys).

#include "link/sim/MidiTranscript.h"
#include "link/sim/SimulatedBootloaderTool.h"
#include "link/sim/SimulatedFamily.h"

#include <juce_events/juce_events.h>

#include <memory>

class SimulationSession : private juce::Timer
{
public:
    /** Switches the process to the in-process ports and plugs the units in; transcript may
        be a null file. Must be made before any port is listed or opened. */
    explicit SimulationSession (const juce::File& transcript);
    /** Appends what is left of the transcript, then each unit's stored digests and slot. */
    ~SimulationSession() override;

    /** False when the process already used the system's MIDI ports. */
    bool isActive() const noexcept { return units != nullptr; }

    /** The simulated T4-A's bootloader tool (null when the session is not active). */
    NsT4a::SimulatedBootloaderTool* getBootloaderTool() const noexcept { return bootloaderTool.get(); }
    const NsT4a::SimulatedFamily* getUnits() const noexcept { return units.get(); }

    /** The master reports a change to its next slot, as its user's slot button does. */
    void reportSlotChange();
    /** The master reports the fader lock of its current slot switched, as its user does. */
    void reportFaderLock();

private:
    std::unique_ptr<NsT4a::SimulatedFamily> units;
    std::unique_ptr<NsT4a::SimulatedBootloaderTool> bootloaderTool;
    std::unique_ptr<NsT4a::MidiTranscript> transcript;
    juce::File transcriptFile;
    int linesWritten = 0;
    int reportedSlot = 0;
    bool faderLocked = false;

    void timerCallback() override;
    void appendNewLines();
};
