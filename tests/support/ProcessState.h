#pragma once

#include <juce_core/juce_core.h>

namespace t4atest
{
/** Puts every process-wide variable of the program back to its start value. */
void resetProcessWideState();

/** The settings folder of this test run (never the user's real one). */
juce::File sessionSettingsFolder();
} // namespace t4atest
