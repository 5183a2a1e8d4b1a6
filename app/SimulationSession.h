#pragma once
// The editor's --simulate mode: a simulated T4-A and T4-B1 on in-process MIDI ports, an
// optional transcript file that grows while the program runs, and two keys that make the
// simulated master report what a user does on the unit (F6 a slot change, F7 a fader lock).

#include "link/MidiTranscript.h"
#include "link/SimulatedFamily.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class SimulationSession : private juce::Timer, public juce::KeyListener
{
public:
    /** Switches the process to the in-process ports and plugs the units in; transcript may
        be a null file. Must be made before any port is listed or opened. */
    explicit SimulationSession (const juce::File& transcript);
    /** Appends what is left of the transcript, then each unit's stored digests and slot. */
    ~SimulationSession() override;

    /** False when the process already used the system's MIDI ports. */
    bool isActive() const noexcept { return units != nullptr; }

    bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override;

private:
    std::unique_ptr<NsT4a::SimulatedFamily> units;
    std::unique_ptr<NsT4a::MidiTranscript> transcript;
    juce::File transcriptFile;
    int linesWritten = 0;
    int reportedSlot = 0;
    bool faderLocked = false;

    void timerCallback() override;
    void appendNewLines();
};
