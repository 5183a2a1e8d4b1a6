/*
 * Builds the SysEx messages of a transfer from the buffers the encoder has filled. Each builder
 * starts from a common frame, fills in the slot, part or digest fields and returns a MidiMessage;
 * messagesOfFullTransfer puts them in sending order. The document supplies only the DAW modes
 * here, while records, texts and digests come from the shared buffers, so
 * updateArrayOfDataAndTexts must have run for the unit beforehand.
 */
#include "link/protocol/SysExMessages.h"

#include "link/protocol/Digest.h"
#include "link/protocol/EncoderState.h"
#include "link/protocol/SysExEncoder.h"
#include "model/Indexes.h"

namespace NsT4a
{
namespace L = SysExLayout;

namespace
{
/** A message of the given size that starts as preSend, with its addressee and command. */
std::vector<std::uint8_t> startMessage (int size, int addressedPid, std::uint8_t command)
{
    // The body starts as zeros, so payload bytes a builder leaves alone are still valid 7-bit
    // data. The id and command are stored after the prefix is copied, so they replace whatever it
    // holds there.
    std::vector<std::uint8_t> bytes ((size_t) size, 0);
    std::copy (preSend.begin(), preSend.begin() + Messages::startSize(), bytes.begin());
    bytes[L::offPidHigh] = L::pidHigh (addressedPid);
    bytes[L::offPidLow] = L::pidLow (addressedPid);
    bytes[L::offCommand] = (std::uint8_t) (command & 0x7F);
    bytes.back() = L::sysexEnd;
    return bytes;
}

juce::MidiMessage toMessage (const std::vector<std::uint8_t>& bytes)
{
    // MidiMessage takes its own copy of the bytes, so the vector may go out of scope.
    return juce::MidiMessage (bytes.data(), (int) bytes.size());
}

/** The slot/mode byte of a slot, with the mode of the document's current unit. */
std::uint8_t slotModeByteOf (const juce::ValueTree& document, int slotId)
{
    // Slot 2 with mode 3 gives 1 * 32 + 3 = 35. slotModeByte raises a mode below 1 to 1, so a slot
    // without a DAW cannot be recognised from this byte.
    return (std::uint8_t) (L::slotModeByte (base0 (slotId), slotModeInDocument (document, slotId)) & 0x7F);
}

/** Position of a unit's buffers: anything outside the family uses the master unit's. */
int unitIndexOf (int pid) noexcept
{
    return juce::jmax (0, modelIndexForPid (pid));
}
} // namespace

juce::MidiMessage theDataSendingOfSlot (const juce::ValueTree& document, int pid, int slotId, int part)
{
    // All extenders share one address in the message, but the payload below is taken from the
    // buffers of the unit pid itself.
    auto bytes = startMessage (L::dataPartSize, L::addressedPid (pid), L::cmdDataPart);
    bytes[L::offSlotMode] = slotModeByteOf (document, slotId);
    bytes[L::offPartNumber] = (std::uint8_t) (part & 0x7F);
    bytes[L::offItemCount] = (std::uint8_t) L::recordsPerDataPart;

    if (checkSlotID (slotId))
    {
        const auto& packed = g_sendingDataForCurrMode[unitIndexOf (pid)][base0 (slotId)];
        // Part 2 starts at byte 224 and carries records 28 to 55. The range test leaves zeros for
        // a part outside 1..9, and the mask keeps payload bytes from being taken for status bytes.
        const int first = base0 (part) * L::dataPayloadSize;
        for (int i = 0; i < L::dataPayloadSize; ++i)
            if (juce::isPositiveAndBelow (first + i, L::packedSlotSize))
                bytes[(size_t) (L::offPayload + i)] = (std::uint8_t) (packed[(size_t) (first + i)] & 0x7F);
    }
    return toMessage (bytes);
}

juce::MidiMessage theTextsSendingOfPartOfSlot (const juce::ValueTree& document, int slotId, int part)
{
    auto bytes = startMessage (L::textPartSize, MyConf::pids[0], L::cmdTextPart);
    bytes[L::offSlotMode] = slotModeByteOf (document, slotId);
    bytes[L::offPartNumber] = (std::uint8_t) (part & 0x7F);
    bytes[L::offItemCount] = (std::uint8_t) L::textsPerPart;

    // An invalid slot id gets this empty list, so all ten entries fall back to nilEntry.
    static const juce::StringArray noTexts;
    const auto& texts = checkSlotID (slotId) ? g_flagsTextsForSlot[base0 (slotId)] : noTexts;
    const auto nilEntry = nilTextEntry();

    auto* out = bytes.data() + L::offPayload;
    for (int k = 0; k < L::textsPerPart; ++k)
    {
        // Each entry fills exactly its 17 bytes: a missing entry shows nothing, a short
        // one is filled with blanks, and no byte may reach 0x80.
        const int index = base0 (part) * L::textsPerPart + k;
        // This refers to a string in the list or to nilEntry, which therefore has to outlive the
        // loop. Part 3 with k = 4 reads entry 24.
        const auto& entry = juce::isPositiveAndBelow (index, texts.size()) ? texts.getReference (index) : nilEntry;
        auto chars = entry.getCharPointer();
        // An entry longer than 17 characters is cut here, which keeps the next one at its fixed
        // offset.
        for (int i = 0; i < L::textEntrySize; ++i)
        {
            const auto c = chars.isEmpty() ? (juce::juce_wchar) ' ' : chars.getAndAdvance();
            *out++ = (std::uint8_t) (c < 0x80 ? c : '?');
        }
    }
    return toMessage (bytes);
}

juce::MidiMessage theDigestSending (int pid, std::uint8_t command)
{
    auto bytes = startMessage (L::digestMessageSize, L::addressedPid (pid), command);
    const int u = unitIndexOf (pid);
    // The stored digests go through getFinalDigest before they are split into three bytes. The
    // fields start at offsets 6, 9 and 12, and the layout is the same whichever digest command is
    // given.
    for (int s = 0; s < MyConf::numSlots; ++s)
        L::writeDigestField (getFinalDigest (g_currDigests[u][s]), bytes.data() + L::offDigests + s * L::digestFieldSize);
    return toMessage (bytes);
}

std::vector<juce::MidiMessage> messagesOfFullTransfer (const juce::ValueTree& document, int pid)
{
    std::vector<juce::MidiMessage> messages;
    for (int slotId = MyConf::baseSlotID; slotId <= MyConf::maxSlotID; ++slotId)
    {
        // A slot without a valid mode sends no parts, though the digest message still has a field
        // for it.
        if (! slotModeInDocument (document, slotId).isValid())
            continue;
        for (int part = 1; part <= L::numDataParts; ++part)
            messages.push_back (theDataSendingOfSlot (document, pid, slotId, part));
        if (inRangeOfMainPidP (pid))
            for (int part = 1; part <= L::numTextParts; ++part)
                messages.push_back (theTextsSendingOfPartOfSlot (document, slotId, part));
    }
    // The digest store comes last, after the parts it describes, and is added even when no slot
    // has a mode. With three mapped slots the master unit gets 3 * (9 + 8) + 1 = 52 messages and
    // an extender 28.
    messages.push_back (theDigestSending (pid, L::cmdDigestStore));
    return messages;
}

juce::String hexText (const std::uint8_t* bytes, int count)
{
    // A group size of 1 puts a blank between bytes, as in "F0 1D 03".
    return juce::String::toHexString (bytes, count, 1).toUpperCase();
}

juce::String hexText (const juce::MidiMessage& message)
{
    return hexText (message.getRawData(), message.getRawDataSize());
}
} // namespace NsT4a
