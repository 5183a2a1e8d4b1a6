#include "UnitStatus.h"

#include "HostState.h"
#include "link/protocol/PortNumbers.h"
#include "firmware/product/Product.h"

namespace NsT4a
{
void UnitTransferRecords::transferStarted (const juce::String& port)
{
    states[port] = { PortTransferState::sending, {} };
    sendChangeMessage();
}

void UnitTransferRecords::transferEnded (const juce::String& port, const juce::Result& result)
{
    states[port] = result.wasOk() ? PortTransferState { PortTransferState::sent, {} }
                                  : PortTransferState { PortTransferState::failed, result.getErrorMessage() };
    sendChangeMessage();
}

PortTransferState UnitTransferRecords::stateOf (const juce::String& port) const
{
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
            case PortTransferState::failed: entry.kind = UnitStatusEntry::failed; words = StrUnitFailed + state.failure; break;
            case PortTransferState::sent:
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
