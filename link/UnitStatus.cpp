/*
 * Keeps one transfer state per output port name and turns those states into the lines of the unit
 * status display. A transfer reports its start and its end here, and both wake the listeners. A
 * failure also sets the time of the next try, which portDueForRetry compares with the same clock.
 * unitStatusEntries joins the port list, the records and the flag for waiting edits into text. The
 * map has no lock, so calls must stay on one thread.
 */
#include "UnitStatus.h"

#include "HostState.h"
#include "link/protocol/PortNumbers.h"
#include "firmware/product/Product.h"

namespace NsT4a
{
void UnitTransferRecords::transferStarted (const juce::String& port)
{
    auto& state = states[port];
    // The failure count stays as it is, so a retry that fails again gets a longer pause.
    state.kind = PortTransferState::sending;
    state.failure.clear();
    sendChangeMessage();
}

void UnitTransferRecords::transferEnded (const juce::String& port, const juce::Result& result)
{
    auto& state = states[port];
    if (result.wasOk())
    {
        // Replacing the whole state also sets the failure count back to 0, so a later failure
        // starts again at the shortest pause.
        state = { PortTransferState::sent, {} };
    }
    else
    {
        state.kind = PortTransferState::failed;
        state.failure = result.getErrorMessage();
        ++state.failuresInARow;
        // The pause runs 2, 4, 8, 16, 32 s; the sixth failure gives 64 s, cut to 60 s below.
        // Limiting the shift to 5 keeps a long row of failures from overflowing it.
        const auto pause = firstRetryPauseMs << juce::jmin (state.failuresInARow - 1, 5);
        state.retryAtMs = clock() + juce::jmin (pause, maxRetryPauseMs);
    }
    sendChangeMessage();
}

juce::String UnitTransferRecords::portDueForRetry (const juce::StringArray& ports) const
{
    const auto now = clock();
    // List order decides between several due ports, not which has waited longest.
    for (const auto& port : ports)
        if (const auto found = states.find (port); found != states.end() && found->second.kind == PortTransferState::failed
                                                   && (juce::int32) (now - found->second.retryAtMs) >= 0)
            return port;
    return {};
}

void UnitTransferRecords::forgetPortsNotIn (const juce::StringArray& ports)
{
    bool changed = false;
    for (auto it = states.begin(); it != states.end();)
    {
        if (ports.contains (it->first))
        {
            ++it;
            continue;
        }
        // erase hands back the next valid iterator. The failure count goes too, so a port that
        // returns starts as not sent.
        it = states.erase (it);
        changed = true;
    }
    if (changed)
        sendChangeMessage();
}

PortTransferState UnitTransferRecords::stateOf (const juce::String& port) const
{
    // find, unlike operator[], adds no entry for an unknown port.
    const auto found = states.find (port);
    return found != states.end() ? found->second : PortTransferState {};
}

void UnitTransferRecords::clear()
{
    states.clear();
    sendChangeMessage();
}

UnitTransferRecords& unitTransferRecords()
{
    static UnitTransferRecords records;
    return records;
}

juce::Array<UnitStatusEntry> unitStatusEntries (const juce::StringArray& outputNames, const UnitTransferRecords& records,
                                                bool editsWaiting)
{
    juce::Array<UnitStatusEntry> entries;
    for (const auto& port : outputNames)
    {
        if (! isAutoTransferPortP (port))
            continue;
        UnitStatusEntry entry;
        entry.port = port;
        const auto unit = modelIndexForPid ((vexa::Product::PID) vexa::Product::pidFromDeviceName (port));
        entry.unitName = unit >= 0 ? juce::String (MyConf::names[(size_t) unit]) : port;

        const auto state = records.stateOf (port);
        juce::String words;
        switch (state.kind)
        {
            case PortTransferState::sending: entry.kind = UnitStatusEntry::sending; words = StrUnitSending; break;
            case PortTransferState::failed:
            {
                entry.kind = UnitStatusEntry::failed;
                // The signed difference stays right when the counter wraps, and is negative once
                // the pause is over.
                const auto left = (juce::int32) (state.retryAtMs - records.clock());
                // Rounds up to whole seconds: 1500 ms left shows 2, and 300 ms overdue gives 0,
                // raised to 1.
                words = StrUnitFailed + state.failure
                      + juce::String (StrUnitRetryIn).replace ("%SECONDS%", juce::String (juce::jmax (1, (left + 999) / 1000)));
                break;
            }
            case PortTransferState::sent:
                // The flag is shared by the whole list, so one waiting edit turns every sent unit
                // to waiting.
                entry.kind = editsWaiting ? UnitStatusEntry::waiting : UnitStatusEntry::holdsMapping;
                words = editsWaiting ? StrUnitWaiting : StrUnitHolds;
                break;
            case PortTransferState::notSent: entry.kind = UnitStatusEntry::waiting; words = StrUnitNotSent; break;
        }
        entry.text = entry.unitName + " (" + port + "): " + words;
        entries.add (entry);
    }
    return entries;
}

bool editsWaitingToBeSent()
{
    for (int i = 0; i < MyConf::numSlots; ++i)
        if (bChged[i] || bToSend[i])
            return true;
    return false;
}
} // namespace NsT4a
