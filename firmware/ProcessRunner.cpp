/*
 * Runs a tool to its end while the caller keeps its message loop going. A reader thread drains the
 * output and the caller polls done through sleep_ms.
 */
#include "ProcessRunner.h"

#include "SleepMs.h"

#include <atomic>
#include <thread>

namespace vexa
{
ProcessOutput runProcess (const juce::StringArray& argv)
{
    ProcessOutput result;
    juce::ChildProcess child;
    if (argv.isEmpty() || ! child.start (argv, juce::ChildProcess::wantStdOut))
        return result;
    result.started = true;

    // The pipe is read on a thread of its own; the caller's thread keeps its loop running.
    std::atomic<bool> done { false };
    // Only the reader writes to this until join returns; after that the caller may read it.
    juce::MemoryOutputStream output;
    std::thread reader ([&] {
        char buffer[512];
        for (;;)
        {
            const auto n = child.readProcessOutput (buffer, (int) sizeof (buffer));
            if (n <= 0)
                break;
            output.write (buffer, (size_t) n);
        }
        done = true;
    });

    while (! done)
        sleep_ms (5);
    reader.join();

    // Waits without a time limit, so the exit code is final when it is read.
    child.waitForProcessToFinish (-1);
    result.exitCode = (int) child.getExitCode();
    result.standardOutput = output.toString();
    return result;
}

juce::String getCmdResult (const juce::StringArray& argv)
{
    // The exit code is dropped, so a failed command looks the same as one that printed little.
    // "a\n\n" becomes "a\n".
    auto text = runProcess (argv).standardOutput;
    if (text.endsWithChar ('\n'))
        text = text.dropLastCharacters (1);
    return text;
}
} // namespace vexa
