#pragma once
// Puts the slots of a decoded SysEx dump into a mapping document: each slot's DAW and
// slot-send row, and for every control of the slot's DAW the action whose encoding
// gives the dump's record (and, on the T4-A's LCD buttons, the dump's display text).
// The encoder itself decides: an action is taken only when encoding it gives back the
// very bytes of the dump, so a document imported from a dump encodes to that dump.

#include "link/protocol/SysExDecoder.h"

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

namespace NsT4a
{
/** The file pattern of SysEx dumps, for file choosers. */
inline constexpr const char* sysExDumpPattern = "*.syx";

/** Reads and decodes a .syx file; fails with the reason for the user (no such file,
    unreadable, or why the dump is refused). */
juce::Result readSysExDump (const juce::File& file, SysExDump& dump);

/** What one slot of the dump gave the document, and what it could not. */
struct ImportedSlot
{
    int slotIndex = 0;
    int mode = 0;
    int sendBits = 0;              // the slot-send row (bit c = column c)
    int controls = 0;              // controls whose action came from the dump
    int namedFromDisplay = 0;      // LCD buttons whose name came from their display text
    int namedFromCatalogue = 0;    // controls without a display whose function name came from the catalogue
    int unnamed = 0;               // other controls without a display: their name is not in the dump
    juce::Array<int> unlinked;     // controls whose "lockBy" link in the base document was dropped
    juce::Array<int> notExpressed; // controls whose record no action gives (kept as they were)
    juce::Array<int> textNotMatched; // LCD buttons whose display text no name gives
    juce::Array<int> fixedDiffers; // device indexes without a control whose record is not the DAW's own
    bool sendRowsDiffer = false;   // the slot-send records disagree (the first one was taken)
};

struct ImportReport
{
    int unit = 0;
    std::vector<ImportedSlot> slots;

    /** What the dump does not carry, as lines for the user: the general losses of a
        dump of this unit and, per slot, the controls that could not be restored. */
    juce::StringArray notInDump() const;
    /** One line per slot: what was put into the document. */
    juce::StringArray restored() const;
};

/** The unit number a dump's messages name when nothing else is known: 1 for the
    T4-A, 2 for an extender (every extender is addressed as the first one). */
int unitOfDump (const SysExDump& dump) noexcept;

/** True when the unit number (1..8) is of the kind the dump's messages name. */
bool unitFitsDump (const SysExDump& dump, int unit) noexcept;

/** Puts every slot of the dump into that unit of the document (not an undo step):
    the slot's DAW on every unit and in g_daw_indexes, its slot-send row on every unit
    and in g_slotSendSettings, the controls of its DAW on the unit. */
ImportReport importSysExDump (const SysExDump& dump, juce::ValueTree document, int unit);
} // namespace NsT4a
