#pragma once
// Turns the mapping document into what the units store: for each changed slot of a
// unit the 252 control records, their packed bytes, the master unit's LCD texts and
// the slot digest (kept in the buffers of EncoderState.h).

#include "link/protocol/Digest.h"
#include "link/protocol/EncoderState.h"
#include "model/CtlMode.h"

#include <juce_data_structures/juce_data_structures.h>

namespace NsT4a
{
//==============================================================================
// LCD texts

/** True for odd numbers (also negative ones). */
constexpr bool isOdd (int n) noexcept { return (n & 1) != 0; }

/** The text takes two display lines: with its trailing blanks removed it is not 1..width long. */
bool isJstrLinesNumEvenP (const juce::String& text, int width);
/** The first line (characters 0..width-1), trimmed of blanks at both ends, has an even length. */
bool isJstrLine1EvenP (const juce::String& text, int width);
/** The second line (characters width..2*width-1), trimmed of blanks at both ends, has an even length. */
bool isJstrLine2EvenP (const juce::String& text, int width);

/** A 16-character display text with the front byte that tells the unit how to lay it
    out: bit 2 two lines, bit 1 the first line's length is even, bit 0 the second
    line's length is even (clear when the whole text, trimmed, is one full line). */
juce::String addFrontByteForText (const juce::String& text);

/** A display text as the unit can show it: exactly 16 characters (cut, or filled with
    blanks), every character outside printable ASCII replaced by '?'. */
juce::String lcdSafeText (const juce::String& text);

/** The 16 characters an LCD button's display shows (two lines of eight), from the node
    the control sends (its own, or the one its lock names): what the text part carries
    after the front byte. */
juce::String lcdDisplayText (const juce::ValueTree& sentNode);

/** The 16 characters (two display lines of eight) that the unit's display shows for
    the LCD button cid of a mode node, following its "lockBy": what the encoder sends. */
juce::String lcdTextOfControl (const juce::ValueTree& modeNode, int cid);

//==============================================================================
// Encoding

/** The DAW mode of a slot (id 1..3) of a unit (number 1..8, -1 the document's current
    unit), read as the host reads it; 0 when there is none. */
CtlMode slotModeInDocument (const juce::ValueTree& document, int slotId, int unit = -1);

/** The digest of a slot index of a unit (number 1..8) from its packed bytes, the master
    unit's texts and the slot's DAW; 0 for a slot without a DAW. The editor and the
    command-line tool both take a slot's digest from here. */
int slotDigest (const juce::ValueTree& document, int unit, int slotIndex);

/** The digest of a slot from its packed bytes, its text list (the whole list of the
    slot, for the master unit; nullptr for an extender) and its DAW mode. */
int slotDigestOf (const PackedSlot& packed, const juce::StringArray* texts, int mode,
                  DigestSine sine = DigestSine::portable);

/** A mode's default records as a slot index starts from them: MIDI-style records, and
    those bound to no slot yet, belong to that slot. */
RecordTable defaultRecordsOfSlot (const CtlMode& mode, int slotIndex);

/** Writes the record of a control (ownCid) from its source node (its own, or the one its
    "lockBy" names, whose id is effectiveId), over the record it starts from; unknown
    value types keep the record. Byte 6 of the slot-send indexes is the caller's. */
void encodeRecord (Record& record, const juce::ValueTree& source, int ownCid, int effectiveId, int slotIndex, const CtlMode& mode);

/** The LCD text list entry of a control node: its front byte and its 16-character text. */
juce::String lcdTextEntry (const juce::ValueTree& control);

/** Re-encodes every slot of the unit (number 1..8) whose bChged flag is set and whose
    bToSend flag is clear, from the given document: records (kept as they were when
    the slot's mode is not valid), packed bytes, the master unit's LCD texts, digests. */
void updateArrayOfDataAndTexts (const juce::ValueTree& document, int unit);
} // namespace NsT4a
