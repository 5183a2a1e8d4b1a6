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

/** The process id of a child of this process that runs the executable (once it has
    started it), waiting up to timeoutMs; 0 when there is none. Tests that look at
    windows take only those of their own child, never another test's. */
int childProcessRunning (const juce::File& executable, int timeoutMs = 10000);

/** Sets an environment variable of this process (and so of the children it starts)
    for the object's lifetime. */
class ScopedEnvironmentVariable
{
public:
    ScopedEnvironmentVariable (const char* name, const juce::String& value);
    ~ScopedEnvironmentVariable();

private:
    const char* name;
    bool hadValue;
    std::string previous;
};
} // namespace t4atest
