/*
 * Encodes the changed slots of one unit from the mapping document into shared buffers.
 * updateArrayOfDataAndTexts drives the work: a slot's records start from the defaults of its DAW
 * mode, the controls' source nodes are written over them, and the table is packed into 7-bit
 * bytes. LCD buttons of the master unit also yield a text entry led by a layout byte. The digest
 * is computed from the packed bytes and the texts, so both must be refreshed before it. Nothing is
 * sent from here; the filled buffers are the result.
 */
#include "link/protocol/SysExEncoder.h"

#include "link/protocol/Digest.h"
#include "link/protocol/EncoderState.h"
#include "model/ControlIds.h"
#include "model/ControlText.h"
#include "model/CtlStore.h"
#include "model/CtlValueType.h"
#include "model/DefaultTables.h"
#include "model/FunctionCatalogue.h"
#include "model/Indexes.h"
#include "model/MsgType.h"
#include "model/SlotSendSettings.h"
#include "model/TextFormat.h"

namespace NsT4a
{
namespace
{
constexpr int lcdLineWidth = SysExLayout::textLength / 2;

juce::String trimBlanks (const juce::String& text)
{
    return text.trimCharactersAtStart (" ").trimCharactersAtEnd (" ");
}

namespace F = RecordFormat;

/** The value type of a control as a CtlValueType id, or -1 when it names none (the
    default record then stays). */
int valueTypeOf (const juce::ValueTree& control)
{
    // The slug table is built on the first call and kept, because this lookup runs for each
    // control that is encoded.
    static const auto slugs = [] {
        std::array<juce::String, CtlValueType::numTypes> all;
        for (int i = 0; i < CtlValueType::numTypes; ++i)
            all[(size_t) i] = CtlValueType::slugForType (i);
        return all;
    }();

    const auto slug = control.getProperty (Tags::vtype).toString().trim();
    for (int i = 0; i < CtlValueType::numTypes; ++i)
        if (slug == slugs[(size_t) i])
            return i;
    return -1;
}

// A missing property reads as 0, so a caller cannot tell it from a stored 0.
int intProperty (const juce::ValueTree& node, const juce::Identifier& id)
{
    return node.getProperty (id, 0);
}

/** Modifier flags of a hotkey stroke (0..2). */
int modifierFlags (const juce::ValueTree& control, int stroke)
{
    const auto tags = Tags::stroke (stroke);
    const auto on = [&control] (const juce::Identifier& id) { return (bool) control.getProperty (id, false); };
    return F::modifierFlags (on (tags.ctrl), on (tags.shift), on (tags.alt), on (tags.cmd));
}

// The head is written first, so a negative value, a button value past the end of the table or a
// table pair marked -1 leaves the rest of the record as the head writer left it. The upper bound
// has to be tested before PtBtnValuePair is indexed.
void writeHuiRecord (Record& record, int slotIndex, int value, int kind)
{
    F::writeHuiHead (record, slotIndex);
    if (value < 0)
        return;

    if (kind == CtlType::button)
    {
        if (value >= numHuiButtonFuncs)
            return;
        const auto pair = PtBtnValuePair[(size_t) value];
        if (pair.zone == -1 || pair.port == -1)
            return;
        F::writeHuiButton (record, pair.zone, pair.port);
    }
    else if (kind == CtlType::fader)
    {
        F::writeHuiFader (record, value);
    }
    else if (kind == CtlType::knob)
    {
        F::writeHuiKnob (record, value);
    }
}

} // namespace

void encodeRecord (Record& record, const juce::ValueTree& source, int ownCid, int effectiveId, int slotIndex, const CtlMode& mode)
{
    const int value = intProperty (source, Tags::value);

    switch (valueTypeOf (source))
    {
        case CtlValueType::func:
            if (mode.isMack())
            {
                // A Mackie function is its note.
                F::writeMidi (record, slotIndex, MsgType (MsgType::note).getTypeValue(), 0, value, false);
                return;
            }
            // The kind comes from effectiveId, so a locked control is written as the type of the
            // control its lock names.
            writeHuiRecord (record, slotIndex, value, ctlTypeForCid (effectiveId).getType());
            return;

        case CtlValueType::hui:
            writeHuiRecord (record, slotIndex, value, ctlTypeForCid (effectiveId).getType());
            return;

        case CtlValueType::midi:
        {
            static const auto knobSlug = CtlType::slugForType (CtlType::knob);
            const int nibble = MsgType (source.getProperty (Tags::type).toString()).getTypeValue();
            const bool knobLike = source.getProperty (Tags::kind).toString() == knobSlug || controlIsJogWhl (ownCid);
            // The document counts channels from 1 and the record from 0, so channel 10 is passed
            // as 9. The jog wheel test uses ownCid, so a jog wheel stays knob-like even when its
            // source node is of another kind.
            F::writeMidi (record, slotIndex, nibble, intProperty (source, Tags::chan) - 1, intProperty (source, Tags::msgValue), knobLike);
            record[6] = intProperty (source, Tags::rota) == 2 ? F::reversedRotation : 0;
            return;
        }

        case CtlValueType::hotkey:
            F::writeHotkey (record, { modifierFlags (source, 0), modifierFlags (source, 1), modifierFlags (source, 2) },
                            { intProperty (source, Tags::key), intProperty (source, Tags::key2), intProperty (source, Tags::key3) });
            return;

        case CtlValueType::mouse:
            F::writeWheel (record, wheelString2value (source.getProperty (Tags::keyname).toString()));
            return;

        case CtlValueType::null:
            F::writeNothing (record, slotIndex);
            return;

        default:
            return;
    }
}

namespace
{
/** Row s of the slot-send settings as bits 0..2. */
std::uint8_t slotSendBits (int slotIndex) noexcept
{
    // Column c becomes bit c: a row holding 0, 1, 1 gives 2 + 4 = 6.
    int bits = 0;
    for (int column = 0; column < MyConf::numSlots; ++column)
        if (g_slotSendSettings[slotIndex][column] != 0)
            bits |= 1 << column;
    return (std::uint8_t) bits;
}

void encodeSlotRecords (const juce::ValueTree& modeNode, const CtlMode& mode, int unit, int slotIndex)
{
    // This is a reference into the shared table. Starting again from the defaults removes what an
    // earlier encoding left, so a control with an unknown value type ends up with the mode's
    // default record.
    auto& records = arrCurrMode[base0 (unit)][slotIndex];
    records = defaultRecordsOfSlot (mode, slotIndex);

    auto& texts = g_flagsTextsForSlot[slotIndex];

    for (int cid = 1; cid <= numCids; ++cid)
    {
        const int aid = cid2aid (cid);
        if (aid < 0)
            continue;

        // Controls are found by position: child cid - 1 of the mode node is control cid.
        // effectiveId and source have to follow the same lock, since one decides the type and the
        // other supplies the values.
        const int lockBy = modeNode.getChild (base0 (cid)).getProperty (Tags::lockedBy, MyConf::CidNil);
        const int effectiveId = lockBy != MyConf::CidNil ? lockBy : cid;
        const auto source = effectiveNodeInMode (modeNode, cid);

        auto& record = records[(size_t) aid];
        encodeRecord (record, source, cid, effectiveId, slotIndex, mode);

        // This follows encodeRecord because its MIDI case also stores byte 6, as the rotation
        // direction, and would overwrite the slot-send bits.
        if (inRange (aid, SysExLayout::firstSlotSendAid, SysExLayout::lastSlotSendAid))
            record[6] = slotSendBits (slotIndex);

        // StringArray::set appends when the index is past the end, so the size test keeps the list
        // from growing.
        if (unit == defaBase && controlIsLcdButton (effectiveId) && aid < texts.size())
            texts.set (aid, lcdTextEntry (source));
    }
}
} // namespace

RecordTable defaultRecordsOfSlot (const CtlMode& mode, int slotIndex)
{
    // This is a copy, so the shared defaults stay untouched. The mode must be valid, because its
    // id less one is the table index.
    auto records = *daws0()[(size_t) base0 (mode)];

    // MIDI-style records, and those bound to no slot yet, belong to the slot encoded.
    for (auto& record : records)
        if (F::classOf (record) <= RecordClass::nothing)
            F::setClass (record, slotIndex);
    return records;
}

juce::String lcdTextEntry (const juce::ValueTree& control)
{
    return addFrontByteForText (lcdDisplayText (control));
}

//==============================================================================
bool isJstrLinesNumEvenP (const juce::String& text, int width)
{
    // Leading blanks count, so a text that starts in the second line is longer than 8 and takes
    // two lines. A blank text has length 0 and also counts as two.
    return ! inRange (text.trimCharactersAtEnd (" ").length(), 1, width);
}

bool isJstrLine1EvenP (const juce::String& text, int width)
{
    // An empty line has length 0 and therefore counts as even.
    return ! isOdd (trimBlanks (text.substring (0, width)).length());
}

bool isJstrLine2EvenP (const juce::String& text, int width)
{
    return ! isOdd (trimBlanks (text.substring (width, 2 * width)).length());
}

juce::String addFrontByteForText (const juce::String& text)
{
    // "Track" in the first line and "Mute" in the second give 4 for two lines, nothing for the odd
    // length 5 and 1 for the even length 4, so 5. "PLAY" alone gives 2 + 1 = 3, because its empty
    // second line is even.
    int front = 0;
    if (isJstrLinesNumEvenP (text, lcdLineWidth))
        front |= 4;
    if (isJstrLine1EvenP (text, lcdLineWidth))
        front |= 2;
    if (isJstrLine2EvenP (text, lcdLineWidth) && trimBlanks (text).length() != lcdLineWidth)
        front |= 1;
    // The front value is never 0, which would end the string at once: a one-line text has an
    // empty, even second line, and bit 0 is dropped only when the first line is a full 8
    // characters, which sets bit 1.
    return juce::String::charToString ((juce::juce_wchar) front) + text;
}

juce::String lcdSafeText (const juce::String& text)
{
    char safe[SysExLayout::textLength];
    auto source = text.getCharPointer();
    for (auto& c : safe)
    {
        // The pointer stops at the end of the text, so a short text is filled up with blanks and
        // reading never passes the terminator.
        const auto original = source.isEmpty() ? (juce::juce_wchar) ' ' : source.getAndAdvance();
        c = inRange ((int) original, 0x20, 0x7E) ? (char) original : '?';
    }
    // The array has no terminator, so its length must be passed.
    return juce::String (safe, (size_t) SysExLayout::textLength);
}

juce::String lcdDisplayText (const juce::ValueTree& sentNode)
{
    return lcdSafeText (Defa::getFormattedSendingText (sentNode));
}

juce::String lcdTextOfControl (const juce::ValueTree& modeNode, int cid)
{
    return lcdDisplayText (effectiveNodeInMode (modeNode, cid));
}

CtlMode slotModeInDocument (const juce::ValueTree& document, int slotId, int unit)
{
    return CtlMode ((int) CtlStore (document).getSlot (slotId, unit).getProperty (Tags::current, 0));
}

int slotDigest (const juce::ValueTree& document, int unit, int slotIndex)
{
    // A slot without a DAW holds nothing the unit is sent, so its digest is 0 (as removing
    // a slot's DAW leaves it), whatever records the buffers kept from earlier encodings.
    const int mode = slotModeInDocument (document, base1 (slotIndex));
    if (! CtlMode (mode).isValid())
        return 0;
    // The buffers are read as they stand, so after an edit the result is current only once the
    // slot has been encoded and packed again.
    return slotDigestOf (g_sendingDataForCurrMode[base0 (unit)][slotIndex],
                         unit == defaBase ? &g_flagsTextsForSlot[slotIndex] : nullptr, mode);
}

int slotDigestOf (const PackedSlot& packed, const juce::StringArray* texts, int mode, DigestSine sine)
{
    // Data and texts are digested separately, then those two numbers and the mode are digested
    // together. An extender contributes 0 for its texts.
    const int dataDigest = digestForData (packed.data(), packed.size(), sine);
    const int textDigest = texts != nullptr ? digestForTexts (*texts, sine) : 0;
    return digestForData ({ dataDigest, textDigest, mode }, sine);
}

void updateArrayOfDataAndTexts (const juce::ValueTree& document, int unit)
{
    if (! inRange (unit, defaBase, MyConf::numModels))
        return;

    const auto u = base0 (unit);
    const CtlStore store (document);
    // Neither flag is changed in this function, so both loops pick the same slots, and clearing
    // the flags is left to the caller.
    const auto waitsForEncoding = [] (int s) { return bChged[s] && ! bToSend[s]; };

    for (int s = 0; s < MyConf::numSlots; ++s)
    {
        if (! waitsForEncoding (s))
            continue;

        const auto slot = store.getSlot (base1 (s), unit);
        const CtlMode mode ((int) slot.getProperty (Tags::current, 0));
        if (mode.isValid())
            encodeSlotRecords (slot.getChild (base0 (mode)), mode, unit, s);

        // Packing runs even without a valid mode, from the records the slot already had.
        SysExLayout::packRecords (arrCurrMode[u][s], g_sendingDataForCurrMode[u][s].data());
    }

    // A second pass is possible only after packing, because slotDigest reads the packed bytes and
    // the texts.
    for (int s = 0; s < MyConf::numSlots; ++s)
    {
        if (! waitsForEncoding (s))
            continue;

        g_currDigests[u][s] = slotDigest (document, unit, s);
    }
}
} // namespace NsT4a
