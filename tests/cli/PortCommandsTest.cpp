// The CLI's port commands: ports, port-info and sysex.

#include "link/SysExConsole.h"
#include "support/VirtualMidi.h"
#include "support/TestProcess.h"

#include <gtest/gtest.h>

using t4atest::runTool;

namespace
{
// Runs the command-line tool and checks its exit code and printed text for listing ports, reading
// port names and sending one SysEx message. Each test builds the lines it expects and compares
// them with what runTool returns, split by linesOf. Exit code 0 means done, 1 a named port that
// does not exist, and 2 arguments the tool cannot use. Tests that may touch the real sound system
// go through toolLines first.
juce::StringArray linesOf (const juce::String& output)
{
    juce::StringArray lines;
    // Without trimEnd, blank lines at the end of the output would count as lines and upset the
    // size and list comparisons.
    lines.addLines (output.trimEnd());
    return lines;
}

/** The tool's lines without the sound system's complaints about a missing MIDI device. */
juce::StringArray toolLines (const juce::String& output)
{
    auto lines = linesOf (output);
    // Walks from the end, so removing a line does not shift the ones still to be looked at.
    for (int i = lines.size(); --i >= 0;)
        if (lines[i].startsWith ("ALSA lib "))
            lines.remove (i);
    return lines;
}
} // namespace

TEST (CliPorts, SimulatedUnitsAreListedInSystemOrderWithTheirUnitAndPort)
{
    const auto r = runTool ("t4a-rivo-cli", { "ports", "--simulate" });
    ASSERT_EQ (r.exitCode, 0) << r.output;

    juce::StringArray expected;
    for (const bool outputs : { true, false })
    {
        // The 8 is two units with four ports each.
        expected.add (outputs ? "outputs (8):" : "inputs (8):");
        for (int port = 1; port <= 4; ++port)
            expected.add ("  \"" + t4atest::unitPort ("T4-A", port, outputs) + "\": T4-A, product id 2055 (0x807), port " + juce::String (port));
        // The port name carries the unit's number, T4-B1, while the reading after it names the
        // product without it, T4-B.
        for (int port = 1; port <= 4; ++port)
            expected.add ("  \"" + t4atest::unitPort ("T4-B1", port, outputs) + "\": T4-B, product id 2056 (0x808), port " + juce::String (port));
    }
    EXPECT_EQ (linesOf (r.output), expected) << r.output;

    EXPECT_EQ (runTool ("t4a-rivo-cli", { "ports", "--bogus" }).exitCode, 2);
}

TEST (CliPorts, PortInfoReadsEveryNameAsTheEditorDoes)
{
    // Numbered names as this system shows them ("T4-B1 4", on Windows "MIDIOUT4 (T4-B1)").
    struct Case { juce::String name; const char* reading; };
    // The digit after "T4-B" picks the product id: 1 gives 2056, 3 gives 2068, 7 gives 2072.
    // Without a digit the name is unknown. A number that is not a port, such as 12, reads as port
    // 1.
    const std::vector<Case> cases {
        { "T4-A", "T4-A, product id 2055 (0x807), port 1" },
        { "  t4 a 4 ", "T4-A, product id 2055 (0x807), port 1" }, // a trailing blank: no port number
        { "T4-B", "unknown, port 1" },
        { t4atest::unitPort ("T4-B1", 4), "T4-B, product id 2056 (0x808), port 4" },
        { t4atest::unitPort ("T4-B3", 2), "T4-B3, product id 2068 (0x814), port 2" },
        { "T4-B7 12", "T4-B7, product id 2072 (0x818), port 1" },
        { "Synth X", "unknown, port 1" },
    };
    juce::StringArray args { "port-info" }, expected;
    for (const auto& c : cases)
    {
        args.add (c.name);
        expected.add ("\"" + c.name + "\": " + c.reading);
    }

    const auto r = runTool ("t4a-rivo-cli", args);
    // Unknown names are still a valid answer, so the exit code stays 0.
    EXPECT_EQ (r.exitCode, 0) << r.output;
    EXPECT_EQ (linesOf (r.output), expected) << r.output;

    const auto none = runTool ("t4a-rivo-cli", { "port-info" });
    EXPECT_EQ (none.exitCode, 2);
    EXPECT_TRUE (none.output.startsWith ("t4a-rivo-cli: usage:")) << none.output;
}

TEST (CliSysex, SendsThroughTheConsoleOrRefusesWithItsMessage)
{
    // Into a simulated T4-A: the console's port choice, the bytes as typed.
    auto r = runTool ("t4a-rivo-cli", { "sysex", "f0 7e 7f 06 01 f7", "--simulate" });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    const auto lines = linesOf (r.output);
    ASSERT_EQ (lines.size(), 2) << r.output;
    // No port is named in the call, so this also pins the choice of port 4.
    EXPECT_EQ (lines[0], "sent 6 bytes to \"" + t4atest::unitPort ("T4-A", 4) + "\": F0 7E 7F 06 01 F7");
    // The transcript line starts with a time that differs from run to run, so the text up to the
    // first blank is cut off.
    EXPECT_EQ (lines[1].fromFirstOccurrenceOf (" ", false, false), "> \"" + t4atest::unitPort ("T4-A", 4) + "\" F0 7E 7F 06 01 F7");

    struct Case { juce::StringArray args; int exitCode; juce::String message; };
    const std::vector<Case> cases {
        { { "sysex", "F0 ZZ F7", "--simulate" }, 2, NsT4a::SysExConsole::StrNotHex },
        { { "sysex", "F0 7E 7", "--simulate" }, 2, NsT4a::SysExConsole::StrWrongLength },
        { { "sysex", "  ", "--simulate" }, 2, "nothing to send" },
        { { "sysex", "F0 7E 7F F7", "--port", "No Such Port 4" }, 1, "no MIDI output port named \"No Such Port 4\"" },
        { { "sysex", "F0 7E 7F F7", "--port", "T4-A 4", "--simulate" }, 2, "exclude each other" },
        { { "sysex" }, 2, "usage:" },
    };
    for (const auto& c : cases)
    {
        r = runTool ("t4a-rivo-cli", c.args);
        EXPECT_EQ (r.exitCode, c.exitCode) << c.args.joinIntoString (" ") << "\n" << r.output;
        // The row with a named port runs without --simulate, so ALSA may print its own lines
        // before the tool's message.
        const auto out = toolLines (r.output);
        ASSERT_FALSE (out.isEmpty()) << c.args.joinIntoString (" ");
        EXPECT_TRUE (out[0].startsWith ("t4a-rivo-cli: ") && out[0].contains (c.message)) << out[0];
        EXPECT_FALSE (r.output.contains ("sent ")) << r.output;
    }
}
