#pragma once
// The --simulate mode's keys: F6 makes the simulated master report a slot change,
// F7 a fader lock, as a user at the unit would.

#include "link/sim/SimulationSession.h"

#include <juce_gui_basics/juce_gui_basics.h>

class SimulationKeys : public juce::KeyListener
{
public:
    explicit SimulationKeys (SimulationSession& sessionToDrive) : session (sessionToDrive) {}

    bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override;

private:
    SimulationSession& session;
};
