// The transfer protocol end to end: edits in the document reach simulated units
// through the timer, unchanged slots are skipped, failures say what happened, and
// the master unit's reports are relayed to the extenders.

#include "link/protocol/Digest.h"
#include "link/protocol/EncoderState.h"
#include "link/Host.h"
#include "link/HostMidiInputHandler.h"
#include "link/HostState.h"
#include "link/MyConf.h"
#include "link/MyTimer.h"
#include "link/ReplyStatus.h"
#include "link/Settings.h"
#include "link/sim/SimulatedUnit.h"
#include "link/protocol/SysExEncoder.h"
#include "model/ControlIds.h"
#include "model/ControlText.h"
#include "link/EditorView.h"
#include "model/EditedUnit.h"
#include "firmware/platform/SleepMs.h"
#include "link/UnitStatus.h"
#include "support/ProcessState.h"
#include "support/TempFolder.h"
#include "support/VirtualMidi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace NsT4a;


namespace
{
// Stands in for the editor window and counts how often the link asks for its controls to be
// refreshed.
struct EditorSpy final : EditorView
{
    int refreshed = 0;
    void stabilizeControls() override { ++refreshed; }
    void mainUpdate() override {}
};

// Sets up a host with its global pointer, a settings folder of its own and stretched waits, so
// that a tick can run against simulated units. Tests build their units themselves, because the ids
// present decide what gets sent.
class Transfer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        t4atest::resetProcessWideState();
        MyConf::resetRuntimeFlags();
        // Has to come before the Host is built, so that anything it reads or writes as settings
        // lands in the temporary folder.
        Settings::setFolderForTesting (folder.getFolder());
        // The program polls a reply about 30 ms; the simulated units answer from their
        // own thread, which a busy test machine may hold back longer. Stretch the waits.
        vexa::setWaitScaleForTesting (4.0);
        theHost = std::make_unique<Host>();
        // The link code reaches the host through this plain global pointer, while theHost keeps
        // the ownership.
        host = theHost.get();
        prepareEncoderBuffers();
    }

    void TearDown() override
    {
        // The globals are cleared before the host is destroyed, so nothing can follow them to a
        // dead object. The editor that g_app may point to is a local of the test body and is
        // already gone here.
        host = nullptr;
        g_app = nullptr;
        theHost = nullptr;
        vexa::setWaitScaleForTesting (1.0);
        Settings::setFolderForTesting (t4atest::sessionSettingsFolder());
        MyConf::resetRuntimeFlags();
        t4atest::resetProcessWideState();
    }

    /** Every unit's slot gets the DAW, as the editor keeps them; the slot is marked changed. */
    void setSlotMode (int slotId, int mode)
    {
        // Slots are kept per unit, so the DAW goes into all eight. The global arrays count slots
        // from 0, hence slotId - 1 below.
        for (int unit = 1; unit <= 8; ++unit)
            theHost->getCtlStore().getSlot (slotId, unit).setProperty (Tags::current, mode, nullptr);
        g_daw_indexes[slotId - 1] = mode;
        bChged[slotId - 1] = true;
    }

    // Takes unit, slot and control from the outside in, while getControlOfSlot wants them the
    // other way round. All three count from 1.
    juce::ValueTree control (int unit, int slotId, int cid)
    {
        return theHost->getCtlStore().getControlOfSlot (cid, slotId, unit);
    }

    // Counts the SysEx messages the unit took in with this command since its last clearReceived.
    // The size is checked first, as a short message has no command byte to read.
    static int count (const SimulatedUnit& unit, int command)
    {
        int n = 0;
        for (const auto& r : unit.getReceived())
        {
            const auto* d = r.message.getRawData();
            if (r.message.isSysEx() && r.message.getRawDataSize() > SysExLayout::offCommand && d[SysExLayout::offCommand] == command)
                ++n;
        }
        return n;
    }

    // Declared before the host, so it is destroyed after it and the folder outlasts anything the
    // host still does with it.
    t4atest::TempFolder folder;
    std::unique_ptr<Host> theHost;
};
} // namespace

TEST_F (Transfer, AnEditReachesTheMasterUnitsRecordsAndTexts)
{
    SimulatedUnit master (0x807);
    setSlotMode (2, CtlMode::cubase);

    auto lcd = control (1, 2, 18);
    // A function travels as a note-on, so value 91 with full velocity is expected as 0x90, 91,
    // 0x7F in the record below.
    lcd.setProperty (Tags::vtype, "func", nullptr);
    lcd.setProperty (Tags::value, 91, nullptr);
    lcd.setProperty (Tags::name, "Rewind", nullptr);
    auto hotkey = control (1, 2, 60);
    hotkey.setProperty (Tags::vtype, "hotkey", nullptr);
    hotkey.setProperty (Tags::shift, true, nullptr);
    hotkey.setProperty (Tags::key, 22, nullptr);
    hotkey.setProperty (Tags::keyname, "S", nullptr);
    hotkey.setProperty (Tags::name, "", nullptr);
    // Channel 3 becomes the low half 2 of the status byte, giving 0xB2, and the controller number
    // 74 follows. The rota value 2 shows up as 0x10 in the last byte.
    auto knob = control (1, 2, 117);
    knob.setProperty (Tags::type, "cc", nullptr);
    knob.setProperty (Tags::chan, 3, nullptr);
    knob.setProperty (Tags::msgValue, 74, nullptr);
    knob.setProperty (Tags::rota, 2, nullptr);

    // The tick carries out the whole transfer before it returns, so the unit can be examined
    // straight away. The return value is the time until the next tick.
    EXPECT_EQ (MyTimer::tick(), MyTimer::periodAfterTransferMs);

    const auto records = master.getRecords (1);
    // Records are found through cid2aid, not at cid - 1, as their order need not be that of the
    // control ids. The texts further down do lie at cid - 1.
    EXPECT_EQ (records[(size_t) cid2aid (18)], (Record { 0x19, 0x90, 91, 0x7F, 0, 0, 0 }));
    EXPECT_EQ (records[(size_t) cid2aid (60)], (Record { 0x42, 22, 0, 0, 0, 0, 0 }));
    EXPECT_EQ (records[(size_t) cid2aid (117)], (Record { 0x1B, 0xB2, 74, 0x40, 0, 0, 0x10 }));
    // Three records were checked by hand; this covers the rest against the encoder's buffer,
    // indexed by unit and then slot, both from 0.
    EXPECT_EQ (records, arrCurrMode[0][1]);

    const auto texts = master.getTexts (1);
    EXPECT_EQ (texts[17], Defa::getFormattedSendingText (lcd));
    EXPECT_EQ (texts[59], Defa::getFormattedSendingText (hotkey));
    EXPECT_EQ (master.getSlotMode (1), CtlMode::cubase);
    // The unit keeps the digest of what it received. The next check compares against it, which is
    // what lets an unchanged slot be skipped later on.
    EXPECT_EQ (master.getStoredDigest (1), getFinalDigest (g_currDigests[0][1]));
    // Both flags must be down after a success, or the following tick would take up the slot again.
    EXPECT_FALSE (bChged[1] || bToSend[1]);

    // Slots without a DAW were not sent; the unit was told the editor's slot.
    EXPECT_EQ (count (master, SysExLayout::cmdDataPart), 9);
    // Nine data and eight text parts are exactly one slot's worth.
    EXPECT_EQ (count (master, SysExLayout::cmdTextPart), 8);
    bool slotSelect = false;
    for (const auto& c : master.getCommands())
        slotSelect |= c.command == SysExLayout::cmdSlotSelect && c.value == 0; // slot index 0 has no DAW
    EXPECT_TRUE (slotSelect);

    // Nothing changed since: the digest check skips the slot.
    master.clearReceived();
    // Marks the slot as changed without changing anything, so the tick has to ask the unit and
    // find out that its digest still fits.
    bChged[1] = true;
    MyTimer::tick();
    EXPECT_EQ (count (master, SysExLayout::cmdDigestCheck), 1);
    EXPECT_EQ (count (master, SysExLayout::cmdDataPart), 0);
    EXPECT_EQ (count (master, SysExLayout::cmdDigestStore), 0);
}

TEST_F (Transfer, AnExtenderGetsRecordsAndNoTexts)
{
    // Product id 0x814 belongs to unit 4, which is why the edit is made under unit 4 and the
    // buffer compared below has index 3.
    SimulatedUnit extender (0x814);
    setSlotMode (1, CtlMode::reaper);
    control (4, 1, 5).setProperty (Tags::value, 44, nullptr);

    MyTimer::tick();
    EXPECT_EQ (count (extender, SysExLayout::cmdDataPart), 9);
    EXPECT_EQ (count (extender, SysExLayout::cmdTextPart), 0);
    // Control 5 sits at record index 4 here, and its edited value 44 is the note number.
    EXPECT_EQ (extender.getRecords (0)[4], (Record { 0x09, 0x90, 44, 0x7F, 0, 0, 0 }));
    EXPECT_EQ (extender.getRecords (0), arrCurrMode[3][0]);
}

TEST_F (Transfer, FailuresSayWhatHappened)
{
    SimulatedUnit master (0x807);
    setSlotMode (1, CtlMode::live);
    // These calls go straight to sendCurrMappings, without the tick that would otherwise fill the
    // buffers, so they are filled here for all eight units.
    for (int unit = 1; unit <= 8; ++unit)
        updateArrayOfDataAndTexts (theHost->getCurrentMap(), unit);

    EXPECT_EQ (theHost->sendCurrMappings (0x807).getErrorMessage(), "No selected output device!");

    // The simulated master has no port 7, so the name is well formed but leads to no device.
    theHost->setCurrentOutputDevice (t4atest::unitPort ("T4-A", 7));
    EXPECT_EQ (theHost->sendCurrMappings (0x807).getErrorMessage(), t4atest::unitPort ("T4-A", 7) + ": device does not exist");

    theHost->setCurrentOutputDevice (t4atest::unitPort ("T4-A", 4));
    // Keeps the output of port 4 and takes away its input. The transfer must refuse, since without
    // an input it could not hear the unit's replies.
    master.setPortPresent (4, true, false);
    EXPECT_EQ (theHost->sendCurrMappings (0x807).getErrorMessage(), "Cannot use this input device: " + t4atest::unitPort ("T4-A", 4));
    master.setPortPresent (4, true, true);

    // The command that goes wrong, how the unit answers it, and the text the user gets.
    struct Case { int command; SimulatedUnit::Reply reply; const char* text; };
    // The cases follow the order of a transfer: check, data, texts. In each one the steps before
    // the broken command are answered normally, so the failure comes from the step named.
    const std::vector<Case> cases {
        { SysExLayout::cmdDigestCheck, SimulatedUnit::Reply::none, "Time out!" },
        { SysExLayout::cmdDataPart, SimulatedUnit::Reply::refusal, "Failed to send data!" },
        { SysExLayout::cmdDataPart, SimulatedUnit::Reply::none, "Time out!" },
        { SysExLayout::cmdTextPart, SimulatedUnit::Reply::refusal, "Failed to send texts!" },
    };
    for (const auto& c : cases)
    {
        master.setReply (c.command, c.reply);
        // The counts below are per case, so what the previous transfer sent must go first.
        master.clearReceived();
        EXPECT_EQ (theHost->sendCurrMappings (0x807).getErrorMessage(), c.text);
        // Each way out of a failed transfer has to lower this flag. Left up, it would hold back
        // the relays to the extenders, as the fader lock test shows.
        EXPECT_FALSE (MyConf::sendingQ);
        // A digest stored after a partial transfer would make the next check believe that the unit
        // holds the whole slot.
        EXPECT_EQ (count (master, SysExLayout::cmdDigestStore), 0) << c.text;
        master.setReply (c.command, SimulatedUnit::Reply::normal);
    }

    // A refused data part stops the transfer after that part.
    master.setReply (SysExLayout::cmdDataPart, SimulatedUnit::Reply::refusal, 2);
    // The 2 lets two data parts through before the refusals begin. The refused one is the third,
    // so three are counted and nothing follows them.
    master.clearReceived();
    EXPECT_EQ (theHost->sendCurrMappings (0x807).getErrorMessage(), "Failed to send data!");
    EXPECT_EQ (count (master, SysExLayout::cmdDataPart), 3);
    EXPECT_EQ (count (master, SysExLayout::cmdTextPart), 0);
}

TEST_F (Transfer, AFailedUnitIsTriedAgainAfterAGrowingPauseUntilItsPortGoesAway)
{
    SimulatedUnit master (0x807);
    auto& records = unitTransferRecords();
    records.clear();
    juce::uint32 now = 1000;
    // Time moves only when the test moves it, so the pauses can be checked to the millisecond
    // without waiting. The clock reads a local variable, which is why the last line of the test
    // puts the real one back.
    records.clock = [&now] { return now; };
    setSlotMode (1, CtlMode::live);

    // The first transfer fails; the unit is not tried again before its pause is over.
    master.setReply (SysExLayout::cmdDataPart, SimulatedUnit::Reply::refusal);
    MyTimer::tick();
    ASSERT_EQ (records.stateOf (t4atest::unitPort ("T4-A", 4)).kind, PortTransferState::failed);
    master.clearReceived();
    // One millisecond before the pause ends: the tick must report that it was idle and leave the
    // unit alone.
    now += UnitTransferRecords::firstRetryPauseMs - 1;
    EXPECT_EQ (MyTimer::tick(), MyTimer::idlePeriodMs);
    EXPECT_EQ (count (master, SysExLayout::cmdDigestCheck), 0);

    // Then it is, without a new edit; failing again doubles the pause.
    now += 1;
    // A retry is due at its exact time, not one millisecond later.
    EXPECT_EQ (MyTimer::tick(), MyTimer::periodAfterTransferMs);
    EXPECT_EQ (count (master, SysExLayout::cmdDigestCheck), 1);
    EXPECT_EQ (records.stateOf (t4atest::unitPort ("T4-A", 4)).failuresInARow, 2);
    // The pause is counted from the time of the failure. After the second failure in a row it is
    // twice the first pause.
    EXPECT_EQ (records.stateOf (t4atest::unitPort ("T4-A", 4)).retryAtMs, now + 2 * UnitTransferRecords::firstRetryPauseMs);
    // The text shows the time left. The clock has not moved since the failure, so it is the full
    // doubled pause: 4 s, from a first pause of 2 s.
    EXPECT_TRUE (unitStatusEntries (vexa::MidiPorts::getOutputNames(), records, false)[0].text.endsWith (
        "failed: Failed to send data! (trying again in 4 s)"));

    // Once the unit takes it, it holds the mapping and is left alone.
    master.setReply (SysExLayout::cmdDataPart, SimulatedUnit::Reply::normal);
    // Moves the clock exactly to the retry time checked above.
    now += 2 * UnitTransferRecords::firstRetryPauseMs;
    MyTimer::tick();
    EXPECT_EQ (records.stateOf (t4atest::unitPort ("T4-A", 4)).kind, PortTransferState::sent);
    EXPECT_EQ (master.getRecords (0), arrCurrMode[0][0]);

    // A unit whose port went away is forgotten, not tried again.
    master.setReply (SysExLayout::cmdDataPart, SimulatedUnit::Reply::refusal);
    // The unit now holds the mapping, so a failure needs something to send. The new value changes
    // the digest; with the flag alone, the check would skip the slot and the refusal would not be
    // met.
    bChged[0] = true;
    control (1, 1, 5).setProperty (Tags::value, 45, nullptr);
    MyTimer::tick();
    ASSERT_EQ (records.stateOf (t4atest::unitPort ("T4-A", 4)).kind, PortTransferState::failed);
    master.setPortsPresent (false);
    // Even the longest pause is over now, so an idle tick means that the record was dropped and
    // not that the unit is still waiting for its turn.
    now += UnitTransferRecords::maxRetryPauseMs;
    EXPECT_EQ (MyTimer::tick(), MyTimer::idlePeriodMs);
    EXPECT_EQ (records.stateOf (t4atest::unitPort ("T4-A", 4)).kind, PortTransferState::notSent);
    records.clock = [] { return juce::Time::getMillisecondCounter(); };
}

TEST_F (Transfer, ACheckAnsweredOnlyByTheGeneralReplySendsNoSlotAndStoresNoDigest)
{
    // Storing the digests here would make the unit claim slots it never received, and
    // every later check would then skip them.
    SimulatedUnit master (0x807);
    setSlotMode (1, CtlMode::live);
    // As no tick runs before the direct transfer, the buffers have to be filled here.
    for (int unit = 1; unit <= 8; ++unit)
        updateArrayOfDataAndTexts (theHost->getCurrentMap(), unit);
    // The unit acknowledges the check but does not say which slots it needs.
    master.setReply (SysExLayout::cmdDigestCheck, SimulatedUnit::Reply::generalOnly);
    theHost->setCurrentOutputDevice (t4atest::unitPort ("T4-A", 4));
    // Read beforehand, so the comparison below shows that the stored digest was left alone,
    // whatever it was.
    const auto digestBefore = master.getStoredDigest (0);

    // The result is a success although no slot was sent: a general reply is not counted as a
    // failure, and the slot select still goes out.
    EXPECT_TRUE (theHost->sendCurrMappings (0x807).wasOk());
    EXPECT_EQ (count (master, SysExLayout::cmdDataPart), 0);
    EXPECT_EQ (count (master, SysExLayout::cmdDigestStore), 0);
    EXPECT_EQ (master.getStoredDigest (0), digestBefore);
    bool slotSelect = false;
    for (const auto& c : master.getCommands())
        slotSelect |= c.command == SysExLayout::cmdSlotSelect;
    EXPECT_TRUE (slotSelect);

    // Once the unit answers the check properly, it gets the slot.
    master.setReply (SysExLayout::cmdDigestCheck, SimulatedUnit::Reply::normal);
    master.clearReceived();
    EXPECT_TRUE (theHost->sendCurrMappings (0x807).wasOk());
    // The earlier transfer must have left no trace that would make this one skip the slot, so the
    // full set of data parts goes out.
    EXPECT_EQ (count (master, SysExLayout::cmdDataPart), SysExLayout::numDataParts);
    EXPECT_EQ (master.getRecords (0), arrCurrMode[0][0]);
}

TEST_F (Transfer, TheMastersSlotReportSelectsTheSlotAndReachesTheExtenders)
{
    SimulatedUnit master (0x807), extenderA (0x808), extenderB (0x816);
    EditorSpy editor;
    g_app = &editor;
    setSlotMode (3, CtlMode::logic);
    // setSlotMode raised this flag. It is taken down so that the ticks here relay reports and have
    // no mapping to transfer.
    bChged[2] = false;

    MyTimer::tick(); // connects to the master unit's input
    // Reports come in through this handler; without an open input the master's message would go
    // nowhere.
    ASSERT_NE (theHost->getInputHandler(), nullptr);
    ASSERT_TRUE (theHost->getInputHandler()->isOpen());

    master.sendSlotChange (0x40, 4); // slot index 2
    // The report is taken in outside the tick, which raises a flag, and the next tick does the
    // relaying. Waiting for the flag makes sure that the tick below has something to take.
    ASSERT_TRUE (t4atest::waitUntil ([] { return MyConf::toSendCmdOfSwitchSlot.load(); }));
    // The first tick may have sent commands of its own, so the lists are emptied to leave just the
    // relay.
    extenderA.clearReceived();
    extenderB.clearReceived();
    master.clearReceived();
    MyTimer::tick();

    EXPECT_EQ (g_iSlot, 2);
    EXPECT_GT (editor.refreshed, 0);
    for (auto* unit : { &extenderA, &extenderB, &master })
    {
        // The units take in messages on their own thread, so the command may arrive after the tick
        // has returned.
        ASSERT_TRUE (t4atest::waitUntil ([unit] { return ! unit->getCommands().empty(); }));
        const auto commands = unit->getCommands();
        EXPECT_EQ (commands.back().portNumber, 4);
        EXPECT_EQ (commands.back().command, SysExLayout::cmdSlotSelect);
        // Slot index 2 times 32 gives 64, and the mode is added to it. The report carried no mode,
        // so the relay fills in the DAW of that slot.
        EXPECT_EQ (commands.back().value, 64 + CtlMode::logic);
    }
    EXPECT_FALSE (MyConf::toSendCmdOfSwitchSlot);

    // A report of slot index 3 is ignored.
    master.sendSlotChange (0x60, 4);
    // Gives the report time to arrive. Checked at once, the flag would be down simply because
    // nothing had come in yet. Here 0x60 >> 5 is 3, one past the last slot index.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_FALSE (MyConf::toSendCmdOfSwitchSlot);
}

TEST_F (Transfer, AFaderLockIsRelayedAndRetriedAfterARunningTransfer)
{
    SimulatedUnit master (0x807), extender (0x813);
    // Connects to the master's input, without which its report would not be heard.
    MyTimer::tick();
    // The upper bits of 0x21 give slot index 1 and the lowest bit says locked.
    master.sendFaderLock (0x21, 4); // slot index 1, locked
    ASSERT_TRUE (t4atest::waitUntil ([] { return MyConf::toSendCmdOfLockFader.load(); }));
    EXPECT_TRUE (MyConf::lockFaderQ[1]);

    extender.clearReceived();
    // Raised by hand to stand for a running transfer. The tick must keep the request pending and
    // send nothing, as its command would otherwise land among the messages of the transfer.
    MyConf::sendingQ = true; // a transfer is running
    MyTimer::tick();
    EXPECT_TRUE (MyConf::toSendCmdOfLockFader);
    EXPECT_TRUE (extender.getCommands().empty());

    MyConf::sendingQ = false;
    MyTimer::tick();
    EXPECT_FALSE (MyConf::toSendCmdOfLockFader);
    ASSERT_TRUE (t4atest::waitUntil ([&extender] { return ! extender.getCommands().empty(); }));
    EXPECT_EQ (extender.getCommands().back().command, SysExLayout::cmdFaderLock);
    // The relay passes the value on as it was reported, slot and lock state together.
    EXPECT_EQ (extender.getCommands().back().value, 0x21);
}

TEST_F (Transfer, AReportArrivingWhileOneIsRelayedIsKeptForTheNextTick)
{
    SimulatedUnit master (0x807), extender (0x813);
    MyTimer::tick();

    // Pairs a command with the flag its report raises. The flags are atomic because reports and
    // ticks can meet on different threads.
    struct Case { int command; std::atomic<bool>* pending; };
    for (const auto& c : { Case { SysExLayout::cmdSlotSelect, &MyConf::toSendCmdOfSwitchSlot },
                           Case { SysExLayout::cmdFaderLock, &MyConf::toSendCmdOfLockFader } })
    {
        SCOPED_TRACE (c.command);
        // A report that comes in while the relay runs: the relay itself leaves it raised.
        const juce::uint8 report[] { SysExLayout::statusCommand, (juce::uint8) c.command, 0x40 };
        // Fed directly to the parser instead of through a unit, so that the report is certain to
        // be in before the relay below runs.
        Host::MidiInputHandler::parseReply (report, 3);
        // Relays without going through the tick. Taking the flag down is the tick's part; if the
        // relay did it, a report that came in meanwhile would be lost.
        ASSERT_TRUE (host->broadcastToAllEx (c.command));
        EXPECT_TRUE (c.pending->load()) << "the relay cleared a report it did not take";

        // The tick takes it once and relays it.
        extender.clearReceived();
        MyTimer::tick();
        EXPECT_FALSE (c.pending->load());
        // Looks for the command anywhere in the list, as others may arrive around it. The report
        // value 0x40 is slot index 2, which must be in the upper bits.
        ASSERT_TRUE (t4atest::waitUntil ([&extender, &c] {
            const auto commands = extender.getCommands();
            return std::any_of (commands.begin(), commands.end(), [&c] (const auto& cmd) { return cmd.command == c.command && (cmd.value >> 5) == 2; });
        })) << "the report did not reach the extender";
    }
}

TEST_F (Transfer, UnitsLearnTheHostSystemWhenThePortsChange)
{
    SimulatedUnit master (0x807);
    // The first tick sees the port list for the first time, which counts as a change.
    MyTimer::tick();
    ASSERT_TRUE (t4atest::waitUntil ([&master] { return ! master.getCommands().empty(); }));
    EXPECT_EQ (master.getCommands().back().command, SysExLayout::cmdHostSystem);
#if JUCE_MAC
    EXPECT_EQ (master.getCommands().back().value, 1);
#else
    EXPECT_EQ (master.getCommands().back().value, 0);
#endif

    // Nothing new: nothing sent again.
    master.clearReceived();
    MyTimer::tick();
    // Waits a little before checking that nothing came, since a message sent by the tick could
    // still be on its way.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    EXPECT_TRUE (master.getCommands().empty());

    // A unit plugged in: every unit hears it again.
    SimulatedUnit extender (0x808);
    MyTimer::tick();
    ASSERT_TRUE (t4atest::waitUntil ([&extender] { return ! extender.getCommands().empty(); }));
    EXPECT_EQ (extender.getCommands().back().command, SysExLayout::cmdHostSystem);
    // The master was cleared above, so a command here shows that the units already known are told
    // again, not just the new one.
    EXPECT_TRUE (t4atest::waitUntil ([&master] { return ! master.getCommands().empty(); }));
}

TEST (ReplyParsing, FlagsFromTheUnitsMessages)
{
    // The message bytes, the status flag they should set, and its value afterwards.
    struct Case { std::vector<juce::uint8> bytes; const std::atomic<std::int8_t>* flag; int expected; };
    // The answer to the check has one bit per slot: 5 is binary 101, and 0x7F comes out as 7, the
    // three slot bits. The 0xEC message goes to okBit with a 1 but to commonBit with a 0. A
    // different status byte, as in the last case, must leave the flag at noReply.
    const std::vector<Case> cases {
        { { 0x9A, 0x21, 0x05 }, &checkingBit, 5 },
        { { 0x9A, 0x21, 0x7F }, &checkingBit, 7 },
        { { 0x9A, 0x24, 0x01 }, &digestBit, 1 },
        { { 0x9A, 0x25, 0x00 }, &dataBit, 0 },
        { { 0x9A, 0x26, 0x01 }, &textsBit, 1 },
        { { 0x9A, 0x2C, 0x01 }, &presetBit, 1 },
        { { 0x9A, 0x2E, 0x00 }, &postsetBit, 0 },
        { { 0x9A, 0x30, 0x01 }, &commonBit, 1 },
        { { 0xEC, 0x2F, 0x01 }, &okBit, 1 },
        { { 0xEC, 0x2F, 0x00 }, &commonBit, 0 },
        { { 0x90, 0x21, 0x05 }, &checkingBit, noReply },
    };
    for (const auto& c : cases)
    {
        // Each case starts with no reply recorded, so a value left by the case before cannot pass
        // for this one.
        resetStatusBits();
        Host::MidiInputHandler::parseReply (c.bytes.data(), (int) c.bytes.size());
        EXPECT_EQ (c.flag->load(), c.expected) << std::hex << (int) c.bytes[0] << " " << (int) c.bytes[1] << " " << (int) c.bytes[2];
    }
}

TEST_F (Transfer, APortListThatChangesDuringTheWalkStartsItAgain)
{
    SimulatedUnit master (0x807);
    // Declared outside the callback, so the unit stays plugged in after the callback has returned.
    std::unique_ptr<SimulatedUnit> plugged;
    setSlotMode (1, CtlMode::bitwig);

    // A unit is plugged in while the transfer to the last listed port waits for its replies.
    juce::MessageManager::callAsync ([&plugged] { plugged = std::make_unique<SimulatedUnit> (0x815); });
    // The callback queued above runs when the transfer lets messages through during its waits, so
    // the new unit appears in the middle of the walk.
    updateAndSend();

    // Shows that the callback really ran during the walk; without it, the counts below would say
    // nothing.
    ASSERT_NE (plugged, nullptr);
    // The first walk transferred the slot to the master. The second asks again, finds the digest
    // in place and sends no further parts.
    EXPECT_EQ (count (master, SysExLayout::cmdDigestCheck), 2); // the walk started over
    EXPECT_EQ (count (master, SysExLayout::cmdDataPart), 9);    // the second time the slot was current
    EXPECT_EQ (count (*plugged, SysExLayout::cmdDataPart), 9);
    EXPECT_FALSE (bToSend[0] || bToSend[1] || bToSend[2]);
}

// The program's quit stops the device link from inside the transfer's waits, so inside
// the tick that runs it: the tick ends, and only then does its timer go.
TEST_F (Transfer, AStopDuringATicksTransferLetsTheTickEndAndThenEndsTheLink)
{
    SimulatedUnit master (0x807);
    setSlotMode (1, CtlMode::bitwig);
    startDeviceLink();

    // A timer whose callback runs on the message thread, so it gets its turn inside the waits of
    // the transfer. That is also where a real quit would come from.
    struct Poll final : juce::Timer
    {
        std::function<void()> check;
        void timerCallback() override { check(); }
    } poll;
    bool stoppedDuringTransfer = false;
    poll.check = [&]
    {
        // Both conditions together mean that a transfer is under way: a part has arrived and the
        // sending flag is still up.
        if (count (master, SysExLayout::cmdDataPart) >= 1 && MyConf::sendingQ)
        {
            // Stopped first, so that the stop below is not asked for a second time.
            poll.stopTimer();
            stopDeviceLink();
            stoppedDuringTransfer = true;
        }
    };
    poll.startTimer (1);

    // Waits for the stop and also for the end of the transfer, since the tick goes on after
    // stopDeviceLink has returned. The long limit leaves room for the stretched waits.
    ASSERT_TRUE (t4atest::waitUntil ([&] { return stoppedDuringTransfer && ! MyConf::sendingQ; }, 30000));
    EXPECT_EQ (g_timer, nullptr);
    EXPECT_EQ (count (master, SysExLayout::cmdDataPart), 9) << "the tick's transfer ran to its end";
}

// Quitting stops the message loop for good, so this runs in a child process (a gtest
// death test in the "threadsafe" style re-runs this binary).
TEST_F (Transfer, AQuitDuringATransferStopsItBeforeItsNextMessageAndStoresNoDigest)
{
    const auto child = [this]
    {
        // The inner function ends before the process does, so the unit and the timer are destroyed
        // properly; std::exit does not run the destructors of locals. Its numbers 1 to 5 tell
        // which check failed, and 0 is success.
        const int code = [this]
        {
            SimulatedUnit master (0x807);
            setSlotMode (1, CtlMode::bitwig);
            theHost->setCurrentOutputDevice (t4atest::unitPort ("T4-A", 4));
            struct Poll final : juce::Timer
            {
                std::function<void()> check;
                void timerCallback() override { check(); }
            } poll;
            int partsAtQuit = 0;
            poll.check = [&]
            {
                // Two parts are in, so the transfer is well under way with more parts still to
                // come.
                if (count (master, SysExLayout::cmdDataPart) >= 2)
                {
                    poll.stopTimer();
                    partsAtQuit = count (master, SysExLayout::cmdDataPart);
                    juce::MessageManager::getInstance()->stopDispatchLoop(); // the window's close
                }
            };
            poll.startTimer (1);
            // Does not return until the transfer has ended. The poll above runs within its waits,
            // so the quit falls into the middle of this call.
            const auto result = theHost->sendCurrMappings (0x807);
            const auto parts = count (master, SysExLayout::cmdDataPart);
            if (result.getErrorMessage() != "Not finished: T4-A Rivo was closing.")
                return 1;
            // The quit came in the wait after a part; the unit may take that part in only
            // after the quit was seen, but no later part is sent.
            if (partsAtQuit < 2 || parts < partsAtQuit || parts > partsAtQuit + 1 || parts >= SysExLayout::numDataParts)
                return 2;
            // The digest and the texts follow the data parts, so neither may have been sent after
            // an early stop.
            if (count (master, SysExLayout::cmdDigestStore) != 0 || count (master, SysExLayout::cmdTextPart) != 0)
                return 3;
            // Nor does a later transfer send anything.
            if (theHost->sendCurrMappings (0x807).wasOk() || count (master, SysExLayout::cmdDataPart) != parts)
                return 4;
            return MyConf::sendingQ ? 5 : 0;
        }();
        std::exit (code);
    };
    // gtest runs the call in the child process and compares its exit code here, so the stopped
    // message loop does not affect the tests that follow.
    EXPECT_EXIT (child(), ::testing::ExitedWithCode (0), "");
}

TEST_F (Transfer, TheDeviceLinkTicksFromItsStartUntilItsStop)
{
    startDeviceLink();
    ASSERT_NE (g_timer, nullptr);
    EXPECT_TRUE (g_timer->isTimerRunning());
    // The first tick is due after the short period used when a transfer has just run, not after
    // the idle one.
    EXPECT_EQ (g_timer->getTimerInterval(), MyTimer::periodAfterTransferMs);
    stopDeviceLink();
    EXPECT_EQ (g_timer, nullptr);
}
