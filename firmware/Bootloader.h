#pragma once
// Writing firmware through the unit's USB bootloader with the external bootloader
// tool: the five tool commands, the write sequence with its read-back check, and
// the working copies of the image.

#include <juce_core/juce_core.h>

namespace vexa
{
/** Where the unit's application image starts in flash. */
inline constexpr const char* flashAddress = "0x60010000";

/** The conventional argument of "keep" and "reset" (0x80000 in decimal; not used). */
inline constexpr const char* keepArgument = "524288";

namespace FlashText
{
inline constexpr const char* noFile = "No firmware file!";
inline constexpr const char* cannotCreate = "Cannot create firmware file!";
inline constexpr const char* cancelled = "Firmware upgrade cancelled: the unit was not changed.";
inline constexpr const char* eraseFailed = "Erase failed!";
inline constexpr const char* writeFailed = "Write firmware failed!";
inline constexpr const char* checkFailed = "Check failed!";
inline constexpr const char* checkLeftNoFile = "check failed!";
inline constexpr const char* wroteWrongData = "Wrote wrong data!";
inline constexpr const char* resetFailed = "OK. But reset failed!";
} // namespace FlashText

/** Whether the tool file exists; an empty path means "./Resources/Assets/tools/mac/blhost". */
bool blhostExistP (const juce::String& path);

/** The tool this platform uses: Resources/Assets/tools/linux/blhost (win/blhost.exe,
    mac/blhost) beside the executable's folder, then the tool on the PATH; an empty
    string when there is none. */
juce::String findBlhost();

/** A tool that findBlhost returns before looking anywhere (the simulation's); empty: none. */
void setToolForThisRun (const juce::String& path);

/** Where findBlhost looks, in its order, as lines for the user: the file beside the
    program, then each folder of the PATH. */
juce::StringArray blhostPlaces();

/** One tool command, ready to run. */
struct BlhostInvocation
{
    bool known = false;           // false: a command name the tool runner does not handle
    juce::StringArray arguments;  // what runs: the tool, then its arguments (no shell)
    juce::String commandLine;     // the same as one shell line, for logs: "tool" -u -- ...
    int waitMs = 0;               // the wait after the run
    int limitMs = 0;              // how long the tool may run before it counts as hung
};

/** The invocation of "keep", "erase", "write", "read" or "reset" (case ignored). */
BlhostInvocation makeBlhostInvocation (const juce::String& toolPath, const juce::String& command,
                                       const juce::String& argument, const juce::String& secondArgument);

/** 1 when the output reports success ("status = " and "Success."), 0 another status, -1 none. */
int judgeBlhostOutput (const juce::String& output);

/** Runs one tool command with g_blhost and returns 1, 0 or -1 (see judgeBlhostOutput;
    -1 also for an empty tool path, an unknown command, or a tool that did not end
    within the invocation's limit and was killed). */
int blhostRun (const juce::String& command, const juce::String& argument, const juce::String& secondArgument);

/** Tests make every tool run's time limit this short (0: each invocation's own). */
void setToolLimitForTesting (int limitMs);

/** The folder the working copies go to ("local/" below it). */
juce::File cacheRoot();
void setCacheRootForTesting (const juce::File& folder);

/** Copies the image to cacheRoot + subFolder + name + suffix + extension; the path or "". */
juce::String saveFwToStdPath (const juce::String& source, const juce::String& suffix, const juce::String& subFolder);
/** The stretched copy: 1016 zero bytes after every complete 1016-byte block (2032 zero
    bytes after an image shorter than one block); the path or "". */
juce::String saveFwIntoM1Fmt (const juce::String& source, const juce::String& suffix, const juce::String& subFolder);

juce::MemoryBlock loadBinFile (const juce::String& path);
bool saveBinFile (const juce::String& path, const juce::MemoryBlock& bytes);

/** Whether this system takes the stretched image form first (macOS 10.15 or later). */
bool systemTakesStretchedForm();

/** Told each step of a write, for a log or a progress display. */
using FlashStepListener = std::function<void (const juce::String& step)>;

/** Writes the firmware image through the tool (erase, write, read back and compare,
    reset), retrying once in the other form when the read-back differs on macOS. */
juce::Result writeFirmware (const juce::String& path, bool stretched, int retriesLeft,
                            const FlashStepListener& onStep = {});
} // namespace vexa
