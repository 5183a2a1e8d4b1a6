#pragma once
// A slot's state lives twice: its DAW in g_daw_indexes and in every unit's slot node
// ("current"), its slot-send row in g_slotSendSettings and in every unit's slot node
// ("daw1".."daw3"): the encoder sends the same DAW and row to every unit.
// The functions here are the only ones that write such a pair, so the two never part.

#include <juce_data_structures/juce_data_structures.h>

namespace NsT4a
{
/** The slots' DAWs (g_daw_indexes) from the document, as the master unit has them. */
void takeSlotDawsFromDocument (const juce::ValueTree& document);

/** Every unit's slots run the slots' DAWs (g_daw_indexes); not an undo step. */
void putSlotDawsIntoDocument (const juce::ValueTree& document);

/** Gives a slot index a DAW mode (0: none) on every unit and in g_daw_indexes, the
    document's part in the undo step of the undo manager (when there is one). */
void setSlotDaw (const juce::ValueTree& document, int slotIndex, int mode, juce::UndoManager* um);

/** The slot-send rows (g_slotSendSettings) from the document, as the master unit has them. */
void takeSlotSendFromDocument (const juce::ValueTree& document);

/** Both tables from the document (a restored, loaded or undone document brings its
    slots' DAWs and slot-send rows with it). */
void takeSlotStateFromDocument (const juce::ValueTree& document);

/** Sets a slot-send flag (column 0..2 of a slot index) in the table the encoder sends
    (g_slotSendSettings) and in that slot node of every unit ("daw1".."daw3"), all in one
    undo step. */
void setSlotSendFlag (const juce::ValueTree& document, int slotIndex, int column, int value, juce::UndoManager* um);
} // namespace NsT4a
