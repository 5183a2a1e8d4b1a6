#pragma once
// The processor classifications: the short name the editor shows in its title and on
// the I key, and the processors on which the upgrade wizard refuses to write firmware.

#include <juce_core/juce_core.h>

namespace NsT4a
{
/** "intel", "AMD", "M1", "M2", "Pro", "Max", "Ultra" or "" for a processor model text. */
juce::String cpuNameForModel (const juce::String& model);

/** True for the processors on which the wizard refuses to write firmware: every model
    text that contains "M2" (case-sensitive). A different question from the name
    above, on purpose: "Apple M2 Pro" is named "Pro" there but is refused here. */
bool firmwareWriteRefusedOnCpuP (const juce::String& model);

/** The name for this computer's processor. */
juce::String getCpuName();
} // namespace NsT4a
