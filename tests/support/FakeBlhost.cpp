/*
 * Writes an executable Python script into a folder and afterwards deals with it only through small
 * files beside it. The fault list and the absent marker carry a test's orders to the script, while
 * the call log and the flash image carry results back. The script reads these files afresh on each
 * run, so a change of orders counts from the next call on.
 */
#include "FakeBlhost.h"

#include "TestProcess.h"

namespace t4atest
{
namespace
{
// Its first line, the interpreter, is put in front when it is written.
const char* const script = R"PY(# Fake bootloader tool for tests: flash image in flash.bin beside this script.
import os, sys
here = os.path.dirname(os.path.abspath(__file__))
flash_path = os.path.join(here, "flash.bin")
faults_path = os.path.join(here, "faults.txt")
args = sys.argv[1:]
# Whether a device is there is read before the call is logged: a simulated unit that
# leaves its bootloader on seeing a reset logged must not make that reset fail.
faults = open(faults_path).read().split() if os.path.exists(faults_path) else []
absent = os.path.exists(os.path.join(here, "absent"))
with open(os.path.join(here, "calls.log"), "a") as log:
    log.write("\x1f".join(args) + "\n")
if "no-device" in faults or absent or "--" not in args or "-u" not in args:
    print("Error: Connection to device failed")
    sys.exit(1)

FLASH_SIZE = 2 * 1024 * 1024
BASE = 0x60010000
flash = bytearray(open(flash_path, "rb").read()) if os.path.exists(flash_path) else bytearray(b"\xff" * FLASH_SIZE)

def ok():
    print("Response status = 0 (0x0) Success.")

def refused():
    print("Response status = 10200 (0x27d8) Memory range invalid.")

cmd = args[args.index("--") + 1:]
name = cmd[0] if cmd else ""
if "hangs-" + name in faults:
    ok()
    sys.stdout.flush()
    import time
    time.sleep(600)
if name == "get-property":
    ok()
elif name == "flash-erase-region":
    address, length = int(cmd[1], 16), int(cmd[2])
    if "erase-fails" in faults:
        refused()
    else:
        start = address - BASE
        flash[start:start + length] = b"\xff" * length
        ok()
elif name == "write-memory":
    address, path = int(cmd[1], 16), cmd[2]
    if "write-silent" in faults:
        sys.exit(1)
    data = open(path, "rb").read()
    start = address - BASE
    flash[start:start + len(data)] = data
    print("Wrote %d of %d bytes." % (len(data), len(data)))
    ok()
elif name == "read-memory":
    address, count, path = int(cmd[1], 16), int(cmd[2]), cmd[3]
    if "read-fails" in faults:
        refused()
    else:
        data = bytearray(flash[address - BASE:address - BASE + count])
        if "read-corrupt" in faults and data:
            data[len(data) // 2] ^= 0x5a
        if "read-nofile" not in faults:
            open(path, "wb").write(data)
        ok()
elif name == "reset":
    if "reset-fails" in faults:
        refused()
    else:
        ok()
else:
    print("unknown command")
    sys.exit(2)
open(flash_path, "wb").write(flash)
)PY";
} // namespace

FakeBlhost::FakeBlhost (const juce::File& folder) : tool (folder.getChildFile ("fake-blhost"))
{
    folder.createDirectory();
    // Line ends are forced to a bare newline: with a carriage return after it, the interpreter's
    // path on the first line would not be found.
    tool.replaceWithText ("#!" + python() + "\n" + script, false, false, "\n");
    tool.setExecutePermission (true);
}

// Replaces the whole list, so faults set earlier are dropped and an empty array clears them. The
// script splits the text at white space, hence the blank as separator.
void FakeBlhost::setFaults (const juce::StringArray& faults) const
{
    tool.getSiblingFile ("faults.txt").replaceWithText (faults.joinIntoString (" "));
}

void FakeBlhost::setDevicePresent (bool present) const
{
    const auto marker = tool.getSiblingFile ("absent");
    if (present)
        marker.deleteFile();
    else
        marker.create();
}

// The script saves its image as its last step, so a run that exits early leaves the file as it
// was. Before the first completed command there is no file and the block comes back empty; asking
// for more bytes than the image holds gives the whole image.
juce::MemoryBlock FakeBlhost::flashContents (size_t bytes) const
{
    juce::MemoryBlock all;
    tool.getSiblingFile ("flash.bin").loadFileAsData (all);
    return juce::MemoryBlock (all.getData(), juce::jmin (bytes, all.getSize()));
}

// Arguments within one entry stay separated by the character 0x1f, so a path with blanks remains
// one argument.
juce::StringArray FakeBlhost::calls() const
{
    auto lines = juce::StringArray::fromLines (tool.getSiblingFile ("calls.log").loadFileAsString());
    lines.removeEmptyStrings();
    return lines;
}
} // namespace t4atest
