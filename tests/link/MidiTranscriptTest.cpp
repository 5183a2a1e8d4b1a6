// The transcript of what crosses the virtual MIDI ports, and its text form.

#include "link/protocol/PortNumbers.h"
#include "link/sim/MidiTranscript.h"
#include "link/sim/SimulatedUnit.h"
#include "support/VirtualMidi.h"

#include <gtest/gtest.h>

using NsT4a::MidiTranscript;
using NsT4a::SimulatedUnit;

namespace
{
// These tests fix the text form of recorded MIDI traffic and what gets recorded at all. Fixed byte
// lists become messages that are either formatted directly or sent over virtual ports to a
// simulated unit, whose replies return the same way. A transcript records from its construction
// on, so it has to exist before the traffic. Virtual ports must be in use before a unit is
// created.
juce::MidiMessage messageOf (const std::vector<std::uint8_t>& bytes)
{
    return juce::MidiMessage (bytes.data(), (int) bytes.size());
}

// On port 4 the unit answers this message with 9A 21 00, the one reply the recording test waits
// for.
const std::vector<std::uint8_t> digestCheck { 0xF0, 0x1D, 0x03, 0x10, 0x07, 0x21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF7 };
} // namespace

TEST (MidiTranscriptText, OneLinePerMessage)
{
    struct Case { double ms; bool sent; const char* port; std::vector<std::uint8_t> bytes; const char* line; };
    // Times are cut to whole milliseconds, not rounded: 0.4 gives 0 and 12.9 gives 12. Sent
    // messages get ">" and received ones "<".
    const std::vector<Case> cases {
        { 0.4, true, "T4-A 4", { 0xEC, 0x22, 0x01 }, "0 > \"T4-A 4\" EC 22 01" },
        { 12.9, false, "T4-B1 4", { 0x9A, 0x21, 0x07 }, "12 < \"T4-B1 4\" 9A 21 07" },
        { 1234.0, true, "VEXA Midi", { 0xF0, 0x7E, 0x0A, 0xF7 }, "1234 > \"VEXA Midi\" F0 7E 0A F7" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (MidiTranscript::messageLine (c.ms, c.sent, c.port, messageOf (c.bytes)), c.line);
}

TEST (MidiTranscriptText, UnitLineTellsStoredDigestsAndSelectedSlot)
{
    ASSERT_TRUE (t4atest::useVirtualMidi());
    SimulatedUnit unit (0x808);
    EXPECT_EQ (MidiTranscript::unitLine (unit), "unit \"T4-B\": digests none, none, none; selected slot none");

    // Digest indexes count from 0, so index 1 is the second in the line. The number is printed
    // high byte first: 0x5D2F07 becomes 5D 2F 07.
    unit.setStoredDigest (1, 0x5D2F07);
    unit.sendSlotChange (0x41, 4); // slot index 2
    // The line counts slots from 1, so slot index 2 reads as 3, while getSelectedSlot below still
    // returns the index.
    EXPECT_EQ (MidiTranscript::unitLine (unit), "unit \"T4-B\": digests none, 5D 2F 07, none; selected slot 3");

    unit.sendSlotChange (0x60, 4); // no such slot: the unit keeps its own
    EXPECT_EQ (unit.getSelectedSlot(), 2);
}

TEST (MidiTranscriptRecording, BothDirectionsInOrderOnlyWhatTheProgramHears)
{
    ASSERT_TRUE (t4atest::useVirtualMidi());
    SimulatedUnit unit (0x807);
    MidiTranscript transcript;

    // Nobody listens on port 3: the unit's replies there reach no one and are not in the transcript.
    auto out3 = vexa::MidiPorts::openOutput (vexa::MidiPorts::getOutputNames().indexOf (unit.getPortName (3)));
    ASSERT_NE (out3, nullptr);
    // The message to the unit is recorded though the reply is not, so port 3 adds one line to the
    // transcript.
    out3->sendMessageNow (messageOf (digestCheck));
    unit.sendSlotChange (0x20, 3);

    const auto port = unit.getPortName (4);
    auto out = vexa::MidiPorts::openOutput (vexa::MidiPorts::getOutputNames().indexOf (port));
    ASSERT_NE (out, nullptr);
    // Declared before the input that points to it, so the input is destroyed first and cannot call
    // a dead collector.
    t4atest::MessageCollector replies;
    // On Windows the input and output of one port have different names, so the output name is
    // converted before the lookup.
    auto in = vexa::MidiPorts::openInput (vexa::MidiPorts::getInputNames().indexOf (NsT4a::switchDevcNameToInOrOut (port, true)), &replies);
    ASSERT_NE (in, nullptr);
    // An input that is not started passes nothing on, so this has to come before the messages that
    // provoke a reply.
    in->start();
    out->sendMessageNow (juce::MidiMessage (0xEC, 0x22, 0x02));
    out->sendMessageNow (messageOf (digestCheck));
    ASSERT_TRUE (replies.waitForCount (1));
    // The three are one message on port 3 and two on port 4. The reply is awaited separately, and
    // both must be in before the lines are read.
    ASSERT_TRUE (t4atest::waitUntil ([&unit] { return unit.getReceived().size() == 3; }));

    const auto lines = transcript.getLines();
    ASSERT_EQ (lines.size(), 4) << lines.joinIntoString ("\n");
    const auto p3 = "\"" + unit.getPortName (3) + "\"", p4 = "\"" + port + "\"";
    const juce::StringArray expected { "> " + p3 + " F0 1D 03 10 07 21 00 00 00 00 00 00 00 00 00 F7",
                                       "> " + p4 + " EC 22 02",
                                       "> " + p4 + " F0 1D 03 10 07 21 00 00 00 00 00 00 00 00 00 F7",
                                       "< " + p4 + " 9A 21 00" };
    double last = 0;
    for (int i = 0; i < lines.size(); ++i)
    {
        const auto offset = lines[i].upToFirstOccurrenceOf (" ", false, false);
        EXPECT_TRUE (offset.containsOnly ("0123456789")) << lines[i];
        // Several messages can fall in the same millisecond, so times may repeat but must not go
        // back.
        EXPECT_GE (offset.getDoubleValue(), last) << lines[i];
        last = offset.getDoubleValue();
        // The time differs from run to run, so only the text after it is compared.
        EXPECT_EQ (lines[i].fromFirstOccurrenceOf (" ", false, false), expected[i]);
    }

    transcript.restart();
    EXPECT_TRUE (transcript.getLines().isEmpty());
}
