#pragma once
// The short processor name the editor shows in its title and on the I key.

#include <juce_core/juce_core.h>

namespace NsT4a
{
/** "intel", "AMD", "M1", "M2", "Pro", "Max", "Ultra" or "" for a processor model text. */
juce::String cpuNameForModel (const juce::String& model);

/** The name for this computer's processor. */
juce::String getCpuName();
} // namespace NsT4a
