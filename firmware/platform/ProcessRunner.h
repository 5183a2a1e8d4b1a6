#pragma once
// Running an external tool as a child process: without a shell (an argument vector,
// so nothing in a path can execute), capturing its standard output, with the
// message loop kept alive while it runs.

#include <juce_core/juce_core.h>

#include <functional>

namespace vexa
{
struct ProcessOutput
{
    bool started = false;
    bool timedOut = false; // still running at the time limit: it was killed
    /** The end of what the tool wrote: at most outputTailBytes, from a line start. */
    juce::String standardOutput;
    /** How many bytes of the beginning were dropped to keep the tail. */
    juce::int64 droppedBytes = 0;
    int exitCode = -1;
};

/** The most of a tool's output a run keeps (its last lines: the tools' results and
    messages stand at the end), so a tool that prints without end cannot fill the memory. */
inline constexpr size_t outputTailBytes = 64 * 1024;

/** Runs argv[0] with the other entries as its arguments and returns the end of what it
    wrote to its standard output. Waits through sleep_ms, so the window stays alive. A run
    that has not ended after limitMs is killed and reported as timedOut. */
ProcessOutput runProcess (const juce::StringArray& argv, int limitMs);

/** Something that stands in for some child processes (a simulated tool): it answers the
    runs it takes (true, with their output) instead of a process; null: none. */
using ProcessStandIn = std::function<bool (const juce::StringArray& argv, ProcessOutput& output)>;
void setProcessStandIn (ProcessStandIn standIn);

/** The command's standard output with one final line feed removed; empty when it
    could not be started or did not end within limitMs. */
juce::String getCmdResult (const juce::StringArray& argv, int limitMs);
} // namespace vexa
