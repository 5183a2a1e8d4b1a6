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

    const auto seen = countResetCalls (tool.calls());
    if (seen > resetCallsSeen && inBootloader)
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
