// Subcommands that write firmware to a unit.

#include "CliCommon.h"
#include "FirmwareMidiCommands.h"

#include "firmware/Bootloader.h"
#include "firmware/product/UpgraderSwitches.h"

namespace cli
{
namespace
{
int runFlash (const Args& allArgs)
{
    // Over MIDI (a simulated unit for now), or through the bootloader tool.
    Args args;
    for (const auto& arg : allArgs)
        if (arg != "--midi")
            args.push_back (arg);
    if (args.size() != allArgs.size())
        return runFlashMidi (args);

    const juce::String usage ("usage: t4a-rivo-cli flash FILE.bin [--tool PATH]");
    Options options;
    juce::String error;
    if (! options.parse (args, { "--tool" }, error) || options.positional.size() != 1)
        return fail (error.isNotEmpty() ? error + "\n" + usage : usage, exitUsage);

    const auto image = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (options.positional.front()));
    if (! image.existsAsFile())
        return fail ("no such firmware file: " + image.getFullPathName(), exitUsage);

    const auto* toolOption = options.get ("--tool");
    const auto tool = toolOption != nullptr ? juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (*toolOption)).getFullPathName()
                                            : vexa::findBlhost();
    if (tool.isEmpty() || ! juce::File (tool).existsAsFile())
        return fail ("no bootloader tool found" + (toolOption != nullptr ? ": " + tool : juce::String (" (give it with --tool PATH)")), exitUsage);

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
    commands.push_back ({ "flash", "flash FILE.bin [--tool PATH] | flash FILE.bin --midi --simulate [--unit N]",
                          "write a firmware image to a unit that sits in its bootloader, through the bootloader tool, "
                          "and verify it (exit 0 only when the written image reads back equal); with --midi --simulate, "
                          "write it over MIDI to a simulated unit N (1 = T4-A) and check what it received",
                          runFlash });
}
} // namespace cli
