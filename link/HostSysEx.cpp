/*
 * Forwards each call to the overload of the same name that takes a document, passing the host's
 * live one.
 */
#include "HostSysEx.h"

#include "Host.h"
#include "HostState.h"
#include "link/protocol/SysExEncoder.h"
#include "link/protocol/SysExMessages.h"

namespace NsT4a
{
namespace
{
juce::ValueTree hostDocument()
{
    // The invalid tree lets both message functions still return a message before the host exists.
    return host != nullptr ? host->getCurrentMap() : juce::ValueTree();
}
} // namespace

void updateArrayOfDataAndTexts (int unit)
{
    if (host != nullptr)
        updateArrayOfDataAndTexts (host->getCurrentMap(), unit);
}

juce::MidiMessage theDataSendingOfSlot (int pid, int slotId, int part)
{
    return theDataSendingOfSlot (hostDocument(), pid, slotId, part);
}

juce::MidiMessage theTextsSendingOfPartOfSlot (int slotId, int part)
{
    return theTextsSendingOfPartOfSlot (hostDocument(), slotId, part);
}
} // namespace NsT4a
