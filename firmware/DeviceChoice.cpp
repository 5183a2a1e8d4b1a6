/*
 * Chooses the output port to preselect and checks whether a chosen entry may be confirmed. The
 * entries are passed in and stay fixed, while each look counts the ports afresh. A confirmed entry
 * is first turned back into its raw port name, because the validity rules work on raw names.
 */
#include "DeviceChoice.h"

#include "DeviceHelpers.h"
#include "firmware/product/Product.h"
#include "firmware/platform/SleepMs.h"
#include "firmware/product/UpgraderSwitches.h"
#include "link/platform/MidiPorts.h"

namespace vexa
{
namespace
{
constexpr int preselectLooks = 3;
constexpr int preselectLookWaitMs = 150;
} // namespace

// Packs two counts into one number: with multiplier 16, one upgrade port and two product ports
// give 18, unpacked as 18 / 16 = 1 and 18 % 16 = 2. This holds only while the product count stays
// below the multiplier.
int getNumsOf_Fwug_and_Prod (int pid, int multiplier)
{
    int fwug = 0, prod = 0;
    for (const auto& name : MidiPorts::getOutputNames())
    {
        if (name.contains (fwugPortText))
            ++fwug;
        if (Product::pidFromDeviceName (name) == pid)
            ++prod;
    }
    return fwug * multiplier + prod;
}

juce::StringArray deviceChoiceEntries() { return DeviceHelpers::getDeviceNames (true, true, true); }

int findPreselectedDevice (int pid, const juce::String& preselect, const juce::StringArray& entries)
{
    constexpr int multiplier = 16;
    for (int look = 0; look < preselectLooks; ++look)
    {
        if (look > 0)
            sleep_ms (preselectLookWaitMs);

        if (preselect.isEmpty())
        {
            const auto n = getNumsOf_Fwug_and_Prod (pid, multiplier);
            if (n / multiplier == 0 && n % multiplier > 0)
                if (const auto index = entries.indexOf (firstTargetNameByPid (pid, entries)); index >= 0)
                    return index;
        }
        else if (numberForDevice (preselect, true) == 1)
        {
            // This position comes from a fresh getDeviceNames0 list, which matches
            // deviceChoiceEntries in order and length, so it fits entries only while the ports are
            // unchanged.
            return indexForFirstDevice (preselect, true);
        }
    }
    return -1;
}

bool deviceChoiceFits (const juce::String& shownName, const juce::String& preselect)
{
    const auto raw = DeviceHelpers::convFwugMan (shownName);
    return preselect.isEmpty() ? DeviceHelpers::validDeviceName (raw, true, bTest_fwug, blhostQ)
                               : DeviceHelpers::validDeviceName (raw, false, true, blhostQ);
}
} // namespace vexa
