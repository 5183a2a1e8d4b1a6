// Sending a mapping file to units: the editor's transfer of one unit over a named
// port, or its automatic transfer to a simulated T4-A and T4-B1 with a transcript
// of every message.

#include "CliCommon.h"
#include "EncodeCommands.h"
#include "Simulation.h"

#include "link/Host.h"
#include "link/MyTimer.h"
#include "link/HostState.h"
#include "link/sim/MidiTranscript.h"
#include "link/Settings.h"
#include "link/protocol/SysExEncoder.h"
#include "firmware/product/Product.h"
#include "model/Indexes.h"
#include "model/UnitModels.h"

#include <juce_events/juce_events.h>

namespace cli
{
namespace
{
/** The editor's host with a mapping file as its document. The tool must not replace
    the editor's stored document, so the host keeps its settings in a folder of this
    run, removed afterwards. */
class HostWithFile
{
public:
    HostWithFile()
    {
        settingsFolder.getFile().createDirectory();
        NsT4a::Settings::setFolderForTesting (settingsFolder.getFile());
        theHost = std::make_unique<NsT4a::Host>();
        host = theHost.get();
    }

    ~HostWithFile()
    {
        host = nullptr;
        theHost = nullptr;
        settingsFolder.getFile().deleteRecursively();
    }

    /** Loads the file as the editor's LOAD FILE does and takes the slot settings from its master unit. */
    juce::Result load (const std::string& path)
    {
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (path));
        if (const auto result = theHost->openFile (file); result.failed())
            return juce::Result::fail (result.getErrorMessage() + ": " + file.getFullPathName());
        takeSlotSettingsFromMaster (theHost->getCurrentMap());
        return juce::Result::ok();
    }

    NsT4a::Host& get() { return *theHost; }

private:
    juce::TemporaryFile settingsFolder;
    std::unique_ptr<NsT4a::Host> theHost;
};

void markEverySlotChanged()
{
    for (int s = 0; s < MyConf::numSlots; ++s)
    {
        bChged[s] = true;
        bToSend[s] = false;
    }
}

int sendToPort (HostWithFile& session, const juce::String& portName, int unit)
{
    const int pid = MyConf::pids[(size_t) NsT4a::base0 (unit)];
    NsT4a::updateArrayOfDataAndTexts (session.get().getCurrentMap(), unit);
    session.get().setCurrentOutputDevice (portName);

    const auto what = "Transfer of unit " + juce::String (unit) + " (" + vexa::Product::getName (pid) + ") to " + portName.quoted();
    const auto result = session.get().sendCurrMappings (pid);
    if (result.failed())
    {
        std::cout << what << " failed: " << result.getErrorMessage() << "\n";
        return exitFailed;
    }
    std::cout << what << ": done\n";
    return exitOk;
}

int sendToSimulatedUnits (SimulatedFamily& units)
{
    NsT4a::MidiTranscript transcript;
    for (int pass = 1; pass <= 2; ++pass)
    {
        markEverySlotChanged();
        transcript.restart();
        NsT4a::updateAndSend();

        std::cout << "pass " << pass << "\n";
        for (const auto& line : transcript.getLines())
            std::cout << line << "\n";
    }

    std::cout << NsT4a::MidiTranscript::unitLine (*units.master) << "\n"
              << NsT4a::MidiTranscript::unitLine (*units.extender) << "\n";
    return exitOk;
}

int runSend (const Args& args)
{
    const juce::String usage ("usage: t4a-rivo-cli send FILE --port NAME [--unit N]\n"
                              "       t4a-rivo-cli send FILE --simulate");
    Args rest = args;
    const bool simulate = takeFlag (rest, "--simulate");

    Options options;
    juce::String error;
    if (! options.parse (rest, { "--port", "--unit" }, error) || options.positional.size() != 1)
        return fail ((error.isNotEmpty() ? error + "\n" : juce::String()) + usage, exitUsage);

    const auto* portOption = options.get ("--port");
    const auto* unitOption = options.get ("--unit");
    if (simulate == (portOption != nullptr))
        return fail ("give either --port NAME or --simulate\n" + usage, exitUsage);
    if (simulate && unitOption != nullptr)
        return fail ("--unit goes with --port: --simulate sends to every simulated unit\n" + usage, exitUsage);

    // The unit: as given, else the one the port name belongs to, else the T4-A.
    const auto portName = portOption != nullptr ? juce::String::fromUTF8 (portOption->c_str()) : juce::String();
    int unit = NsT4a::defaBase;
    if (unitOption != nullptr)
    {
        if (! parseIntIn (*unitOption, NsT4a::defaBase, MyConf::numModels, unit))
            return fail ("--unit takes a unit number 1..8 (1 = T4-A, 2..8 = T4-B .. T4-B7)\n" + usage, exitUsage);
    }
    else if (const auto index = NsT4a::modelIndexForPid (vexa::Product::pidFromDeviceName (portName)); index >= 0)
    {
        unit = NsT4a::base1 (index);
    }

    // The simulated units need the virtual ports before anything lists a port.
    if (simulate && ! SimulatedFamily::useVirtualPorts())
        return exitFailed;
    std::unique_ptr<SimulatedFamily> units;
    if (simulate)
        units = std::make_unique<SimulatedFamily>();

    // The transfer's waits run the message loop, as they do in the editor.
    const juce::ScopedJuceInitialiser_GUI messageLoop;
    HostWithFile session;
    if (const auto loaded = session.load (options.positional.front()); loaded.failed())
        return fail (loaded.getErrorMessage(), exitUsage);

    return simulate ? sendToSimulatedUnits (*units) : sendToPort (session, portName, unit);
}
} // namespace

void addSendCommands (std::vector<Subcommand>& commands)
{
    commands.push_back ({ "send", "send FILE --port NAME [--unit N] | send FILE --simulate",
                          "send a mapping file as the editor does. With --port: the transfer of one unit (N, else the "
                          "unit the port belongs to, else the T4-A) over that MIDI port; prints the result (exit 1 when "
                          "it failed). With --simulate: the automatic transfer to a simulated T4-A and T4-B1, twice, "
                          "printing every message of each pass (ms, > sent / < received, port, bytes) and what each "
                          "unit then keeps",
                          runSend });
}
} // namespace cli
