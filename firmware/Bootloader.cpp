/*
 * Writes a firmware image to a unit by running the external blhost tool once per step.
 * writeFirmware puts a working copy in the cache folder, then erases, writes, reads back, compares
 * digests and resets. Its steps go through blhostRun, which has the arguments built, runs the
 * tool, pauses and turns the output into 1 (success), 0 (another status) or -1 (no usable answer).
 * g_blhost must hold the tool's path beforehand; bEsc and bToReset are shared with the code around
 * it.
 */
#include "Bootloader.h"

#include "firmware/platform/ProcessRunner.h"
#include "firmware/platform/SleepMs.h"
#include "firmware/product/UpgraderSwitches.h"
#include "link/protocol/Digest.h"

namespace vexa
{
namespace
{
constexpr int commandWaitMs = 235;
constexpr int writeWaitMs = 3000;
constexpr int wrongDataWaitMs = 470;
// This is 1 MiB plus 4096, the same 4096 that writeFirmware adds to the image size when it erases.
constexpr juce::int64 maxEraseLength = 1052672; // 0x101000
constexpr int minEraseTimeoutMs = 5000, maxEraseTimeoutMs = 64000;
constexpr int stretchBlock = 1016;
// How long the tool may run: its own erase time-out or the longest plain command
// (a whole image over the bootloader), with room to spare.
constexpr int toolLimitMs = 120000;
// Lets the tool's own erase time-out strike first, so that it can still report a status before it
// is stopped.
constexpr int eraseLimitExtraMs = 30000;

// Zero means no override: blhostRun then uses the limit of the invocation.
int& toolLimitOverride()
{
    static int limitMs = 0;
    return limitMs;
}

juce::File& cacheRootOverride()
{
    static juce::File folder;
    return folder;
}

juce::String quoted (const juce::String& s) { return "\"" + s + "\""; }

/** Paths go to the tool with forward slashes on Windows. */
juce::String toolPath (juce::String path)
{
#if JUCE_WINDOWS
    path = path.replaceCharacter ('\\', '/');
#endif
    return path;
}

// A missing file loads as an empty block, so its digest is that of no bytes rather than an error.
int digestOfFile (const juce::String& path)
{
    const auto bytes = loadBinFile (path);
    return NsT4a::digestForBytes (static_cast<const unsigned char*> (bytes.getData()), bytes.getSize());
}

// The source's folder is dropped and its extension kept: fw.bin with "_M1" and "local/" becomes
// local/fw_M1.bin under the cache root.
juce::File workingFile (const juce::String& source, const juce::String& suffix, const juce::String& subFolder)
{
    const juce::File src (source);
    return cacheRoot().getChildFile (subFolder).getChildFile (src.getFileNameWithoutExtension() + suffix + src.getFileExtension());
}
} // namespace

// A relative path is looked up from the current folder; getChildFile returns an absolute one
// unchanged.
bool blhostExistP (const juce::String& path)
{
    const auto file = path.isEmpty() ? juce::File::getCurrentWorkingDirectory().getChildFile ("./Resources/Assets/tools/mac/blhost")
                                     : juce::File::getCurrentWorkingDirectory().getChildFile (path);
    return file.existsAsFile();
}

namespace
{
/** In the assets beside the program's folder, as its images are: the bundle's Contents on
    macOS, the folder above bin/ on Linux and in the Windows zip. */
juce::File blhostBesideProgram()
{
    // The first parent is the program's own folder, the second the one above it: /opt/app/bin/prog
    // leads to /opt/app/Resources/Assets/tools.
    const auto assets = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                            .getParentDirectory().getParentDirectory().getChildFile ("Resources/Assets/tools");
#if JUCE_MAC
    return assets.getChildFile ("mac/blhost");
#elif JUCE_WINDOWS
    return assets.getChildFile ("win/blhost.exe");
#else
    return assets.getChildFile ("linux/blhost");
#endif
}

#if JUCE_WINDOWS
constexpr const char* pathSeparator = ";";
constexpr const char* blhostName = "blhost.exe";
#else
constexpr const char* pathSeparator = ":";
constexpr const char* blhostName = "blhost";
#endif

/** The tool's file in each folder of the PATH that is absolute. */
juce::Array<juce::File> blhostOnPath()
{
    juce::Array<juce::File> files;
    // Relative and empty entries are passed over, since what they mean would depend on the current
    // folder.
    for (const auto& dir : juce::StringArray::fromTokens (juce::SystemStats::getEnvironmentVariable ("PATH", {}), pathSeparator, ""))
        if (juce::File::isAbsolutePath (dir))
            files.add (juce::File (dir).getChildFile (blhostName));
    return files;
}
} // namespace

namespace
{
juce::String& toolForThisRun()
{
    static juce::String path;
    return path;
}
} // namespace

// An empty path brings the normal search back.
void setToolForThisRun (const juce::String& path) { toolForThisRun() = path; }

// The tool set for this run wins and is returned without a check that it exists. Then come the
// copy beside the program and the PATH folders in their order. An empty string means none was
// found.
juce::String findBlhost()
{
    if (toolForThisRun().isNotEmpty())
        return toolForThisRun();
    if (const auto beside = blhostBesideProgram(); beside.existsAsFile())
        return beside.getFullPathName();
    for (const auto& file : blhostOnPath())
        if (file.existsAsFile())
            return file.getFullPathName();
    return {};
}

// Lists the places findBlhost searches, whether or not a file is there; the tool set for this run
// is left out.
juce::StringArray blhostPlaces()
{
    juce::StringArray places { blhostBesideProgram().getFullPathName() };
    for (const auto& file : blhostOnPath())
        places.addIfNotAlreadyThere (file.getFullPathName());
    return places;
}

// Builds the call without running anything. An unknown command comes back with known unset and no
// arguments, which blhostRun answers with -1. waitMs is the pause after the tool has ended,
// limitMs the longest it may run.
BlhostInvocation makeBlhostInvocation (const juce::String& tool, const juce::String& command,
                                       const juce::String& argument, const juce::String& secondArgument)
{
    BlhostInvocation inv;
    juce::StringArray part; // the command part as separate arguments
    const auto cmd = command.toLowerCase();

    if (cmd == "keep")
    {
        part = { "--", "get-property", "1" };
        inv.waitMs = commandWaitMs;
    }
    else if (cmd == "erase")
    {
        // Text that is not a number counts as 0. The cap affects the times alone: the tool gets
        // the argument as it was given.
        auto length = argument.getLargeIntValue();
        if (length < 0 || length > maxEraseLength)
            length = maxEraseLength;
        // One millisecond for 64 bytes: 4096 bytes give 64 ms, 524288 give 8192 and the cap gives
        // 16448.
        const auto waitMs = (int) (length / 64);
        // A wait from 5000 to 64000 ms serves as the tool's time-out, any other becomes 5000. So
        // 8192 stays, with a run limit of 38192 ms, while 64 becomes 5000, with a limit of 35000.
        const auto timeout = juce::isPositiveAndNotGreaterThan (waitMs - minEraseTimeoutMs, maxEraseTimeoutMs - minEraseTimeoutMs)
                                 ? waitMs
                                 : minEraseTimeoutMs;
        part = { "-t", juce::String (timeout), "--", "flash-erase-region", flashAddress, argument };
        inv.waitMs = waitMs;
        inv.limitMs = timeout + eraseLimitExtraMs;
    }
    else if (cmd == "write")
    {
        part = { "--", "write-memory", flashAddress, toolPath (argument) };
        inv.waitMs = writeWaitMs;
    }
    else if (cmd == "read")
    {
        // The tool wants the byte count before the file, the reverse of this function's
        // parameters.
        part = { "--", "read-memory", flashAddress, secondArgument, toolPath (argument) };
        inv.waitMs = commandWaitMs;
    }
    else if (cmd == "reset")
    {
        part = { "--", "reset" };
        inv.waitMs = commandWaitMs;
    }
    else
    {
        return inv;
    }

    inv.known = true;
    // Erase has set its own limit above; the other commands take the general one.
    if (inv.limitMs == 0)
        inv.limitMs = toolLimitMs;
    // Each path is one element of this list, so blanks in it need no quotes here, unlike in the
    // shell line below.
    inv.arguments.add (tool);
    inv.arguments.add ("-u");
    inv.arguments.addArray (part);

    // The same command as one shell line: paths in quotes, the reset part after a blank.
    juce::String line = quoted (tool) + " -u ";
    if (cmd == "reset")
        line << " -- reset";
    else if (cmd == "write")
        line << "-- write-memory " << flashAddress << " " << quoted (toolPath (argument));
    else if (cmd == "read")
        line << "-- read-memory " << flashAddress << " " << secondArgument << " " << quoted (toolPath (argument));
    else
        line << part.joinIntoString (" ");
    inv.commandLine = line;
    return inv;
}

// Without "status = " the tool never reported a result, which gives -1. With it, "status = 0 (0x0)
// Success." gives 1 and any text lacking "Success." gives 0.
int judgeBlhostOutput (const juce::String& output)
{
    if (! output.containsIgnoreCase ("status = "))
        return -1;
    return output.containsIgnoreCase ("Success.") ? 1 : 0;
}

// Callers choose how strict to be: a test for less than 1 also fails on a reported error, a test
// for less than 0 fails just when no status came, the tool ran too long or no call could be made.
int blhostRun (const juce::String& command, const juce::String& argument, const juce::String& secondArgument)
{
    if (g_blhost.isEmpty())
        return -1;

    const auto inv = makeBlhostInvocation (g_blhost, command, argument, secondArgument);
    if (! inv.known)
        return -1;

    const auto output = runProcess (inv.arguments, toolLimitOverride() > 0 ? toolLimitOverride() : inv.limitMs);
    // The pause comes after every run, timed out or not, and holds back the next command.
    sleep_ms (inv.waitMs);
    return output.timedOut ? -1 : judgeBlhostOutput (output.standardOutput);
}

void setToolLimitForTesting (int limitMs) { toolLimitOverride() = limitMs; }

juce::File cacheRoot()
{
    if (cacheRootOverride() != juce::File())
        return cacheRootOverride();
#if JUCE_MAC
    return juce::File ("/Library/Caches/");
#elif JUCE_WINDOWS
    return juce::File ("c:\\ProgramData\\");
#else
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".cache/VexaLabs");
#endif
}

void setCacheRootForTesting (const juce::File& folder) { cacheRootOverride() = folder; }

// Returns the copy's path, or an empty string after removing whatever a failed copy left. A folder
// that could not be created shows up as a failed copy.
juce::String saveFwToStdPath (const juce::String& source, const juce::String& suffix, const juce::String& subFolder)
{
    const auto target = workingFile (source, suffix, subFolder);
    target.getParentDirectory().createDirectory();
    if (juce::File (source).copyFileTo (target))
        return target.getFullPathName();
    target.deleteFile();
    return {};
}

// Puts a block of 1016 zeros after each full block of 1016 image bytes; a shorter rest at the end
// gets none. An image of 2500 bytes becomes 1016 + 1016 + 1016 + 1016 + 468 = 4532. One shorter
// than a block is followed by two zero blocks instead: 500 bytes become 2532.
juce::String saveFwIntoM1Fmt (const juce::String& source, const juce::String& suffix, const juce::String& subFolder)
{
    const auto target = workingFile (source, suffix, subFolder);
    const auto image = loadBinFile (source);
    const auto* bytes = static_cast<const char*> (image.getData());
    const auto size = image.getSize();

    juce::MemoryBlock stretched;
    const juce::MemoryBlock zeros ((size_t) stretchBlock, true);
    if (size < (size_t) stretchBlock)
    {
        stretched.append (bytes, size);
        stretched.append (zeros.getData(), zeros.getSize());
        stretched.append (zeros.getData(), zeros.getSize());
    }
    else
    {
        for (size_t offset = 0; offset < size; offset += (size_t) stretchBlock)
        {
            // The last block may be short; without the limit the append would read past the image.
            const auto n = juce::jmin ((size_t) stretchBlock, size - offset);
            stretched.append (bytes + offset, n);
            if (n == (size_t) stretchBlock)
                stretched.append (zeros.getData(), zeros.getSize());
        }
    }

    if (saveBinFile (target.getFullPathName(), stretched))
        return target.getFullPathName();
    target.deleteFile();
    return {};
}

// A missing file gives an empty block, which callers cannot tell from an empty file.
juce::MemoryBlock loadBinFile (const juce::String& path)
{
    juce::MemoryBlock bytes;
    juce::File (path).loadFileAsData (bytes);
    return bytes;
}

bool saveBinFile (const juce::String& path, const juce::MemoryBlock& bytes)
{
    const juce::File file (path);
    if (! file.getParentDirectory().createDirectory() || ! file.create())
        return false;

    juce::FileOutputStream out (file);
    // JUCE opens an existing file at its end. Without the rewind and the cut, the new bytes would
    // follow the old content.
    if (! out.openedOk() || ! out.setPosition (0) || out.truncate().failed())
        return false;
    out.write (bytes.getData(), bytes.getSize());
    out.flush();
    // The status is read after the flush, so an error while buffered bytes go to disk counts too.
    return out.getStatus().wasOk();
}

bool systemTakesStretchedForm()
{
    const auto type = juce::SystemStats::getOperatingSystemType();
    // JUCE numbers macOS versions as the MacOSX flag plus a count, 15 for 10.15 and 16 for 11. The
    // flag is tested first because other systems' values would also pass the comparison.
    return (type & juce::SystemStats::MacOSX) != 0 && type - juce::SystemStats::MacOSX >= 15;
}

// Runs the whole sequence and blocks until it ends. The stretched flag picks the form of the copy
// sent, and retriesLeft bounds the further attempts on macOS. The working copy is deleted on each
// way out once it has been made.
juce::Result writeFirmware (const juce::String& path, bool stretched, int retriesLeft, const FlashStepListener& onStep)
{
    const auto step = [&onStep] (const juce::String& text) {
        if (onStep)
            onStep (text);
    };

    const juce::File image (path);
    if (! image.existsAsFile())
        return juce::Result::fail (FlashText::noFile);

    // The size of the image as given, also when the copy sent is stretched; the erase and the
    // read-back both go by it.
    const auto size = image.getSize();
    const auto expectedDigest = digestOfFile (firmwareFilePath);
    // The .dat name without a suffix keeps the read-back apart from the copy sent, which is
    // fw_.bin or fw_M1.bin for fw.bin.
    const auto readBack = cacheRoot().getChildFile ("local/" + image.getFileNameWithoutExtension() + ".dat");

    const auto toSend = stretched ? saveFwIntoM1Fmt (path, "_M1", "local/") : saveFwToStdPath (path, "_", "local/");
    if (toSend.isEmpty())
        return juce::Result::fail (FlashText::cannotCreate);

    // A cancel before the erase leaves the unit as it was, and says so.
    if (bEsc)
    {
        juce::File (toSend).deleteFile();
        return juce::Result::fail (FlashText::cancelled);
    }

    step ("Erasing " + juce::String (size + 4096) + " bytes");
    // A reported error and a missing answer both end the attempt here, before anything is written.
    // The short erase that follows is a last try whose result is ignored.
    if (blhostRun ("erase", juce::String (size + 4096), {}) < 1)
    {
        blhostRun ("erase", "4096", {});
        juce::File (toSend).deleteFile();
        return juce::Result::fail (FlashText::eraseFailed);
    }

    step ("Writing " + juce::File (toSend).getFileName());
    // Just a missing answer stops here. A write that reports an error status goes on, and the
    // read-back decides.
    if (blhostRun ("write", toSend, {}) < 0)
    {
        juce::File (toSend).deleteFile();
        bToReset = false;
        return juce::Result::fail (FlashText::writeFailed);
    }

    // The answer is not used: a failure here does not end the update.
    blhostRun ("keep", keepArgument, {});
    juce::File (toSend).deleteFile();
    sleep_ms (commandWaitMs);

    step ("Reading back " + juce::String (size) + " bytes");
    auto result = juce::Result::ok();
    if (blhostRun ("read", readBack.getFullPathName(), juce::String (size)) < 1)
    {
        result = juce::Result::fail (FlashText::checkFailed);
    }
    else if (readBack.existsAsFile())
    {
        // A differing digest is the one failure that can lead to another attempt below; a failed
        // read or a missing file cannot.
        if (digestOfFile (readBack.getFullPathName()) != expectedDigest)
        {
            result = juce::Result::fail (FlashText::wroteWrongData);
            sleep_ms (wrongDataWaitMs);
        }
        readBack.deleteFile();
    }
    else
    {
        result = juce::Result::fail (FlashText::checkLeftNoFile);
    }

    // The data has passed the check by now, so a failed reset is reported without erasing
    // anything.
    if (result.wasOk())
    {
        step ("Resetting the unit");
        if (blhostRun ("reset", keepArgument, {}) < 1)
            result = juce::Result::fail (FlashText::resetFailed);
        bToReset = false;
        return result;
    }

#if JUCE_MAC
    // The kind of failure is known by its message text, so this text must differ from the other
    // failures'. With one retry left, the other form is tried once and that call, having none
    // left, ends the matter. It does its own cleaning up, hence the direct return.
    if (retriesLeft > 0 && result.getErrorMessage() == FlashText::wroteWrongData)
    {
        step ("The read-back differs: trying the other image form");
        result = writeFirmware (path, ! stretched, retriesLeft - 1, onStep);
        sleep_ms (commandWaitMs);
        return result;
    }
#else
    juce::ignoreUnused (retriesLeft);
#endif

    // After a failed check the first 4096 bytes are erased, so the start of a bad image does not
    // stay if that works; a set bEsc skips this.
    if (! bEsc)
        blhostRun ("erase", "4096", {});
    bToReset = false;
    return result;
}
} // namespace vexa
