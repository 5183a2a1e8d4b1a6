#pragma once

#include <juce_core/juce_core.h>

namespace t4atest
{
/** Puts every process-wide variable of the program back to its start value: the
    core's here, the views' through the reset the UI tests' main registers. */
void resetProcessWideState();

/** Registers the reset of the views' process-wide state (UI tests only). */
void setViewStateReset (void (*reset)());

/** The settings folder of this test run (never the user's real one). */
juce::File sessionSettingsFolder();
} // namespace t4atest
