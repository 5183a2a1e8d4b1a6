#pragma once
// Running an external tool as a child process: without a shell (an argument vector,
// so nothing in a path can execute), capturing its standard output, with the
// message loop kept alive while it runs.

#include <juce_core/juce_core.h>

namespace vexa
{
struct ProcessOutput
{
    bool started = false;
    juce::String standardOutput;
    int exitCode = -1;
};

/** Runs argv[0] with the other entries as its arguments and returns what it wrote to
    its standard output. Waits through sleep_ms, so the window stays alive. */
ProcessOutput runProcess (const juce::StringArray& argv);

/** The command's standard output with one final line feed removed; empty when it
    could not be started. */
juce::String getCmdResult (const juce::StringArray& argv);
} // namespace vexa
