/*
 * Picks from the system's MIDI outputs the ports whose names match one of four wildcard patterns,
 * ignoring case.
 */
#include "DeviceHelpers.h"

#include "link/platform/MidiPorts.h"
#include "link/protocol/PortNumbers.h"
#include "firmware/DeviceHelpers.h"

namespace NsT4a
{
bool DeviceHelpers::validDeviceName (const juce::String& name)
{
    for (const auto* pattern : { vexa::midiOutPortPattern, vexa::blankInNamePattern, vexa::t4UnitPattern, vexa::vexaMidiAnywherePattern })
        if (name.matchesWildcard (pattern, true))
            return true;
    return false;
}

juce::StringArray DeviceHelpers::getDeviceNames()
{
    juce::StringArray valid;
    // Duplicates and blank names are dropped first, so each accepted name is listed once.
    for (const auto& name : vexa::uniqueNonBlankNames (vexa::MidiPorts::getOutputNames()))
        if (validDeviceName (name))
            valid.add (name);
    return valid;
}
} // namespace NsT4a
