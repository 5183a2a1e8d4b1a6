#pragma once
// A stand-in for the bootloader tool, made by the tests: a small script that keeps
// a flash image in a file beside it, answers the five command forms as the real
// tool does from the outside ("status = ... Success." lines), and can be told to
// fail a step or to corrupt what it reads back.

#include <juce_core/juce_core.h>

namespace t4atest
{
class FakeBlhost
{
public:
    /** Writes the tool into the folder. */
    explicit FakeBlhost (const juce::File& folder);

    juce::String getPath() const { return tool.getFullPathName(); }

    /** Faults, any of: erase-fails, write-silent, read-fails, read-nofile, read-corrupt,
        reset-fails, no-device (no status at all), hangs-<tool command> (says
        success, then never ends; e.g. hangs-write-memory). */
    void setFaults (const juce::StringArray& faults) const;

    /** Whether a bootloader answers at all (without one: no status, as "no-device"). */
    void setDevicePresent (bool present) const;

    /** The first bytes of the flash image. */
    juce::MemoryBlock flashContents (size_t bytes) const;

    /** Every call's arguments, one call per entry. */
    juce::StringArray calls() const;

private:
    juce::File tool;
};
} // namespace t4atest
