#include "firmware/platform/ProcessRunner.h"

#include "firmware/platform/SleepMs.h"

#include <atomic>
#include <memory>
#include <thread>

namespace vexa
{
namespace
{
/** How long a killed tool's output pipe may stay open (held by a process it started)
    before its reader is left to finish on its own. */
constexpr int pipeCloseGraceMs = 500;
constexpr int pollMs = 5;

/** The child and what its reader collects; shared with the reader thread, which may
    outlive the run when a killed tool's pipe stays open. */
struct Run
{
    juce::ChildProcess child;
    juce::CriticalSection lock;
    std::string output;
    juce::int64 dropped = 0;
    std::atomic<bool> done { false };

    /** Appends, keeping no more than twice the tail between trims. */
    void append (const char* bytes, size_t count)
    {
        const juce::ScopedLock sl (lock);
        output.append (bytes, count);
        if (output.size() > 2 * outputTailBytes)
            trim();
    }

    /** Keeps the last outputTailBytes, starting after a line feed when there is one. */
    void trim()
    {
        if (output.size() <= outputTailBytes)
            return;
        auto cut = output.size() - outputTailBytes;
        if (const auto lineEnd = output.find ('\n', cut); lineEnd != std::string::npos)
            cut = lineEnd + 1;
        dropped += (juce::int64) cut;
        output.erase (0, cut);
    }
};

ProcessStandIn& standIn()
{
    static ProcessStandIn current;
    return current;
}
} // namespace

void setProcessStandIn (ProcessStandIn replacement) { standIn() = std::move (replacement); }

ProcessOutput runProcess (const juce::StringArray& argv, int limitMs)
{
    ProcessOutput result;
    if (standIn() != nullptr && standIn() (argv, result))
    {
        result.started = true;
        return result;
    }
    auto run = std::make_shared<Run>();
    if (argv.isEmpty() || ! run->child.start (argv, juce::ChildProcess::wantStdOut))
        return result;
    result.started = true;

    // The pipe is read on a thread of its own; the caller's thread keeps its loop running.
    std::thread reader ([run] {
        char buffer[4096];
        const auto readWhileThereIsOutput = [&] {
            for (int n; (n = run->child.readProcessOutput (buffer, (int) sizeof (buffer))) > 0;)
                run->append (buffer, (size_t) n);
        };
        readWhileThereIsOutput();
        // On Windows a read gives up when it finds the pipe empty and the tool ended, which
        // may be a moment before the tool's last lines arrived: those are read now. (After
        // the end of the pipe on other systems, a read returns at once.)
        readWhileThereIsOutput();
        run->done = true;
    });

    const auto waitUntilDone = [&run] (int ms) {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, ms);
        while (! run->done && juce::Time::getMillisecondCounter() < end)
            sleep_ms (pollMs);
        return run->done.load();
    };

    if (! waitUntilDone (limitMs))
    {
        result.timedOut = true;
        run->child.kill();
        if (! waitUntilDone (pipeCloseGraceMs))
        {
            reader.detach(); // the pipe is still held open: the reader ends when it closes
            return result;
        }
    }
    reader.join();

    if (! result.timedOut)
    {
        run->child.waitForProcessToFinish (-1);
        result.exitCode = (int) run->child.getExitCode();
    }
    const juce::ScopedLock sl (run->lock);
    run->trim();
    result.standardOutput = juce::String::fromUTF8 (run->output.data(), (int) run->output.size());
    result.droppedBytes = run->dropped;
    return result;
}

juce::String getCmdResult (const juce::StringArray& argv, int limitMs)
{
    const auto output = runProcess (argv, limitMs);
    if (output.timedOut)
        return {};
    auto text = output.standardOutput;
    if (text.endsWithChar ('\n'))
        text = text.dropLastCharacters (1);
    return text;
}
} // namespace vexa
