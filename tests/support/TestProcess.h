#pragma once
// Helpers for tests that run the project's executables as child processes.

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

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

/** The Python the tests' stand-ins run on (the fake bootloader tool, the local web
    server): the system's own, which the set-up installs, by its full path where it is
    there. A python3 found first on the PATH may be a version manager's shim, which starts
    a dozen shells for every run: a third of a minute in one wizard test. */
juce::String python();

struct ProcessResult
{
    bool finished = false; // false: still running at the timeout (then killed)
    int exitCode = -1;
    juce::String output;   // standard output and standard error
};

/** A child process whose output is read on a thread of its own, so no wait of the test
    can block on the pipe: a child that neither writes nor ends (in a sanitized build a
    forked child can hang before it runs its program) only makes a wait time out. The
    child is killed when the object goes. */
class WatchedChild
{
public:
    WatchedChild() = default;
    ~WatchedChild();

    /** Starts the command with its standard output, and its standard error when asked,
        read into output(). */
    bool start (const juce::StringArray& command, bool withStandardError = true);

    /** Waits up to timeoutMs (longer in a sanitized build) until the child has ended and
        its output is read, or until the output so far satisfies enough; true when one did. */
    bool waitFor (int timeoutMs, const std::function<bool (const juce::String&)>& enough = {});

    juce::String output() const;
    bool hasEnded() const;
    int exitCode() const;
    void kill();

private:
    struct Shared;
    std::shared_ptr<Shared> shared;
};

/** How long a wait of ms is in this build: several times longer in a sanitized build,
    whose programs run slower. */
int scaledMs (int ms);

/** Asks condition every pollMs until it holds or timeoutMs (scaled as above) of real
    time has passed, the time the condition itself takes included; true when it held. */
bool pollUntil (const std::function<bool()>& condition, int timeoutMs, int pollMs = 100);

/** Runs an executable of the bin folder with arguments and waits for it. */
ProcessResult runTool (const juce::String& executableName, const juce::StringArray& args, int timeoutMs = 20000);

/** The process id of a child of this process that runs the executable (once it has
    started it), waiting up to timeoutMs; 0 when there is none. Tests that look at
    windows take only those of their own child, never another test's. */
int childProcessRunning (const juce::File& executable, int timeoutMs = 10000);

/** Kills the child, if it still runs, when the test leaves the scope by any way: a failed
    assertion returns at once, and an editor left running would keep the machine-wide
    single-instance lock and fail every program test after it. Declare it after the child. */
class KilledOnExit
{
public:
    explicit KilledOnExit (juce::ChildProcess& childToEnd) : child (childToEnd) {}
    ~KilledOnExit()
    {
        if (child.isRunning())
            child.kill();
    }

private:
    juce::ChildProcess& child;
};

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
