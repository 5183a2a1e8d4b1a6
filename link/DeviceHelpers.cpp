#include "DeviceHelpers.h"

#include "MidiPorts.h"
#include "PortNumbers.h"
#include "firmware/DeviceHelpers.h"

namespace NsT4a
{
namespace
{
constexpr const char* t4UnitPattern = "*T4?*";
constexpr const char* vexaMidiAnywhere = "*VEXA*Midi*";
} // namespace

bool DeviceHelpers::validDeviceName (const juce::String& name)
{
    for (const auto* pattern : { vexa::midiOutPortPattern, vexa::blankInNamePattern, t4UnitPattern, vexaMidiAnywhere })
        if (name.matchesWildcard (pattern, true))
            return true;
    return false;
}

juce::StringArray DeviceHelpers::getDeviceNames()
{
    juce::StringArray valid;
    for (const auto& name : vexa::uniqueNonBlankNames (vexa::MidiPorts::getOutputNames()))
        if (validDeviceName (name))
            valid.add (name);
    return valid;
}
} // namespace NsT4a
