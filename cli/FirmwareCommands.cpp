// Subcommands that write firmware to a unit.

#include "CliCommon.h"
#include "FirmwareMidiCommands.h"

#include "firmware/Bootloader.h"
#include "firmware/product/UpgraderSwitches.h"
#include "link/platform/MidiPorts.h"
#include "link/sim/SimulatedBootloaderTool.h"
#include "link/sim/SimulatedFamily.h"
#include "link/sim/VirtualMidiBus.h"

namespace cli
{
namespace
{
// Writes a firmware image to a unit, either over MIDI or through the bootloader tool. runFlash
// picks the route: with --midi it hands the remaining arguments to runFlashMidi, otherwise it
// settles the image and the tool. Both the real and the simulated tool route end in
// writeThroughTool, which sets the vexa globals, runs the write and turns its result into an exit
// code. The simulated route then also compares the simulated flash with the file.
int writeThroughTool (const juce::File& image, const juce::String& tool);

/** A simulated T4-A that sits in its bootloader, written through its simulated tool; the
    flash must then hold the file and the unit be back on its ports. */
int runFlashSimulated (const juce::File& image)
{
    // Has to come before the simulated units are created: the choice of virtual ports is refused
    // once the process uses the system's.
    if (! vexa::selectVirtualPorts())
        return fail ("the simulated unit needs the virtual MIDI ports, but this process already uses the system's", exitFailed);
    // Read up front so that an unreadable file fails before any unit exists, and kept as the
    // reference for the comparison after the write.
    juce::MemoryBlock bytes;
    if (! image.loadFileAsData (bytes))
        return fail ("cannot read the firmware file: " + image.getFullPathName(), exitUsage);

    NsT4a::SimulatedFamily units;
    units.master->setEntersBootloader (true);
    units.master->enterBootloader();
    // Made from *units.master, so units is declared first and is destroyed after the tool.
    NsT4a::SimulatedBootloaderTool tool (*units.master, [] (const juce::StringArray& arguments)
    {
        std::cout << "    tool " << arguments.joinIntoString (" ") << std::endl;
    });
    std::cout << "Simulated T4-A in its bootloader, with a simulated bootloader tool\n";

    const int code = writeThroughTool (image, tool.getPath());
    // Reads back as many bytes as the file has; flash beyond the end of the file is not compared.
    const auto flashed = tool.flashContents (bytes.getSize());
    if (code != exitOk)
        return code;
    // writeThroughTool also returns exitOk when only the reset failed. The bootloader test catches
    // that case here, so a simulated unit that did not restart makes the command fail.
    if (juce::MemoryBlock (flashed.data(), flashed.size()) != bytes || units.master->isInBootloader())
    {
        std::cout << "Failed: the unit's flash does not hold the file, or the unit did not start again.\n";
        return exitFailed;
    }
    std::cout << "Checked: the unit's flash holds the file unchanged and the unit started again.\n";
    return exitOk;
}

int runFlash (const Args& allArgs)
{
    // Over MIDI (a simulated unit for now), or through the bootloader tool (a simulated one
    // with --simulate).
    Args args;
    for (const auto& arg : allArgs)
        if (arg != "--midi")
            args.push_back (arg);
    // A shorter list means that --midi was among the arguments, wherever it stood. runFlashMidi
    // expects them without it.
    if (args.size() != allArgs.size())
        return runFlashMidi (args);

    const juce::String usage ("usage: t4a-rivo-cli flash FILE.bin [--tool PATH | --simulate]");
    // Taken out before the parse below, which is told only about --tool.
    const bool simulate = takeFlag (args, "--simulate");
    Options options;
    juce::String error;
    if (! options.parse (args, { "--tool" }, error) || options.positional.size() != 1)
        return fail (error.isNotEmpty() ? error + "\n" + usage : usage, exitUsage);
    if (simulate && options.get ("--tool") != nullptr)
        return fail ("--simulate brings its own tool: leave out --tool\n" + usage, exitUsage);

    const auto image = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (options.positional.front()));
    if (! image.existsAsFile())
        return fail ("no such firmware file: " + image.getFullPathName(), exitUsage);
    if (simulate)
        return runFlashSimulated (image);

    const auto* toolOption = options.get ("--tool");
    // getChildFile returns an absolute path unchanged and resolves a relative one against the
    // working directory. Without --tool, the path comes from findBlhost and may be empty.
    const auto tool = toolOption != nullptr ? juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (*toolOption)).getFullPathName()
                                            : vexa::findBlhost();
    // The message names the path only when the user gave one; otherwise it points to --tool.
    if (tool.isEmpty() || ! juce::File (tool).existsAsFile())
        return fail ("no bootloader tool found" + (toolOption != nullptr ? ": " + tool : juce::String (" (give it with --tool PATH)")), exitUsage);
    return writeThroughTool (image, tool);
}

int writeThroughTool (const juce::File& image, const juce::String& tool)
{
    // These globals are process-wide and keep their values after the call, so they are set anew
    // before each write.
    vexa::g_blhost = tool;
    vexa::firmwareFilePath = image.getFullPathName();
    vexa::bToReset = true;

    std::cout << "Writing " << image.getFullPathName() << " (" << image.getSize() << " bytes) with " << tool << "\n";
    const auto result = vexa::writeFirmware (image.getFullPathName(), vexa::systemTakesStretchedForm(), 1,
                                             [] (const juce::String& step) { std::cout << "  " << step << "\n"; });

    if (result.wasOk())
    {
        std::cout << "Done: the firmware was written, verified and the unit restarted.\n";
        return exitOk;
    }
    // A failed reset is recognised by its message text alone, so writeFirmware must return exactly
    // this constant. It counts as success, as the image is already written and verified by then
    // and only the restart is left to the user.
    if (result.getErrorMessage() == vexa::FlashText::resetFailed)
    {
        std::cout << result.getErrorMessage() << " The firmware was written and verified; switch the unit off and on again.\n";
        return exitOk;
    }
    std::cout << "Failed: " << result.getErrorMessage() << "\n";
    return exitFailed;
}
} // namespace

void addFirmwareCommands (std::vector<Subcommand>& commands)
{
    // One command covers both routes, so this usage text repeats those in runFlash and
    // runFlashMidi and has to follow them when options change.
    commands.push_back ({ "flash", "flash FILE.bin [--tool PATH | --simulate] | flash FILE.bin --midi --simulate [--unit N]",
                          "write a firmware image to a unit that sits in its bootloader, through the bootloader tool, "
                          "and verify it (exit 0 only when the written image reads back equal); with --simulate, to a "
                          "simulated T4-A through its simulated bootloader tool; with --midi --simulate, "
                          "write it over MIDI to a simulated unit N (1 = T4-A) and check what it received",
                          runFlash });
}
} // namespace cli
