#include "TestProcess.h"

#include <cstdlib>

namespace t4atest
{
juce::File binDir()
{
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory();
}

bool haveDisplay()
{
    const char* display = std::getenv ("DISPLAY");
    return display != nullptr && *display != 0;
}

ProcessResult runTool (const juce::String& executableName, const juce::StringArray& args, int timeoutMs)
{
    juce::StringArray command;
    command.add (binDir().getChildFile (executableName).getFullPathName());
    command.addArray (args);

    ProcessResult result;
    juce::ChildProcess process;
    if (! process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return result;

    // Read while waiting, so a chatty child never blocks on a full pipe.
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    char buffer[4096];
    for (;;)
    {
        const auto n = process.readProcessOutput (buffer, sizeof (buffer));
        if (n > 0)
            result.output += juce::String::fromUTF8 (buffer, n);
        else if (! process.isRunning())
            break;
        else if (juce::Time::getMillisecondCounter() > deadline)
        {
            process.kill();
            return result;
        }
        else
            juce::Thread::sleep (10);
    }

    result.finished = true;
    result.exitCode = (int) process.getExitCode();
    return result;
}
} // namespace t4atest
