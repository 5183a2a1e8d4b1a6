/*
 * Starts programs for the tests, collects their output and waits for them with deadlines that are
 * stretched in sanitized builds. Each started child has a detached reader thread that drains the
 * pipe, waits for the exit and then publishes the exit code. The test's thread only polls that
 * shared state, under a lock for the text and through atomics for the rest. Running a tool to its
 * end is built on the same class.
 */
#include "TestProcess.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#if JUCE_WINDOWS
 #include <stdlib.h>
#else
 #include <dirent.h>
 #include <unistd.h>
#endif

namespace t4atest
{
namespace
{
/** The sanitized build's programs run several times slower: their waits are longer. */
#if defined(__has_feature)
 #if __has_feature(address_sanitizer)
  #define T4A_TESTS_SANITIZED 1
 #endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(T4A_TESTS_SANITIZED)
// A wait of 5000 ms becomes 30000 ms.
constexpr juce::uint32 slowdown = 6;
#else
constexpr juce::uint32 slowdown = 1;
#endif

void setVariable (const char* name, const char* value)
{
#if JUCE_WINDOWS
    _putenv_s (name, value);
#else
    setenv (name, value, 1);
#endif
}

void unsetVariable (const char* name)
{
#if JUCE_WINDOWS
    _putenv_s (name, ""); // an empty value removes the variable there
#else
    unsetenv (name);
#endif
}
} // namespace

juce::File binDir()
{
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory();
}

bool haveDisplay()
{
    const char* display = std::getenv ("DISPLAY");
    // A variable that is set but empty counts as no display.
    return display != nullptr && *display != 0;
}

juce::String python()
{
    const juce::File system ("/usr/bin/python3");
    return system.existsAsFile() ? system.getFullPathName() : juce::String ("python3");
}

#if JUCE_WINDOWS
int childProcessRunning (const juce::File&, int)
{
    return 0; // only the X11 tests look for their child's windows
}
#else
// Finds a direct child of this process that runs the given file and returns its process id, or 0
// once the time is up. The deadline is checked after a scan, so even a timeout of 0 looks once.
int childProcessRunning (const juce::File& executable, int timeoutMs)
{
    // /proc reports its files as empty, so they are read with the plain calls.
    const auto self = (int) getpid();
    const auto deadline = juce::Time::getMillisecondCounter() + slowdown * (juce::uint32) timeoutMs;
    for (;;)
    {
        std::vector<juce::String> pids;
        if (auto* proc = opendir ("/proc"))
        {
            while (const auto* entry = readdir (proc))
                if (const juce::String name (entry->d_name); name.containsOnly ("0123456789"))
                    pids.push_back (name);
            closedir (proc);
        }

        for (const auto& name : pids)
        {

            // /proc/PID/stat: "pid (command) state ppid ..."; the command may hold blanks.
            std::ifstream statFile (("/proc/" + name + "/stat").toStdString());
            std::string stat;
            std::getline (statFile, stat);
            // Cutting at the last closing bracket copes with brackets in the command too: "42 (a
            // (b) c) S 17 1" leaves "S 17 1", and field 1 is the parent, 17. A process that ended
            // since the listing gives an empty line and is skipped for having too few fields.
            const auto fields = juce::StringArray::fromTokens (juce::String (stat).fromLastOccurrenceOf (")", false, false).trim(), " ", "");
            if (fields.size() < 2 || fields[1].getIntValue() != self)
                continue;

            char target[4096];
            // readlink adds no terminating zero, so the length it returns is passed on. Between
            // fork and exec the link still names the test program, so a child matches only once
            // its own program has been loaded.
            const auto length = readlink (("/proc/" + name + "/exe").toRawUTF8(), target, sizeof (target) - 1);
            if (length > 0 && juce::File (juce::String::fromUTF8 (target, (int) length)) == executable)
                return name.getIntValue();
        }
        if (juce::Time::getMillisecondCounter() > deadline)
            return 0;
        juce::Thread::sleep (20);
    }
}
#endif

ScopedEnvironmentVariable::ScopedEnvironmentVariable (const char* variable, const juce::String& value) : name (variable)
{
    // The old value is copied, since the pointer from getenv may no longer hold once the variable
    // is changed. Whether it existed is kept apart, so that an unset variable is removed again
    // instead of being left empty.
    const char* old = std::getenv (name);
    hadValue = old != nullptr;
    if (hadValue)
        previous = old;
    setVariable (name, value.toRawUTF8());
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable()
{
    if (hadValue)
        setVariable (name, previous.c_str());
    else
        unsetVariable (name);
}

// State held jointly by a WatchedChild and its reader thread. The lock guards the output only.
struct WatchedChild::Shared
{
    juce::ChildProcess process;
    std::mutex lock;
    std::string output;
    std::atomic<int> exitCode { -1 };
    std::atomic<bool> ended { false };
};

bool WatchedChild::start (const juce::StringArray& command, bool withStandardError)
{
    // An earlier child is stopped first. Its reader keeps the old state, so late output from it
    // can't mix with the new child's.
    kill();
    shared = std::make_shared<Shared>();
    const int streams = juce::ChildProcess::wantStdOut | (withStandardError ? juce::ChildProcess::wantStdErr : 0);
    if (! shared->process.start (command, streams))
    {
        shared.reset();
        return false;
    }
    // The reader shares the state, so it may outlive this object while a process the
    // child started still holds the pipe.
    std::thread ([s = shared]
    {
        char buffer[4096];
        const auto readWhileThereIsOutput = [&]
        {
            for (int n; (n = s->process.readProcessOutput (buffer, sizeof (buffer))) > 0;)
            {
                // The lock is held for the append alone, not for the read, which can block for as
                // long as the child is silent.
                const std::lock_guard<std::mutex> guard (s->lock);
                s->output.append (buffer, (size_t) n);
            }
        };
        readWhileThereIsOutput();
        // Only this thread asks after the process: once reaped, JUCE would report a
        // later exit code as 0.
        s->process.waitForProcessToFinish (-1);
        // On Windows a read can give up when it finds the pipe empty a moment before the
        // child's last write and exit: what is left in the pipe is read now.
        readWhileThereIsOutput();
        // The code is stored before the flag, so whoever sees the child as ended also sees its
        // final exit code.
        s->exitCode = (int) s->process.getExitCode();
        s->ended = true;
    }).detach();
    return true;
}

// Returns true when the child has ended or the output satisfies the given test. An end counts even
// if the awaited text never came, so a caller that needs the text must check the output itself.
bool WatchedChild::waitFor (int timeoutMs, const std::function<bool (const juce::String&)>& enough)
{
    const auto deadline = juce::Time::getMillisecondCounter() + slowdown * (juce::uint32) juce::jmax (0, timeoutMs);
    for (;;)
    {
        if (hasEnded() || (enough != nullptr && shared != nullptr && enough (output())))
            return true;
        // Without a started child there is nothing to wait for, and the answer is false at once.
        if (shared == nullptr || juce::Time::getMillisecondCounter() > deadline)
            return false;
        juce::Thread::sleep (10);
    }
}

juce::String WatchedChild::output() const
{
    if (shared == nullptr)
        return {};
    const std::lock_guard<std::mutex> guard (shared->lock);
    // The bytes are decoded from the start on each call, so a character split between two reads
    // comes out whole when both have arrived.
    return juce::String::fromUTF8 (shared->output.data(), (int) shared->output.size());
}

bool WatchedChild::hasEnded() const { return shared != nullptr && shared->ended; }

int WatchedChild::exitCode() const { return shared != nullptr ? shared->exitCode.load() : -1; }

// Doesn't wait for the end: the reader thread still notices it and stores the code. The shared
// state is kept, so the output can be read afterwards.
void WatchedChild::kill()
{
    if (shared != nullptr && ! shared->ended)
        shared->process.kill();
}

WatchedChild::~WatchedChild() { kill(); }

int scaledMs (int ms) { return (int) slowdown * ms; }

bool pollUntil (const std::function<bool()>& condition, int timeoutMs, int pollMs)
{
    // The condition is tested before the deadline, so it is tried at least once even with a
    // timeout of 0.
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) scaledMs (juce::jmax (0, timeoutMs));
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > deadline)
            return false;
        juce::Thread::sleep (pollMs);
    }
    return true;
}

ProcessResult runTool (const juce::String& executableName, const juce::StringArray& args, int timeoutMs)
{
    juce::StringArray command;
    command.add (binDir().getChildFile (executableName).getFullPathName());
    command.addArray (args);

    ProcessResult result;
    WatchedChild child;
    if (! child.start (command))
        return result;
    // On a timeout the result keeps its initial exit code but still carries the output gathered so
    // far.
    result.finished = child.waitFor (timeoutMs);
    child.kill();
    result.output = child.output();
    if (result.finished)
        result.exitCode = child.exitCode();
    return result;
}
} // namespace t4atest
