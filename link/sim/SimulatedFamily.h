#pragma once
// The units the --simulate options of the program and of the command-line tool plug
// in: a simulated T4-A and T4-B1 on the in-process MIDI ports.

#include "link/sim/SimulatedUnit.h"

#include <memory>

namespace NsT4a
{
struct SimulatedFamily
{
    SimulatedFamily();

    std::unique_ptr<SimulatedUnit> master, extender;
};
} // namespace NsT4a
