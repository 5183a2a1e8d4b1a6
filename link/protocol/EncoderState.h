#pragma once
// The encoder's process-wide state: per unit and slot the 252 control records,
// their packed bytes and the slot digest, per slot the list of LCD texts and the
// change flags that say which slots to encode.
// Message thread only.

#include "link/protocol/SysExLayout.h"
#include "model/UnitModels.h"

#include <juce_core/juce_core.h>

namespace NsT4a
{
/** The packed bytes of one slot, as the data parts carry them. */
using PackedSlot = std::array<std::uint8_t, SysExLayout::packedSlotSize>;

/** The text of an LCD button that shows nothing: 16 blanks. */
inline constexpr char kNilText[] = "                ";
static_assert (sizeof (kNilText) == SysExLayout::textLength + 1);

/** Entries of a slot's text list: 80 per unit, in unit order; the master unit's
    80 come first and are the only ones ever rewritten or sent. */
inline constexpr int numTextEntriesPerSlot = MyConf::numModels * SysExLayout::numTexts;

/** The entry of an LCD button that shows nothing: kNilText with its front byte. */
juce::String nilTextEntry();

/** Sizes, zero-fills and fills with default entries every encoder buffer, and puts
    the records and digests back to their start values (all zero). */
void prepareEncoderBuffers();
} // namespace NsT4a

/** The control records of each unit and slot, indexed by device index. */
extern NsT4a::RecordTable arrCurrMode[MyConf::numModels][MyConf::numSlots];
/** The records of each unit and slot packed into 7-bit bytes. */
extern NsT4a::PackedSlot g_sendingDataForCurrMode[MyConf::numModels][MyConf::numSlots];
/** Per slot, the LCD texts with their front bytes (numTextEntriesPerSlot entries). */
extern juce::StringArray g_flagsTextsForSlot[MyConf::numSlots];
/** The digest of each unit and slot as last encoded. */
extern int g_currDigests[MyConf::numModels][MyConf::numSlots];

/** The per-slot change flags that decide what the encoder encodes and the transfer
    sends (written by the views and the session, message thread only):
    slot s has changed and must be encoded and sent ... */
extern bool bChged[MyConf::numSlots];
/** ... and slot s has been encoded and waits to be sent. */
extern bool bToSend[MyConf::numSlots];
