#pragma once
// The output ports the editor offers for the transfer.

#include <juce_core/juce_core.h>

namespace NsT4a
{
struct DeviceHelpers
{
    /** A name the editor accepts: Windows "MIDIOUT? (*)", a name with a blank followed
        by something, a "T4" unit or a "VEXA*Midi*" port (case ignored). */
    static bool validDeviceName (const juce::String& name);

    /** The output names without duplicates and blank names, valid ones only, in system order. */
    static juce::StringArray getDeviceNames();
};
} // namespace NsT4a
