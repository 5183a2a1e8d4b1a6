#pragma once
// The bootloader tool of a simulated unit: it stands in for the tool's process (below the
// process runner), so the wizard's and the command-line tool's own code runs unchanged.
// It answers the five commands the program uses against the unit's flash, with the tool's
// texts, and only while the unit sits in its bootloader; its reset starts the unit again.

#include "firmware/platform/ProcessRunner.h"
#include "link/sim/SimulatedUnit.h"

#include <functional>
#include <mutex>
#include <vector>

namespace NsT4a
{
class SimulatedBootloaderTool
{
public:
    /** Flash size and the address its first byte answers to. */
    static constexpr size_t flashSize = 2 * 1024 * 1024;

    /** Makes the tool the one this process finds and runs; onCall hears each call (its
        arguments) as it is made. */
    SimulatedBootloaderTool (SimulatedUnit& unit, std::function<void (const juce::StringArray&)> onCall = {});
    /** The process finds and runs the real tool again. */
    ~SimulatedBootloaderTool();

    /** Where the program finds the tool (a placeholder file: it never runs). */
    juce::String getPath() const { return placeholder.getFullPathName(); }
    /** The first count bytes of the flash. */
    std::vector<std::uint8_t> flashContents (size_t count) const;
    /** Every call so far, its arguments joined by blanks. */
    juce::StringArray getCalls() const;

private:
    bool run (const juce::StringArray& argv, vexa::ProcessOutput& output);
    juce::String execute (const juce::StringArray& command, int& exitCode);

    SimulatedUnit& unit;
    std::function<void (const juce::StringArray&)> onCall;
    juce::TemporaryFile placeholderFile;
    juce::File placeholder;
    mutable std::mutex lock;
    std::vector<std::uint8_t> flash;
    juce::StringArray calls;
    /** The version the last written file's name carries ("t4_a_v1.10.bin": "1.10"). */
    juce::String writtenVersion;
};
} // namespace NsT4a
