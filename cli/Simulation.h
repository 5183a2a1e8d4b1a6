#pragma once
// The simulated units the commands' --simulate option plugs in: a T4-A and a T4-B1,
// on the in-process MIDI ports instead of the system's.

#include "link/sim/SimulatedFamily.h"

namespace cli
{
struct SimulatedFamily : NsT4a::SimulatedFamily
{
    /** Switches this process to the virtual MIDI ports; must come before any port is
        listed or opened. False (with a message printed) when it came too late. */
    static bool useVirtualPorts();
};
} // namespace cli
