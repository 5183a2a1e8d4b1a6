#include "SimulatedBootloader.h"

namespace t4atest
{
namespace
{
int countResetCalls (const juce::StringArray& calls)
{
    int n = 0;
    for (const auto& call : calls)
        if (call.endsWith ("\x1f" "reset"))
            ++n;
    return n;
}
} // namespace

SimulatedBootloader::SimulatedBootloader (NsT4a::SimulatedUnit& simulatedUnit, const FakeBlhost& fakeTool)
    : juce::Thread ("simulated bootloader"), unit (simulatedUnit), tool (fakeTool)
{
    resetCallsSeen = countResetCalls (tool.calls());
    tool.setDevicePresent (unit.isInBootloader());
    startThread();
}

SimulatedBootloader::~SimulatedBootloader() { stopThread (2000); }

void SimulatedBootloader::follow()
{
    const auto inBootloader = unit.isInBootloader();
    tool.setDevicePresent (inBootloader);

    // The log is read while the tool may be writing to it, and a read can come back short
    // or empty; only a count above the highest one seen is a new reset. (Taking a short
    // read as the new count made the next full read look like a reset, and the unit left
    // its bootloader in the middle of a write.)
    const auto seen = countResetCalls (tool.calls());
    if (seen <= resetCallsSeen)
        return;
    if (inBootloader)
    {
        unit.leaveBootloader();
        tool.setDevicePresent (false);
        ++resets;
    }
    resetCallsSeen = seen;
}

void SimulatedBootloader::run()
{
    while (! threadShouldExit())
    {
        follow();
        wait (2);
    }
}
} // namespace t4atest
