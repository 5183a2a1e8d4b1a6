/*
 * Defines the encoder's process-wide buffers and resets them: a slot's text list is refilled with
 * blank entries, and the records, packed bytes and digests go back to zero. The change flags keep
 * their values.
 */
#include "link/protocol/EncoderState.h"

#include "link/protocol/SysExEncoder.h"

NsT4a::RecordTable arrCurrMode[MyConf::numModels][MyConf::numSlots] {};
NsT4a::PackedSlot g_sendingDataForCurrMode[MyConf::numModels][MyConf::numSlots] {};
juce::StringArray g_flagsTextsForSlot[MyConf::numSlots];
int g_currDigests[MyConf::numModels][MyConf::numSlots] {};
bool bChged[MyConf::numSlots] = { false, false, false };
bool bToSend[MyConf::numSlots] = { false, false, false };

namespace NsT4a
{
juce::String nilTextEntry()
{
    return addFrontByteForText (kNilText);
}

void prepareEncoderBuffers()
{
    const auto nilEntry = nilTextEntry();

    for (int s = 0; s < MyConf::numSlots; ++s)
    {
        auto& texts = g_flagsTextsForSlot[s];
        // Emptying first keeps a repeated call from appending a second set of entries; clearQuick
        // keeps the storage for the refill.
        texts.clearQuick();
        texts.ensureStorageAllocated (numTextEntriesPerSlot);
        for (int i = 0; i < numTextEntriesPerSlot; ++i)
            texts.add (nilEntry);

        for (int u = 0; u < MyConf::numModels; ++u)
        {
            arrCurrMode[u][s] = {};
            g_sendingDataForCurrMode[u][s].fill (0);
            g_currDigests[u][s] = 0;
        }
    }
}
} // namespace NsT4a
