// Subcommands on MIDI ports: list them with the unit each belongs to, read given
// names the same way, and send one raw message as the SysEx console does.

#include "CliCommon.h"
#include "Simulation.h"

#include "link/platform/MidiPorts.h"
#include "link/sim/MidiTranscript.h"
#include "link/protocol/PortNumbers.h"
#include "link/SysExConsole.h"
#include "model/EditedUnit.h"
#include "firmware/product/Product.h"
#include "firmware/platform/SleepMs.h"

namespace cli
{
namespace
{
/** "T4-A 4": T4-A, product id 2055 (0x807), port 4 -- or "unknown" in place of the unit. */
juce::String portLine (const juce::String& name)
{
    // The unit and the port number are read from the name separately, so a name of an unknown unit
    // still gets its port number printed.
    const auto product = vexa::Product::pidFromDeviceName (name);
    const auto port = "port " + juce::String (vexa::getPortNumOfDevc (name));
    if (product.isUnknown())
        return name.quoted() + ": unknown, " + port;

    // The product is turned into its PID first and then into a plain int, because the same number
    // is printed twice: 2055 comes out as "2055 (0x807)".
    const auto pid = (int) static_cast<vexa::Product::PID> (product);
    return name.quoted() + ": " + product.getName() + ", product id " + juce::String (pid) + " (0x"
           + juce::String::toHexString (pid).toUpperCase() + "), " + port;
}

void printPortList (const char* heading, const juce::StringArray& names)
{
    // An empty list still prints its heading, as "outputs (0): none", so that no ports can be told
    // from no output.
    std::cout << heading << " (" << names.size() << ")" << (names.isEmpty() ? ": none" : ":") << "\n";
    for (const auto& name : names)
        std::cout << "  " << portLine (name) << "\n";
}

int runPorts (const Args& args)
{
    const juce::String usage ("usage: t4a-rivo-cli ports [--simulate]");
    // Anything other than no argument or a lone --simulate is refused, so a mistyped flag does not
    // quietly list the system's ports.
    if (args.size() > 1 || (args.size() == 1 && args[0] != "--simulate"))
        return fail (usage, exitUsage);

    // Declared outside the block below so that the simulated units live until both lists are
    // printed.
    std::unique_ptr<SimulatedFamily> simulated;
    if (! args.empty())
    {
        // The switch has to come before the units are made and the names are listed. It prints its
        // own message on failure, so only the exit code is returned here.
        if (! SimulatedFamily::useVirtualPorts())
            return exitFailed;
        simulated = std::make_unique<SimulatedFamily>();
    }

    printPortList ("outputs", vexa::MidiPorts::getOutputNames());
    printPortList ("inputs", vexa::MidiPorts::getInputNames());
    return exitOk;
}

int runPortInfo (const Args& args)
{
    if (args.empty())
        return fail ("usage: t4a-rivo-cli port-info NAME...", exitUsage);
    // Each name is only read as text and never looked up among the ports, so a name that is not
    // connected works too.
    for (const auto& name : args)
        std::cout << portLine (juce::String::fromUTF8 (name.c_str())) << "\n";
    return exitOk;
}

int runSysex (const Args& args)
{
    const juce::String usage ("usage: t4a-rivo-cli sysex HEX [--port NAME | --simulate]");
    Args rest = args;
    // Handled before the parser below, which is told of --port only. It works on a copy because
    // args is const.
    const bool simulate = takeFlag (rest, "--simulate");

    Options options;
    juce::String error;
    // Exactly one positional text is accepted, so hex with blanks must reach the tool as one
    // quoted argument: "F0 F7" in quotes is one, without quotes it is two and gives the usage
    // text.
    if (! options.parse (rest, { "--port" }, error) || options.positional.size() != 1)
        return fail ((error.isNotEmpty() ? error + "\n" : juce::String()) + usage, exitUsage);
    const auto* portOption = options.get ("--port");
    if (simulate && portOption != nullptr)
        return fail ("--port and --simulate exclude each other\n" + usage, exitUsage);

    // The text is read before any port is touched: a refused text sends nothing.
    const auto text = juce::String::fromUTF8 (options.positional.front().c_str());
    // These bytes serve the empty check and the report at the end. What is sent is the text
    // itself, which sendText takes below.
    juce::MemoryBlock bytes;
    if (const auto parsed = NsT4a::SysExConsole::parseHexText (text, bytes); parsed.failed())
        return fail (parsed.getErrorMessage(), exitUsage);
    // Parsing can succeed and still give no bytes, so this is checked apart from a parse error.
    if (bytes.isEmpty())
        return fail ("nothing to send: the text holds no bytes\n" + usage, exitUsage);

    // Both stay null without --simulate, and the transcript's pointer later decides whether
    // messages are printed. Locals go in reverse order, so the transcript is destroyed before the
    // units.
    std::unique_ptr<SimulatedFamily> simulated;
    std::unique_ptr<NsT4a::MidiTranscript> transcript;
    if (simulate)
    {
        // Must run before choosePort and getOutputNames, which come further down and look at the
        // ports.
        if (! SimulatedFamily::useVirtualPorts())
            return exitFailed;
        simulated = std::make_unique<SimulatedFamily>();
        // Made before the port is opened, so that it exists for the whole exchange.
        transcript = std::make_unique<NsT4a::MidiTranscript>();
    }

    // Without a name, the console's own choice: the edited unit's port with the highest number.
    const auto name = portOption != nullptr ? juce::String::fromUTF8 (portOption->c_str())
                                            : NsT4a::SysExConsole::choosePort (g_pid);
    if (name.isEmpty())
        return fail ("no MIDI output port of the " + vexa::Product::getName (g_pid) + " (name one with --port NAME)", exitFailed);
    // The name must equal a listed output, upper and lower case included. Checking before opening
    // gives a wrong name its own message instead of the general one for a port that does not open.
    if (! vexa::MidiPorts::getOutputNames().contains (name))
        return fail ("no MIDI output port named " + name.quoted(), exitFailed);

    auto port = NsT4a::SysExConsole::openPort (name);
    if (port == nullptr)
        return fail (NsT4a::SysExConsole::StrOutputFailed, exitFailed);
    // A refusal here returns exitUsage, like the refusals of the text above, while trouble with
    // the port returns exitFailed.
    if (const auto sent = NsT4a::SysExConsole::sendText (*port, text); sent.failed())
        return fail (sent.getErrorMessage(), exitUsage);
    // The port is let go before the report and the wait below, as nothing more is sent.
    port = nullptr;

    std::cout << "sent " << bytes.getSize() << " bytes to " << name.quoted() << ": "
              << NsT4a::hexText (static_cast<const std::uint8_t*> (bytes.getData()), (int) bytes.getSize()) << "\n";

    // Only a simulated run prints messages. The wait is a fixed 100 ms, so an answer that takes
    // longer is not in the printed lines.
    if (transcript != nullptr)
    {
        // Whatever the unit answers comes from its own thread: give it a moment.
        vexa::sleep_ms (100);
        for (const auto& line : transcript->getLines())
            std::cout << line << "\n";
    }
    return exitOk;
}
} // namespace

void addPortCommands (std::vector<Subcommand>& commands)
{
    // Each entry holds the name main compares, the usage and summary the help prints, and the
    // function main calls.
    commands.push_back ({ "ports", "ports [--simulate]",
                          "the MIDI output and input ports in system order, each with the unit it belongs to "
                          "(model, product id, port number); with --simulate, the ports of a simulated T4-A and T4-B1",
                          runPorts });
    commands.push_back ({ "port-info", "port-info NAME...",
                          "what the editor reads from port names: the unit (\"unknown\" when none) and the port number, "
                          "one line per name",
                          runPortInfo });
    commands.push_back ({ "sysex", "sysex HEX [--port NAME | --simulate]",
                          "send one raw MIDI message, typed in hex (blanks allowed), as the SysEx console does: to the "
                          "named output port, else to the T4-A's port with the highest number; with --simulate, to a "
                          "simulated T4-A, printing what crossed its port",
                          runSysex });
}
} // namespace cli
