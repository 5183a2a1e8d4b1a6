/*
 * Answers the program's calls of the bootloader tool from memory. The constructor registers a
 * placeholder file as the tool and hooks run() into the process runner; run() records a call, and
 * execute() carries it out on a byte vector that plays the flash, but only while the unit is in
 * its bootloader. A write remembers the version in the file's name, and the next reset passes it
 * to the unit before starting it again. One mutex guards the flash, the call list and that
 * version; it is not held while the callback or the unit is called.
 */
#include "SimulatedBootloaderTool.h"

#include "firmware/Bootloader.h"
#include "firmware/platform/ProcessRunner.h"

#include <utility>

namespace NsT4a
{
namespace
{
// The tool's own texts.
constexpr const char* success = "Response status = 0 (0x0) Success.";
constexpr const char* rangeInvalid = "Response status = 10200 (0x27d8) Memory range invalid.";
constexpr const char* noDevice = "Error: Connection to device failed";
constexpr const char* wrote = "Wrote %N% of %N% bytes.";
constexpr const char* unknownCommand = "unknown command";

/** The version in a firmware file's name: the digits and dots after its last "_v". */
juce::String versionInFileName (const juce::File& file)
{
    // "x_v2.0.beta.bin" loses its extension, then gives "2.0." up to the first letter, and "2.0"
    // once the last dot is trimmed. The check for "_v" is needed because fromLastOccurrenceOf()
    // returns the whole text when it finds nothing.
    const auto name = file.getFileNameWithoutExtension();
    if (! name.containsIgnoreCase ("_v"))
        return {};
    return name.fromLastOccurrenceOf ("_v", false, true).initialSectionContainingOnly ("0123456789.").trimCharactersAtEnd (".");
}

juce::int64 numberOf (const juce::String& text)
{
    // "0x200" gives 512 and "200" gives 200.
    return text.startsWithIgnoreCase ("0x") ? text.substring (2).getHexValue64() : text.getLargeIntValue();
}
} // namespace

SimulatedBootloaderTool::SimulatedBootloaderTool (SimulatedUnit& unitToServe, std::function<void (const juce::StringArray&)> callback)
    : unit (unitToServe), onCall (std::move (callback)), placeholderFile (".blhost"), flash (flashSize, 0xFF)
{
    // A file where the program looks for the tool, so that its checks find one.
    placeholder = placeholderFile.getFile();
    placeholder.replaceWithText ("This file stands for the bootloader tool of the simulated unit; it never runs.\n");
    // getPath() reads the placeholder, so it must be set by now.
    vexa::setToolForThisRun (getPath());
    vexa::setProcessStandIn ([this] (const juce::StringArray& argv, vexa::ProcessOutput& output) { return run (argv, output); });
}

SimulatedBootloaderTool::~SimulatedBootloaderTool()
{
    vexa::setProcessStandIn ({});
    vexa::setToolForThisRun ({});
}

std::vector<std::uint8_t> SimulatedBootloaderTool::flashContents (size_t count) const
{
    const std::lock_guard<std::mutex> guard (lock);
    // A count beyond the flash size is cut down to it.
    return { flash.begin(), flash.begin() + (std::ptrdiff_t) std::min (count, flash.size()) };
}

juce::StringArray SimulatedBootloaderTool::getCalls() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return calls;
}

bool SimulatedBootloaderTool::run (const juce::StringArray& argv, vexa::ProcessOutput& output)
{
    // Only a call of the placeholder's path is answered; for another program the result is false,
    // and neither the output nor the call list changes.
    if (argv.isEmpty() || argv[0] != getPath())
        return false;

    juce::StringArray arguments (argv);
    arguments.remove (0);
    {
        // The lock is released before onCall, so the callback may itself call getCalls() or
        // flashContents().
        const std::lock_guard<std::mutex> guard (lock);
        calls.add (arguments.joinIntoString (" "));
    }
    if (onCall != nullptr)
        onCall (arguments);

    // The device must be there ("-u": over USB), and a command follows "--".
    const auto separator = arguments.indexOf ("--");
    // These values stand if a condition below fails, so the call is still recorded but reports a
    // missing device.
    int exitCode = 1;
    juce::String text = noDevice;
    if (unit.isInBootloader() && arguments.contains ("-u") && separator >= 0)
    {
        juce::StringArray command;
        for (int i = separator + 1; i < arguments.size(); ++i)
            command.add (arguments[i]);
        text = execute (command, exitCode);
    }
    output.standardOutput = text + "\n";
    output.exitCode = exitCode;
    return true;
}

juce::String SimulatedBootloaderTool::execute (const juce::StringArray& command, int& exitCode)
{
    exitCode = 0;
    const auto base = numberOf (vexa::flashAddress);
    // If nothing follows "--", StringArray gives an empty string here and the call ends as an
    // unknown command.
    const auto name = command[0];
    const auto inFlash = [this, base] (juce::int64 address, juce::int64 count)
    {
        // The end may touch the end of the flash but not pass it: 4096 bytes at offset 2093056 end
        // at 2097152 and fit, 4097 do not.
        return address >= base && count >= 0 && address - base + count <= (juce::int64) flash.size();
    };

    if (name == "get-property")
        return success;

    if (name == "flash-erase-region" && command.size() >= 3)
    {
        const auto address = numberOf (command[1]), count = numberOf (command[2]);
        const std::lock_guard<std::mutex> guard (lock);
        // A range error leaves the exit code at 0; only the text tells of it.
        if (! inFlash (address, count))
            return rangeInvalid;
        std::fill_n (flash.begin() + (std::ptrdiff_t) (address - base), (size_t) count, (std::uint8_t) 0xFF);
        return success;
    }

    if (name == "write-memory" && command.size() >= 3)
    {
        juce::MemoryBlock data;
        if (! juce::File (command[2]).loadFileAsData (data))
        {
            exitCode = 1;
            return "Error: cannot read " + command[2];
        }
        const auto address = numberOf (command[1]);
        const std::lock_guard<std::mutex> guard (lock);
        if (! inFlash (address, (juce::int64) data.getSize()))
            return rangeInvalid;
        std::copy_n (static_cast<const std::uint8_t*> (data.getData()), data.getSize(), flash.begin() + (std::ptrdiff_t) (address - base));
        // Set only once the data is in the flash, so a failed write does not change the version
        // shown after a reset.
        writtenVersion = versionInFileName (juce::File (command[2]));
        return juce::String (wrote).replace ("%N%", juce::String ((juce::int64) data.getSize())) + "\n" + success;
    }

    if (name == "read-memory" && command.size() >= 4)
    {
        const auto address = numberOf (command[1]), count = numberOf (command[2]);
        std::vector<std::uint8_t> data;
        {
            const std::lock_guard<std::mutex> guard (lock);
            if (! inFlash (address, count))
                return rangeInvalid;
            // The bytes are copied under the lock, so the file can be written without holding it.
            data.assign (flash.begin() + (std::ptrdiff_t) (address - base), flash.begin() + (std::ptrdiff_t) (address - base + count));
        }
        juce::File (command[3]).replaceWithData (data.data(), data.size());
        return success;
    }

    if (name == "reset")
    {
        // The unit starts again with what its flash now holds, and shows its version.
        juce::String version;
        {
            const std::lock_guard<std::mutex> guard (lock);
            // Taking the version out also clears it, so a second reset without a new write renames
            // nothing.
            version = std::exchange (writtenVersion, {});
        }
        // The ports are renamed while the unit is still in its bootloader, so they come back under
        // the new name.
        if (version.isNotEmpty())
            unit.showFirmwareVersion (version);
        unit.leaveBootloader();
        return success;
    }

    exitCode = 2;
    return unknownCommand;
}
} // namespace NsT4a
