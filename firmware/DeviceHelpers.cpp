/*
 * Filters the raw MIDI port names by purpose and translates between raw and shown names. Lists
 * pass through uniqueNonBlankNames, then validDeviceName, and only then are upgrade-mode ports
 * renamed. The counting and searching functions differ in whether they read the raw list or the
 * filtered one, so their results are not interchangeable. The switches blhostQ, bTest_fwug and
 * bAuto change which names pass.
 */
#include "DeviceHelpers.h"

#include "firmware/product/Product.h"
#include "firmware/product/UpgraderSwitches.h"
#include "link/platform/MidiPorts.h"
#include "link/protocol/PortNumbers.h"

namespace vexa
{
namespace
{
constexpr const char* microsoftText = "Microsoft";
constexpr const char* firstPortPattern = "* *1";

juce::StringArray rawNames (bool outputs) { return outputs ? MidiPorts::getOutputNames() : MidiPorts::getInputNames(); }

bool isFwugPort (const juce::String& name) { return name.containsIgnoreCase (fwugPortText); }
} // namespace

bool DeviceHelpers::validDeviceName (const juce::String& name, bool first, bool second, bool third)
{
    if (! first)
        return check_device_with_step3_logic (name);

    if (second)
        return ! name.containsIgnoreCase (microsoftText);

    if (name.containsIgnoreCase (microsoftText) || isFwugPort (name))
        return false;
    // Must come before the blank test: a name such as "MIDIOUT2 (X)" also has a blank followed by
    // text and would be accepted there whatever the third flag says.
    if (name.matchesWildcard (midiOutPortPattern, true) || name.matchesWildcard (midiInPortPattern, true))
        return third;
    if (name.matchesWildcard (blankInNamePattern, true))
        return true;
    return ! third;
}

juce::StringArray DeviceHelpers::getDeviceNames0 (bool outputs, bool first, bool second)
{
    juce::StringArray valid;
    for (const auto& name : uniqueNonBlankNames (rawNames (outputs)))
        if (validDeviceName (name, first, second, blhostQ))
            valid.add (name);
    return valid;
}

juce::StringArray DeviceHelpers::getDeviceNames (bool outputs, bool first, bool second)
{
    auto names = getDeviceNames0 (outputs, first, second);
    // Renaming in place after duplicates are removed keeps each position equal to that in
    // getDeviceNames0, so two different upgrade ports appear as two equal entries.
    for (auto& name : names)
        name = convFwug (name);
    return names;
}

juce::StringArray DeviceHelpers::getIapDeviceNames (bool outputs, bool flag)
{
    juce::StringArray valid;
    // A set flag selects target mode, where the false third flag refuses the Windows-style names
    // but lets names without a blank through; a clear flag selects all-ports mode.
    for (const auto& name : uniqueNonBlankNames (rawNames (outputs)))
        if (validDeviceName (name, true, ! flag, false))
            valid.add (name);
    return valid;
}

juce::String DeviceHelpers::convFwug (const juce::String& name)
{
    return isFwugPort (name) ? juce::String (fwugManagerName) : name;
}

juce::String DeviceHelpers::convFwugMan (const juce::String& shownName)
{
    // The shared display name itself contains the upgrade text, so it passes on to the lookup,
    // while ordinary names return unchanged.
    if (! isFwugPort (shownName))
        return shownName;

    // The same list as getDeviceNames (true, true, true), read once so that the
    // shown and the raw names come from the same moment.
    for (const auto& raw : getDeviceNames0 (true, true, true))
        if (convFwug (raw) == shownName)
            return raw;
    return {};
}

juce::StringArray uniqueNonBlankNames (const juce::StringArray& names)
{
    juce::StringArray result;
    // Trimming serves only the blank test; names are kept as they are, so two that differ only in
    // outer spaces both stay.
    for (const auto& name : names)
        if (name.trim().isNotEmpty() && ! result.contains (name))
            result.add (name);
    return result;
}

bool check_device_with_step3_logic (const juce::String& name)
{
    if (isFwugPort (name))
        return true;
    return bTest_fwug && ! bAuto && name.toLowerCase().trim().matchesWildcard (vexaMidiPattern, true);
}

int numberForDevice (const juce::String& text, bool outputs)
{
    // Counts the raw list with its duplicates, so two ports of the same name give 2 and
    // findPreselectedDevice does not take either.
    int count = 0;
    for (const auto& name : rawNames (outputs))
        if (name.contains (text))
            ++count;
    return count;
}

int indexForFirstDevice (const juce::String& text, bool outputs)
{
    const auto names = DeviceHelpers::getDeviceNames0 (outputs, true, true);
    for (int i = 0; i < names.size(); ++i)
        if (names[i].contains (text))
            return i;
    return -1;
}

juce::String firstTargetNameByPid (int pid, const juce::StringArray& names)
{
    for (const auto& name : names)
        if (Product::pidFromDeviceName (name) == pid)
            return name;
    return {};
}

int cntPureTargets (int pid)
{
    int count = 0;
    for (const auto& name : DeviceHelpers::getDeviceNames (true, true, true))
        if (Product::pidFromDeviceName (name) == pid
            && (! isDevcWithPortP (name) || name.matchesWildcard (firstPortPattern, true)))
            ++count;
    return count;
}

juce::String jstrTarDevcNotFound (int pid)
{
    return "The target device of \"" + Product::getName (pid) + "\" is not found!";
}

int getDevcMainVersion (const juce::String& name)
{
    const auto dot = name.indexOfChar ('.');
    // Covers both a missing dot (-1) and a leading one (0), so the index below cannot go negative.
    // In "T4-A V1.05" the dot is at 7 and the character at 6 gives 1.
    if (dot < 1)
        return 0;
    const auto c = name[dot - 1];
    return (c >= '0' && c <= '9') ? (int) (c - '0') : 0;
}
} // namespace vexa
