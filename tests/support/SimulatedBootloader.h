#pragma once
// Joins a simulated unit and the fake bootloader tool into one device: the tool
// answers only while the unit sits in its bootloader, and the tool's reset starts
// the unit again (its MIDI ports come back unless it is told never to return).

#include "FakeBlhost.h"
#include "link/sim/SimulatedUnit.h"

namespace t4atest
{
class SimulatedBootloader : private juce::Thread
{
public:
    SimulatedBootloader (NsT4a::SimulatedUnit& unit, const FakeBlhost& tool);
    ~SimulatedBootloader() override;

    /** How many resets the tool answered while the unit sat in its bootloader. */
    int getResetCount() const noexcept { return resets.load(); }

private:
    void run() override;
    void follow();

    NsT4a::SimulatedUnit& unit;
    const FakeBlhost& tool;
    int resetCallsSeen = 0;
    std::atomic<int> resets { 0 };
};
} // namespace t4atest
