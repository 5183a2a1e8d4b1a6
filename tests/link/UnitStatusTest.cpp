// What the status line says of each connected unit, from the transfers' records.

#include "link/UnitStatus.h"

#include <gtest/gtest.h>

using namespace NsT4a;

TEST (UnitStatus, EachAutoTransferPortWithItsLastTransfer)
{
    // Only the ports the automatic transfer uses are units on the line.
    const juce::StringArray ports { "T4-A 1", "T4-A 4", "T4-B1 4", "Other synth 4", "VEXA Midi 1", "T4-B2 4" };
    UnitTransferRecords records;
    records.clock = [] { return (juce::uint32) 5000; };
    records.transferStarted ("T4-B1 4");
    records.transferStarted ("VEXA Midi 1");
    records.transferEnded ("VEXA Midi 1", juce::Result::fail ("Time out!"));
    records.transferStarted ("T4-A 4");
    records.transferEnded ("T4-A 4", juce::Result::ok());

    struct Case { bool editsWaiting; UnitStatusEntry::Kind masterKind; const char* masterWords; };
    for (const auto c : { Case { false, UnitStatusEntry::holdsMapping, StrUnitHolds },
                          Case { true, UnitStatusEntry::waiting, StrUnitWaiting } })
    {
        SCOPED_TRACE (c.editsWaiting);
        const auto entries = unitStatusEntries (ports, records, c.editsWaiting);
        ASSERT_EQ (entries.size(), 4);
        EXPECT_EQ (entries[0].text, juce::String ("T4-A (T4-A 4): ") + c.masterWords);
        EXPECT_EQ (entries[0].kind, c.masterKind);
        EXPECT_EQ (entries[1].text, juce::String ("T4-B (T4-B1 4): ") + StrUnitSending);
        EXPECT_EQ (entries[1].kind, UnitStatusEntry::sending);
        EXPECT_EQ (entries[2].text, juce::String ("VEXA Midi 1 (VEXA Midi 1): ") + StrUnitFailed + "Time out! (trying again in 2 s)");
        EXPECT_EQ (entries[2].kind, UnitStatusEntry::failed);
        EXPECT_EQ (entries[3].text, juce::String ("T4-B2 (T4-B2 4): ") + StrUnitNotSent);
        EXPECT_EQ (entries[3].kind, UnitStatusEntry::waiting);
    }

    // A later success replaces a failure; clearing forgets everything.
    records.transferEnded ("VEXA Midi 1", juce::Result::ok());
    EXPECT_EQ (records.stateOf ("VEXA Midi 1").kind, PortTransferState::sent);
    records.clear();
    EXPECT_EQ (records.stateOf ("T4-A 4").kind, PortTransferState::notSent);
}
