/*
 * Rebuilds a SysExDump from the raw bytes of a mapping transfer and refuses one that is incomplete
 * or inconsistent. decodeSysExDump cuts the bytes into messages at F0 and F7 and hands them in
 * order to one Reader, whose read checks a message and files its payload under its slot in the
 * caller's dump. Once the bytes run out, finish looks for gaps and recomputes the slot digests.
 * Parts may come in any order, but they must agree on the unit and on a slot's mode. The first
 * failure ends the decoding, and its text names the place.
 */
#include "link/protocol/SysExDecoder.h"

#include "link/protocol/Digest.h"
#include "link/protocol/SysExEncoder.h"
#include "link/protocol/SysExMessages.h"
#include "model/Indexes.h"

namespace NsT4a
{
namespace
{
namespace L = SysExLayout;

juce::String hexByte (int value) { return juce::String::toHexString (value & 0xFF).paddedLeft ('0', 2).toUpperCase(); }

juce::String nameOfCommand (int command)
{
    switch (command)
    {
        case L::cmdDataPart:    return "data part";
        case L::cmdTextPart:    return "text part";
        case L::cmdDigestStore: return "digest store";
        case L::cmdDigestCheck: return "digest check";
        default:                return "command " + hexByte (command);
    }
}

int sizeOfCommand (int command)
{
    switch (command)
    {
        case L::cmdDataPart:    return L::dataPartSize;
        case L::cmdTextPart:    return L::textPartSize;
        default:                return L::digestMessageSize;
    }
}

juce::String slotName (int slotIndex, int mode)
{
    // An invalid mode is left out of the name; finish and readPart pass 0 where no valid mode is
    // at hand.
    auto name = "slot " + juce::String (base1 (slotIndex));
    if (CtlMode (mode).isValid())
        name << " (" << CtlMode (mode).getName() << ")";
    return name;
}

/** The numbers (1-based) of the parts not yet seen, as "3, 4, 9". */
template <size_t N>
juce::String missingParts (const std::array<bool, N>& seen)
{
    juce::StringArray missing;
    for (size_t i = 0; i < N; ++i)
        if (! seen[i])
            missing.add (juce::String ((int) i + 1));
    return missing.joinIntoString (", ");
}

// Files messages into a dump it refers to but does not own, so the dump must outlive it. Call read
// for the messages in order, then finish: the unit and the parts seen carry over from call to
// call.
class Reader
{
public:
    explicit Reader (SysExDump& d) : dump (d) {}

    /** Reads message number n (1-based) of size bytes. */
    juce::Result read (int n, const std::uint8_t* m, int size)
    {
        const auto where = "message " + juce::String (n);

        // The size test stands first so that m[1] and m[2] are read only when they exist. m[0] is
        // not compared, as decodeSysExDump has already found F0 there.
        if (size < (int) L::header.size() || m[1] != L::header[1] || m[2] != L::header[2])
            return juce::Result::fail (where + " is not a T4 mapping message: it starts "
                                       + hexText (m, juce::jmin (size, 3)) + ", a T4 unit's messages start "
                                       + hexText (L::header.data(), (int) L::header.size()));

        if (size < L::offCommand + 2)
            return juce::Result::fail (where + " is malformed: " + juce::String (size) + " bytes are too few for a mapping message");

        // Data bytes carry 7 bits, so the id comes in two: 0x10 and 0x07 give (0x10 << 7) | 0x07 =
        // 0x807.
        const int pid = (m[L::offPidHigh] << 7) | m[L::offPidLow];
        if (pid != MyConf::pids[0] && pid != MyConf::pids[1])
            return juce::Result::fail (where + " names product id 0x" + juce::String::toHexString (pid)
                                       + ", which is neither a T4-A (0x807) nor a T4-B (0x808)");
        // 0 means no message has named a unit yet; the first one sets the id that the rest must
        // repeat.
        if (dump.addressedPid == 0)
            dump.addressedPid = pid;
        else if (dump.addressedPid != pid)
            return juce::Result::fail (where + " names product id 0x" + juce::String::toHexString (pid)
                                       + " where the messages before it name 0x" + juce::String::toHexString (dump.addressedPid)
                                       + ": a dump holds one unit");

        const int command = m[L::offCommand];
        if (command != L::cmdDataPart && command != L::cmdTextPart && command != L::cmdDigestStore && command != L::cmdDigestCheck)
            return juce::Result::fail (where + " carries command " + hexByte (command)
                                       + ", which is not part of a mapping (data part 25, text part 26, digest 21 or 24)");

        // This must come before the switch: readPart and readDigests index arrays and read at
        // fixed offsets without checking those ranges themselves.
        if (! L::isWellFormedMappingMessage (m, size))
            return juce::Result::fail (where + " (" + nameOfCommand (command) + ") is malformed: " + juce::String (size)
                                       + " bytes where a " + nameOfCommand (command) + " has "
                                       + juce::String (sizeOfCommand (command)) + ", or its part number, count or slot is out of range");

        switch (command)
        {
            case L::cmdDataPart:    return readPart (where, m, true);
            case L::cmdTextPart:    return readPart (where, m, false);
            case L::cmdDigestStore: return readDigests (m);
            default:                return juce::Result::ok(); // a check asks; it carries nothing to keep
        }
    }

    /** After the last message: every slot complete and matching its digest. */
    juce::Result finish() const
    {
        if (! hasDigestStore)
            return juce::Result::fail ("the dump is truncated: it ends without the digest store message (command 24) "
                                       "that closes a transfer");

        bool anySlot = false;
        for (int s = 0; s < MyConf::numSlots; ++s)
        {
            const auto& slot = dump.slots[(size_t) s];
            if (! slot.present)
            {
                // A stored digest of 0 lets a slot be absent; any other value means that its parts
                // should have been in the dump.
                if (slot.digest != 0)
                    return juce::Result::fail ("the dump is truncated: its digest store names " + slotName (s, 0)
                                               + ", but none of that slot's parts are in it");
                continue;
            }
            anySlot = true;

            if (const auto missing = missingParts (slot.dataParts); missing.isNotEmpty())
                return juce::Result::fail ("the dump is truncated: " + slotName (s, slot.mode) + " lacks data part(s) " + missing);
            if (dump.isMaster())
                if (const auto missing = missingParts (slot.textParts); missing.isNotEmpty())
                    return juce::Result::fail ("the dump is truncated: " + slotName (s, slot.mode) + " lacks text part(s) " + missing);

            const auto texts = textListOf (slot);
            const auto* slotTexts = dump.isMaster() ? &texts : nullptr;
            // The store keeps 7-bit fields, so the computed digest is cut down the same way before
            // comparing: 10000000 is 0x989680 and becomes 0x181600.
            const auto digest = getFinalDigest (slotDigestOf (slot.packed, slotTexts, slot.mode));
            // A dump an earlier build wrote carries digests taken with the C library's sine.
            if (digest != slot.digest
                && getFinalDigest (slotDigestOf (slot.packed, slotTexts, slot.mode, DigestSine::cLibrary)) != slot.digest)
            {
                std::uint8_t stored[L::digestFieldSize], computed[L::digestFieldSize];
                L::writeDigestField (slot.digest, stored);
                L::writeDigestField (digest, computed);
                return juce::Result::fail ("digest mismatch in " + slotName (s, slot.mode) + ": the dump's digest store says "
                                           + hexText (stored, L::digestFieldSize) + ", the slot's parts give "
                                           + hexText (computed, L::digestFieldSize) + "; the dump is corrupted");
            }
        }

        if (! anySlot)
            return juce::Result::fail ("the dump holds no slot: it has no data part");
        return juce::Result::ok();
    }

private:
    SysExDump& dump;
    bool hasDigestStore = false;

    juce::Result readPart (const juce::String& where, const std::uint8_t* m, bool data)
    {
        const int slotIndex = L::slotIndexOfSlotModeByte (m[L::offSlotMode]);
        const int mode = L::modeOfSlotModeByte (m[L::offSlotMode]);
        const int part = m[L::offPartNumber];
        auto& slot = dump.slots[(size_t) slotIndex];

        if (! CtlMode (mode).isValid())
            return juce::Result::fail (where + " names DAW mode " + juce::String (mode) + " for " + slotName (slotIndex, 0)
                                       + ": a mode is 1.." + juce::String (numModes));
        if (slot.present && slot.mode != mode)
            return juce::Result::fail (where + " names " + CtlMode (mode).getName() + " for " + slotName (slotIndex, slot.mode)
                                       + ", whose parts before it name " + CtlMode (slot.mode).getName());
        if (! data && ! dump.isMaster())
            return juce::Result::fail (where + " is a text part, which only the T4-A is sent, in a dump for a T4-B");

        // Data and text parts are numbered separately from 1, so each kind has its own seen flags;
        // part 1 uses index 0.
        auto& seen = data ? slot.dataParts[(size_t) base0 (part)] : slot.textParts[(size_t) base0 (part)];
        if (seen)
            return juce::Result::fail (where + " repeats " + (data ? "data" : "text") + " part " + juce::String (part) + " of "
                                       + slotName (slotIndex, mode));
        seen = true;

        // The first part of a slot, of either kind, fixes its mode and fills the text list with
        // blanks. The list needs its full length before the text branch runs: StringArray::set
        // appends when the index lies past the end, so a later part arriving first would land in
        // the wrong place.
        if (! slot.present)
        {
            slot.present = true;
            slot.mode = mode;
            slot.texts.clearQuick();
            for (int i = 0; i < L::numTexts; ++i)
                slot.texts.add (nilTextEntry());
        }

        if (data)
        {
            // The payload is kept twice: unpacked as records, and still packed because finish
            // takes the digest over the packed bytes.
            L::unpackDataPart (m, slot.records);
            // Part 3 starts at 2 * dataPayloadSize, so the parts land in the right places whatever
            // order they come in.
            const int first = base0 (part) * L::dataPayloadSize;
            std::copy (m + L::offPayload, m + L::offPayload + L::dataPayloadSize, slot.packed.begin() + first);
        }
        else
        {
            // The explicit length bounds the copy to one entry instead of relying on a terminator.
            // ASCII can hold the bytes, as decodeSysExDump ends a message at the first byte of
            // 0x80 or more.
            for (int k = 0; k < L::textsPerPart; ++k)
                slot.texts.set (L::firstTextOfPart (m) + k,
                                juce::String (juce::CharPointer_ASCII ((const char*) L::textEntryOfPart (m, k)), (size_t) L::textEntrySize));
        }
        return juce::Result::ok();
    }

    juce::Result readDigests (const std::uint8_t* m)
    {
        hasDigestStore = true;
        // Sets digest without touching present, which is how finish can tell a slot whose parts
        // are lacking.
        for (int s = 0; s < MyConf::numSlots; ++s)
            dump.slots[(size_t) s].digest = L::readDigestField (m + L::offDigests + s * L::digestFieldSize);
        return juce::Result::ok();
    }

    /** The whole text list of a master unit's slot as the encoder keeps it: the 80
        texts of the dump, then the other units' entries, which never change. */
    static juce::StringArray textListOf (const DumpedSlot& slot)
    {
        auto list = slot.texts;
        while (list.size() < numTextEntriesPerSlot)
            list.add (nilTextEntry());
        return list;
    }
};
} // namespace

juce::Result decodeSysExDump (const std::uint8_t* bytes, std::size_t size, SysExDump& dump)
{
    // Reset first, so nothing from an earlier decode remains. After a failure the dump holds
    // whatever was read up to then, so use it only when the result is ok.
    dump = {};
    if (size == 0)
        return juce::Result::fail ("the file is empty: it holds no SysEx message");

    Reader reader (dump);
    std::size_t pos = 0;
    while (pos < size)
    {
        if (bytes[pos] != 0xF0)
            return juce::Result::fail ("byte " + juce::String ((juce::int64) pos) + " (" + hexByte (bytes[pos])
                                       + ") is not the start of a SysEx message (F0): this is not a SysEx dump");

        // A message runs to its end byte; any other byte of 0x80 or more cuts it short.
        std::size_t end = pos + 1;
        while (end < size && bytes[end] < 0x80)
            ++end;
        // Counted before the checks, so numMessages includes a message that fails.
        const int n = ++dump.numMessages;
        // Must precede the next test, which reads bytes[end].
        if (end == size)
            return juce::Result::fail ("the dump is truncated: message " + juce::String (n) + " (from byte "
                                       + juce::String ((juce::int64) pos) + ") ends without its end byte F7");
        if (bytes[end] != L::sysexEnd)
            return juce::Result::fail ("message " + juce::String (n) + " (from byte " + juce::String ((juce::int64) pos)
                                       + ") is cut short by byte " + hexByte (bytes[end]) + " at " + juce::String ((juce::int64) end)
                                       + ": the dump is truncated or corrupted");

        // The size takes in both F0 and the end byte: pos 0 and end 9 make 10 bytes.
        if (const auto result = reader.read (n, bytes + pos, (int) (end + 1 - pos)); result.failed())
            return result;
        // The next byte must be F0 again, as the loop accepts no bytes between messages.
        pos = end + 1;
    }
    return reader.finish();
}
} // namespace NsT4a
