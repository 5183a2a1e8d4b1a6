// Port numbers read from port names, the ports the device link chooses, the
// names it offers, and the port layer itself.

#include "link/DeviceHelpers.h"
#include "link/platform/JuceMidiBackend.h"
#include "link/protocol/PortNumbers.h"
#include "support/VirtualMidi.h"
#include "link/sim/VirtualMidiBus.h"

#include <gtest/gtest.h>

using vexa::PortNaming;

namespace
{
// These tests pin down how port names are read, which port is chosen from them, and how ports
// opened by index behave. The name rules are plain functions over string lists, and most take the
// naming convention as an argument, so both conventions can be checked on one system. The port
// layer tests run on virtual ports: a device is registered with the bus, messages pass both ways,
// and the port is then hidden and removed. One last test asks the real system backend.
juce::StringArray list (std::initializer_list<const char*> names)
{
    juce::StringArray result;
    for (const auto* name : names)
        result.add (name);
    return result;
}

class PortLayerTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no port test runs against
    // the system's real ports.
    void SetUp() override { ASSERT_TRUE (t4atest::useVirtualMidi()); }
};

/** Counts what a device receives. */
struct CountingDevice : vexa::VirtualPortOwner
{
    // Messages are stored in order of arrival and the first argument is ignored, so only one port
    // pair should feed a device.
    void virtualMessageReceived (int, const juce::MidiMessage& message) override { got.push_back (message); }
    std::vector<juce::MidiMessage> got;
};
} // namespace

TEST (PortNumbers, PortNumberOfANameOnBothSystems)
{
    struct Case { const char* name; int other; int windows; };
    // The Windows reading takes the character after an exact "MIDIOUT" or "MIDIIN" prefix:
    // "MIDIOUT2 (T4-A) 4" gives 2 only if the last blank and digit are absent, and here gives 1. A
    // letter in that place gives -1, and a name without the prefix gives 1. The other reading
    // takes a single last digit, so "T4-A 0" gives 0, while "T4-A 12" and names ending in a
    // bracket give 1.
    const std::vector<Case> cases {
        { "T4-A 4", 4, 1 },
        { "T4-A 12", 1, 1 },  // two trailing digits: no port number
        { "T4-B2", 2, 1 },    // a digit after a letter is a port number
        { "A", 1, 1 },
        { "7", 1, 1 },        // one character: too short
        { "", 1, 1 },
        { "T4-A 0", 0, 1 },
        { "MIDIOUT2 (T4-A)", 1, 2 },
        { "MIDIIN3 (T4-A)", 1, 3 },
        { "MIDIOUTX (T4-A)", 1, -1 },
        { "MIDIINX (T4-A 4)", 1, -1 },
        { "midiout2 (T4-A)", 1, 1 },  // the Windows prefixes are case-sensitive
        { "MIDIOUT2 (T4-A) 4", 4, 1 },
    };
    for (const auto& c : cases)
    {
        // Both conventions are passed in explicitly, so the two columns are checked on whichever
        // system runs the test.
        EXPECT_EQ (vexa::getPortNumOfDevc (c.name, PortNaming::otherSystems), c.other) << c.name;
        EXPECT_EQ (vexa::getPortNumOfDevc (c.name, PortNaming::windows), c.windows) << c.name;
    }
#if JUCE_WINDOWS
    EXPECT_EQ (vexa::currentPortNaming(), PortNaming::windows);
#else
    EXPECT_EQ (vexa::currentPortNaming(), PortNaming::otherSystems);
#endif
}

TEST (PortNumbers, HighestPortOfAProduct)
{
    const auto other = PortNaming::otherSystems;
    const auto names = list ({ "T4-B1 4", "T4-A 4", "T4-A 5", "VEXA Midi 1", "T4-A 5", "vexa other midi" });

    // Only names of the asked product count: 0x807 finds 4, 5 and 5, and 0x808 finds the 4 of
    // "T4-B1 4". No match gives -1, which differs from 1, the number of a name without one.
    EXPECT_EQ (vexa::findMaxPortNumOfTarget (names, 0x807, other), 5);
    EXPECT_EQ (vexa::findMaxPortNumOfTarget (names, 0x808, other), 4);
    EXPECT_EQ (vexa::findMaxPortNumOfTarget (names, 0x813, other), -1);

    // "T4-A" has no digit and counts as port 1, so "T4-A 3" wins with 3 against 2 and 1.
    EXPECT_EQ (vexa::getFirstTarWithMaxPortNum (list ({ "T4-A", "T4-A 2", "T4-A 3" }), 0x807, false, other), "T4-A 3");
    EXPECT_EQ (vexa::getFirstTarWithMaxPortNum (list ({ "T4-A 3", "t4-a 3", "T4-A 2" }), 0x807, false, other), "T4-A 3");
    EXPECT_EQ (vexa::getFirstTarWithMaxPortNum (names, 0x813, false, other), "");
    // The fallback takes the last "VEXA*Midi*" name, only when no name is of the product.
    EXPECT_EQ (vexa::getFirstTarWithMaxPortNum (names, 0x813, true, other), "vexa other midi");
    EXPECT_EQ (vexa::getFirstTarWithMaxPortNum (names, 0x807, true, other), "T4-A 5");
    // The port of another product is no fallback, even when the fallback is allowed and nothing
    // else is listed.
    EXPECT_EQ (vexa::getFirstTarWithMaxPortNum (list ({ "T4-B1 4" }), 0x807, true, other), "");

    // On Windows the number sits in the prefix.
    const auto windowsNames = list ({ "MIDIIN2 (T4-A)", "MIDIIN4 (T4-A)", "MIDIIN3 (T4-A)" });
    EXPECT_EQ (vexa::getFirstTarWithMaxPortNum (windowsNames, 0x807, false, PortNaming::windows), "MIDIIN4 (T4-A)");
    // Read the other way, all three names end in a bracket and count as port 1. The first of equal
    // numbers is returned, so the result is "MIDIIN2 (T4-A)".
    EXPECT_EQ (vexa::getFirstTarWithMaxPortNum (windowsNames, 0x807, false, PortNaming::otherSystems), "MIDIIN2 (T4-A)");
}

TEST (PortNumbers, ListeningPort)
{
    // Input names as this system shows them ("T4-A 5"; on Windows "MIDIIN5 (T4-A)").
    const auto in = [] (const char* device, int port) { return t4atest::unitPort (device, port, false); };
    // "T4-B1" has the same port number and comes first, yet is passed over. The last name differs
    // only by a trailing blank, and the result is the name without it.
    EXPECT_EQ (NsT4a::listeningPortName (juce::StringArray { in ("T4-B1", 5), in ("T4-A", 4), in ("T4-A", 5), in ("T4-A", 5) + " " }), in ("T4-A", 5));
    EXPECT_EQ (NsT4a::listeningPortName (juce::StringArray { in ("T4-A", 5), in ("t4-a", 5) }), in ("T4-A", 5));
    // Neither another product's port nor a generic one is taken as a substitute, so the result is
    // empty.
    EXPECT_EQ (NsT4a::listeningPortName (juce::StringArray { in ("T4-B1", 4), "VEXA Midi 1" }), "");
    EXPECT_EQ (NsT4a::listeningPortName ({}), "");
}

TEST (PortNumbers, TheOtherDirectionOfAPort)
{
    struct Case { const char* name; bool toInput; const char* windows; };
    for (const auto& c : { Case { "MIDIOUT2 (T4-A)", true, "MIDIIN2 (T4-A)" }, Case { "MIDIIN4 (T4-B1)", false, "MIDIOUT4 (T4-B1)" },
                           Case { "MIDIIN4 (T4-B1)", true, "MIDIIN4 (T4-B1)" }, Case { "MIDIOUT2 (T4-A)", false, "MIDIOUT2 (T4-A)" },
                           Case { "midiout2 (T4-A)", true, "midiout2 (T4-A)" }, Case { "T4-A", true, "T4-A" },
                           Case { "T4-A 4", false, "T4-A 4" } })
    {
        // Only the prefix changes and the number stays, so "MIDIOUT2" becomes "MIDIIN2". A name
        // that already has the wanted direction, or has no exact prefix, comes back unchanged.
        EXPECT_EQ (NsT4a::switchDevcNameToInOrOut (c.name, c.toInput, PortNaming::windows), c.windows) << c.name;
        EXPECT_EQ (NsT4a::switchDevcNameToInOrOut (c.name, c.toInput, PortNaming::otherSystems), c.name) << c.name;
    }
    // A simulated unit's ports pair up the same way.
    for (int port = 1; port <= 4; ++port)
        EXPECT_EQ (NsT4a::switchDevcNameToInOrOut (t4atest::unitPort ("T4-A", port), true), t4atest::unitPort ("T4-A", port, false));
}

TEST (PortNumbers, AutomaticTransferPorts)
{
    // Unit ports as this system names them; the generic ports' names are the same everywhere.
    using t4atest::unitPort;
    // Unit names need port 4 or 5, so "T4-A" without a number is refused. Generic names follow
    // another rule: no number, 0 and 1 are accepted, and 2 is refused below.
    const std::vector<std::pair<juce::String, bool>> cases {
        { unitPort ("T4-A", 4), true },  { unitPort ("T4-A", 5), true },  { unitPort ("T4-A", 3), false }, { "T4-A", false },
        { unitPort ("T4-B1", 4), true }, { unitPort ("T4-B7", 4), true }, { "T4-B2", false },              { "VEXA Midi", true },
        { "vexa t4 midi 1", true },      { "VEXA Midi 0", true },         { "Other", false },
    };
    for (const auto& [name, sent] : cases)
        EXPECT_EQ (NsT4a::isAutoTransferPortP (name), sent) << name;
    // On Linux and macOS the number ends the name.
    for (const auto& [name, sent] : { std::pair { "VEXA Midi 2", false }, std::pair { "Other 4", false } })
        EXPECT_EQ (NsT4a::isAutoTransferPortP (name, PortNaming::otherSystems), sent) << name;
}

TEST (PortNumbers, NamesTheEditorAccepts)
{
    // Case does not matter, and the known part may stand inside a longer name: "xt4-a" and "my
    // vexa midi" both pass. "T4" alone is too little.
    const std::vector<std::pair<const char*, bool>> cases {
        { "MIDIOUT2 (Other)", true }, { "midiout2 (other)", true }, { "Other port", true }, { "xt4-a", true },
        { "VEXA Midi", true },        { "my vexa midi", true },     { "Other", false },     { "MIDIIN2(Other)", false },
        { "T4", false },              { "", false },
    };
    for (const auto& [name, valid] : cases)
        EXPECT_EQ (NsT4a::DeviceHelpers::validDeviceName (name), valid) << name;
}

TEST_F (PortLayerTest, OfferedNamesComeFromTheOutputList)
{
    t4atest::ScopedPortNames ports (list ({ "Other", "T4-A 4", "  ", "T4-A 4", "T4-B1 4", "Synth" }));
    // Id 4 is the fifth name, "T4-B1 4". It leaves the output list but stays an input, and so must
    // not be offered.
    ports.setListed (4, false, true);
    EXPECT_EQ (NsT4a::DeviceHelpers::getDeviceNames(), list ({ "T4-A 4" }));
}

TEST_F (PortLayerTest, BackendIsChosenOnce)
{
    // Using the port list settles the backend. Asking for virtual ports again still succeeds
    // because they are the ones in use, but selecting another backend is refused.
    vexa::MidiPorts::getOutputNames();
    EXPECT_TRUE (vexa::selectVirtualPorts());
    EXPECT_FALSE (vexa::MidiPorts::selectBackend (nullptr));
}

TEST_F (PortLayerTest, VirtualPortsOpenByIndexSendAndListen)
{
    // The bus keeps a pointer to this device, so the pair has to be removed before the device goes
    // out of scope, as happens near the end.
    CountingDevice device;
    auto& bus = vexa::VirtualMidiBus::getInstance();
    const t4atest::ScopedPortNames before (list ({ "Other" }));
    const auto pairId = bus.addPortPair ("Device 1", &device);

    const auto outIndex = vexa::MidiPorts::getOutputNames().indexOf ("Device 1");
    const auto inIndex = vexa::MidiPorts::getInputNames().indexOf ("Device 1");
    // The port "Other" is listed first, so an index of 0 or a failed lookup (-1) would be wrong.
    ASSERT_GE (outIndex, 1);

    auto out = vexa::MidiPorts::openOutput (outIndex);
    ASSERT_NE (out, nullptr);
    EXPECT_EQ (out->getName(), "Device 1");
    out->sendMessageNow (juce::MidiMessage (0xEC, 0x22, 0x41));
    // Checked without waiting: the virtual bus calls the device before sendMessageNow returns.
    ASSERT_EQ (device.got.size(), 1u);
    EXPECT_EQ (t4atest::bytesOf (device.got[0]), (std::vector<int> { 0xEC, 0x22, 0x41 }));

    t4atest::MessageCollector collector;
    auto in = vexa::MidiPorts::openInput (inIndex, &collector);
    ASSERT_NE (in, nullptr);
    // The last data byte numbers the four deliveries: 1 before start, 2 while running, 3 after
    // stop and 4 after closing. Only 2 may arrive.
    bus.deliver (pairId, juce::MidiMessage (0x9A, 0x21, 1));
    EXPECT_EQ (collector.count(), 0) << "not started yet";
    in->start();
    bus.deliver (pairId, juce::MidiMessage (0x9A, 0x21, 2));
    in->stop();
    bus.deliver (pairId, juce::MidiMessage (0x9A, 0x21, 3));
    in->start();
    // The input is running when it is destroyed, so closing alone must end the delivery, without a
    // stop first.
    in.reset();
    bus.deliver (pairId, juce::MidiMessage (0x9A, 0x21, 4));
    ASSERT_EQ (collector.count(), 1);
    EXPECT_EQ (t4atest::bytesOf (collector.messages()[0]), (std::vector<int> { 0x9A, 0x21, 2 }));

    // Unplugged: gone from the lists, and the open output reaches nobody.
    bus.setListed (pairId, false, false);
    EXPECT_FALSE (vexa::MidiPorts::getOutputNames().contains ("Device 1"));
    EXPECT_FALSE (vexa::MidiPorts::getInputNames().contains ("Device 1"));
    // An output opened earlier stays usable as an object when its port is hidden. The message is
    // dropped, and the count stays at 1.
    out->sendMessageNow (juce::MidiMessage (0xEC, 0x22, 0x42));
    EXPECT_EQ (device.got.size(), 1u);

    bus.setListed (pairId, true, true);
    // Hiding a pair keeps its place, so once listed again it has the index it had before.
    EXPECT_EQ (vexa::MidiPorts::getOutputNames().indexOf ("Device 1"), outIndex);
    bus.removePortPair (pairId);
    // Even after the pair is removed the open output may be called, and it must not reach the
    // device through the old pointer.
    out->sendMessageNow (juce::MidiMessage (0xEC, 0x22, 0x43));
    EXPECT_EQ (device.got.size(), 1u);

    // An index outside the list, too high or negative, gives null, so a failed indexOf can be
    // passed straight on.
    EXPECT_EQ (vexa::MidiPorts::openOutput (99), nullptr);
    EXPECT_EQ (vexa::MidiPorts::openInput (-1, &collector), nullptr);
}

TEST (JuceMidiBackend, ListsWhatTheSystemListsAndRefusesOtherIndexes)
{
    // This backend asks the real system, and the list may be empty on a test machine. The checks
    // hold then too: size() is 0 and still one past the last valid index.
    vexa::JuceMidiBackend backend;
    juce::StringArray systemOutputs;
    for (const auto& device : juce::MidiOutput::getAvailableDevices())
        systemOutputs.add (device.name);

    EXPECT_EQ (backend.getOutputNames(), systemOutputs);
    EXPECT_EQ (backend.openOutput (systemOutputs.size()), nullptr);
    EXPECT_EQ (backend.openOutput (-1), nullptr);

    t4atest::MessageCollector collector;
    EXPECT_EQ (backend.openInput (backend.getInputNames().size(), &collector), nullptr);
}
