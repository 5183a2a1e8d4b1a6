// Writing firmware over MIDI, against a simulated unit.

#include "FirmwareMidiCommands.h"

#include "firmware/DeviceHelpers.h"
#include "firmware/FirmwareMidiProtocol.h"
#include "firmware/FwugMidiInputHandler.h"
#include "firmware/product/Product.h"
#include "firmware/platform/SleepMs.h"
#include "link/platform/MidiPorts.h"
#include "link/protocol/PortNumbers.h"
#include "link/sim/SimulatedUnit.h"
#include "model/UnitModels.h"
#include "link/sim/VirtualMidiBus.h"

namespace cli
{
namespace
{
// How long the unit may take to show its upgrade-mode port: 8 checks, 500 ms apart.
constexpr int upgradePortChecks = 8;
constexpr int upgradePortCheckMs = 500;

/** Prints each heading, and the write's progress in steps of 10 %. */
class ConsoleProgress : public vexa::UpgradeProgressListener
{
public:
    explicit ConsoleProgress (std::ostream& stream) : out (stream) {}

    void setPartialProgress2 (int, juce::int64 done, juce::int64 total) override
    {
        // A total of 0 reads as 0 % instead of dividing by zero. The product is formed in 64 bits,
        // so large byte counts do not overflow before the division.
        const auto percent = total > 0 ? (int) (done * 100 / total) : 0;
        // Prints only when the tenth changes: 25 % prints, 29 % is still tenth 2 and stays silent,
        // 30 % prints again. Progress that falls back to 0 % also counts as a change.
        if (percent / 10 == lastTenth)
            return;
        lastTenth = percent / 10;
        // std::endl flushes, so the line appears while the transfer is still running.
        out << "  " << percent << " % (" << done << " of " << total << ")" << std::endl;
    }

    void setHeading (const juce::String& text) override { out << text << std::endl; }

private:
    std::ostream& out;
    // Starts at -1, which no percentage from 0 up can give, so the first report prints even at 0
    // %.
    int lastTenth = -1;
};

bool waitForUpgradePort()
{
    for (int check = 0; check < upgradePortChecks; ++check)
    {
        if (vexa::numberForDevice (vexa::fwugPortText, true) > 0)
            return true;
        vexa::sleep_ms (upgradePortCheckMs);
    }
    // One more look after the last sleep, so a port that appears during it still counts. That
    // makes nine looks over 8 x 500 = 4000 ms of sleeping.
    return vexa::numberForDevice (vexa::fwugPortText, true) > 0;
}

/** The first position where the received image differs from the padded file, or -1. */
juce::int64 firstDifference (const std::vector<std::uint8_t>& received, const std::vector<std::uint8_t>& expected)
{
    // Compares the common length first; if that is equal, the shorter image ends where the
    // difference begins. With 3 received bytes that match the first 3 of 4 expected ones, the
    // result is 3.
    const auto n = std::min (received.size(), expected.size());
    for (size_t i = 0; i < n; ++i)
        if (received[i] != expected[i])
            return (juce::int64) i;
    return received.size() == expected.size() ? -1 : (juce::int64) n;
}

} // namespace

int runFlashMidi (const Args& args)
{
    const juce::String usage ("usage: t4a-rivo-cli flash FILE.bin --midi --simulate [--unit N]");
    std::vector<std::string> positional;
    bool simulate = false;
    int unitNumber = 1;

    for (size_t i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        if (arg == "--simulate")
            simulate = true;
        else if (arg == "--unit")
        {
            // Tests that a value follows before reading it, so --unit as the last argument gives
            // the message instead of an access past the end.
            if (i + 1 >= args.size() || ! parseIntIn (args[i + 1], 1, MyConf::numModels, unitNumber))
                return fail ("--unit needs a unit number from 1 (T4-A) to " + juce::String (MyConf::numModels) + "\n" + usage,
                             exitUsage);
            // Skips the number just read, which would otherwise be taken for a second file name.
            ++i;
        }
        else if (arg.rfind ("-", 0) == 0 && arg != "-")
            return fail ("unknown option " + juce::String (arg) + "\n" + usage, exitUsage);
        else
            positional.push_back (arg);
    }

    if (positional.size() != 1)
        return fail (usage, exitUsage);
    if (! simulate)
        return fail ("the MIDI firmware transfer writes only to a simulated unit from here: add --simulate\n" + usage, exitUsage);

    const auto image = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (positional.front()));
    if (! image.existsAsFile())
        return fail ("no such firmware file: " + image.getFullPathName(), exitUsage);

    // Unit numbers count from 1 and pids from 0, so unit 1 takes pids[0]. The range check on
    // --unit keeps the index valid.
    return runMidiFlashSimulated (image, MyConf::pids[(size_t) unitNumber - 1], std::cout);
}

int runMidiFlashSimulated (const juce::File& image, int pid, std::ostream& out)
{
    // Before any port is listed or opened.
    if (! vexa::selectVirtualPorts())
        return fail ("the simulated unit needs the virtual MIDI ports, but this process already uses the system's", exitFailed);

    // Used only for the size and the final comparison; the transfer reads the image itself through
    // openProgram.
    juce::MemoryBlock fileBytes;
    if (! image.loadFileAsData (fileBytes))
        return fail ("cannot read the firmware file: " + image.getFullPathName(), exitUsage);

    // Stays alive to the end of the function, because the image it received and its mode are asked
    // for after the transfer.
    NsT4a::SimulatedUnit unit (pid);
    out << "Simulated unit " << vexa::Product::getName (pid) << " with ports " << unit.getPortName (1) << " .. "
        << unit.getPortName (unit.getNumPorts()) << "\n";

    // The upgrade request goes to the unit's port with the highest number, as the wizard chooses it.
    const auto target = vexa::getFirstTarWithMaxPortNum (vexa::DeviceHelpers::getDeviceNames (true, true, true), pid, false);
    {
        // The block ends the life of output before the wait for the upgrade port begins. If the
        // name is not in the list, indexOf gives -1, and a null result is reported below.
        const auto output = vexa::MidiPorts::openOutput (vexa::MidiPorts::getOutputNames().indexOf (target));
        if (output == nullptr)
            return fail ("cannot open the unit's port " + target, exitFailed);
        out << "Asking " << target << " into firmware upgrade mode" << std::endl;
        vexa::sendFirmwareUpgradeRequest (*output, pid);
    }

    if (! waitForUpgradePort())
    {
        out << "Failed: the unit did not show its firmware upgrade port.\n";
        return exitFailed;
    }

    const auto upgradePort = vexa::DeviceHelpers::convFwugMan (vexa::fwugManagerName);
    out << "The unit is in firmware upgrade mode on \"" << upgradePort << "\"\n";
    out << "Writing " << image.getFullPathName() << " (" << fileBytes.getSize() << " bytes)" << std::endl;

    // Passed to the handler by reference, so it is declared before the handler and outlives it.
    ConsoleProgress progress (out);
    vexa::FwugMidiInputHandler handler (progress, pid);
    // The order matters: the image is set, then the port is opened, and sendProgram runs only once
    // isOpen confirms it. start gives no result here, so isOpen is the only sign of a port that
    // did not open.
    handler.openProgram (image);
    handler.start (upgradePort);
    if (! handler.isOpen())
    {
        out << "Failed: cannot open the upgrade port \"" << upgradePort << "\".\n";
        return exitFailed;
    }

    const auto result = handler.sendProgram();
    // Runs before the result is examined, so the handler is stopped on the failure paths as well.
    handler.stop();

    // A refused reset is told from other errors by its text. It does not end the run: the data has
    // been sent by then, so the comparison below still decides.
    const auto resetRefused = result.getErrorMessage() == vexa::FwugText::resetFailed;
    if (result.failed() && ! resetRefused)
    {
        out << "Failed: " << result.getErrorMessage() << "\n";
        return exitFailed;
    }
    if (resetRefused)
        out << result.getErrorMessage() << " The firmware was written; switch the unit off and on again.\n";

    const auto* bytes = static_cast<const std::uint8_t*> (fileBytes.getData());
    // The unit receives whole blocks, so the comparison is with the padded image. Against the bare
    // file, one that does not fill its last block would seem to differ at its end.
    const auto expected = vexa::paddedImage (bytes, fileBytes.getSize());
    const auto received = unit.getReceivedImage();
    if (const auto at = firstDifference (received, expected); at >= 0)
    {
        out << "Failed: the unit received " << received.size() << " bytes that differ from the file from byte " << at << " on.\n";
        return exitFailed;
    }

    // Reached only when both images are equal, so received.size() is the padded length and is
    // larger than the file exactly when filling was added.
    out << "Done: the unit received the file unchanged (" << fileBytes.getSize() << " bytes in "
        << received.size() / vexa::FwugPacket::blockSize << " blocks";
    if (received.size() > fileBytes.getSize())
        out << ", the last one filled up with 0x" << juce::String::toHexString (vexa::FwugPacket::fillByte).toUpperCase();
    // The restart is claimed only if the unit has left upgrade mode; the exit code is exitOk
    // either way.
    out << ")" << (unit.isInUpgradeMode() ? "" : " and restarted") << ".\n";
    return exitOk;
}

} // namespace cli
