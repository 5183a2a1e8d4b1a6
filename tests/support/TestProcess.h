#pragma once
// Helpers for tests that run the project's executables as child processes.

#include <juce_core/juce_core.h>

namespace t4atest
{
/** The folder that holds the test executable and every other built executable. */
juce::File binDir();

/** True when an X display is there for windows (the test command runs under Xvfb). */
bool haveDisplay();

struct ProcessResult
{
    bool finished = false; // false: still running at the timeout (then killed)
    int exitCode = -1;
    juce::String output;   // standard output and standard error
};

/** Runs an executable of the bin folder with arguments and waits for it. */
ProcessResult runTool (const juce::String& executableName, const juce::StringArray& args, int timeoutMs = 20000);
} // namespace t4atest
