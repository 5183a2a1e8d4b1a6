// What the status line says of each connected unit, from the transfers' records.

#include "link/UnitStatus.h"
#include "support/VirtualMidi.h"

#include <gtest/gtest.h>

using namespace NsT4a;

// A record moves from not sent through sending to sent or failed, and the status entries are built
// from those records and the port list alone.
TEST (UnitStatus, EachAutoTransferPortWithItsLastTransfer)
{
    // Only the ports the automatic transfer uses are units on the line.
    using t4atest::unitPort;
    const auto a4 = unitPort ("T4-A", 4), b1 = unitPort ("T4-B1", 4), b2 = unitPort ("T4-B2", 4);
    // Six ports give four entries, in the order of this list: port 1 of the T4-A and the other
    // synth are left out.
    const juce::StringArray ports { unitPort ("T4-A", 1), a4, b1, "Other synth 4", "VEXA Midi 1", b2 };
    UnitTransferRecords records;
    // The clock stands still at 5000, so the countdown in the failure text stays at 2 s however
    // long the test takes.
    records.clock = [] { return (juce::uint32) 5000; };
    // A start without an end leaves this port sending in both cases below.
    records.transferStarted (b1);
    records.transferStarted ("VEXA Midi 1");
    records.transferEnded ("VEXA Midi 1", juce::Result::fail ("Time out!"));
    records.transferStarted (a4);
    records.transferEnded (a4, juce::Result::ok());

    // Waiting edits change the entry of the T4-A alone; the T4-B2 has no record and reads as
    // waiting either way.
    struct Case { bool editsWaiting; UnitStatusEntry::Kind masterKind; const char* masterWords; };
    for (const auto c : { Case { false, UnitStatusEntry::holdsMapping, StrUnitHolds },
                          Case { true, UnitStatusEntry::waiting, StrUnitWaiting } })
    {
        SCOPED_TRACE (c.editsWaiting);
        const auto entries = unitStatusEntries (ports, records, c.editsWaiting);
        // The count is asserted because the lines below index the entries.
        ASSERT_EQ (entries.size(), 4);
        EXPECT_EQ (entries[0].text, "T4-A (" + a4 + "): " + c.masterWords);
        EXPECT_EQ (entries[0].kind, c.masterKind);
        EXPECT_EQ (entries[1].text, "T4-B (" + b1 + "): " + StrUnitSending);
        EXPECT_EQ (entries[1].kind, UnitStatusEntry::sending);
        EXPECT_EQ (entries[2].text, juce::String ("VEXA Midi 1 (VEXA Midi 1): ") + StrUnitFailed + "Time out! (trying again in 2 s)");
        EXPECT_EQ (entries[2].kind, UnitStatusEntry::failed);
        EXPECT_EQ (entries[3].text, "T4-B2 (" + b2 + "): " + StrUnitNotSent);
        EXPECT_EQ (entries[3].kind, UnitStatusEntry::waiting);
    }

    // A later success replaces a failure; clearing forgets everything.
    records.transferEnded ("VEXA Midi 1", juce::Result::ok());
    EXPECT_EQ (records.stateOf ("VEXA Midi 1").kind, PortTransferState::sent);
    records.clear();
    EXPECT_EQ (records.stateOf (a4).kind, PortTransferState::notSent);
}
