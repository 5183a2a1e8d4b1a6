#pragma once
// Helpers for tests that run the project's executables as child processes.

#include <juce_core/juce_core.h>

/** Skips a test that starts a program of the build machine's own (a POSIX shell script
    standing in for a tool, Python's HTTP server): a Windows program, run under Wine here,
    cannot start those. */
#if JUCE_WINDOWS
 #define T4A_SKIP_IF_NO_POSIX_CHILDREN() GTEST_SKIP() << "starts a POSIX script or Python, which a Windows program cannot"
#else
 #define T4A_SKIP_IF_NO_POSIX_CHILDREN() (void) 0
#endif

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
