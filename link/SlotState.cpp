/*
 * Keeps the tables g_daw_indexes and g_slotSendSettings level with the slot nodes of the
 * document's units. The take functions read one unit, the master, and overwrite a table from it;
 * the put and set functions write to every unit's node. A DAW change and a slot-send change undo
 * differently: the first records only the document's properties, the second is one action that
 * covers table and document.
 */
#include "SlotState.h"

#include "HostState.h"
#include "model/CtlStore.h"
#include "model/Indexes.h"
#include "model/SlotSendSettings.h"
#include "model/Tags.h"

#include <array>

namespace NsT4a
{
namespace
{
const std::array<const juce::Identifier*, MyConf::numSlots> slotSendTags { &Tags::daw1, &Tags::daw2, &Tags::daw3 };

juce::ValueTree masterSlot (const juce::ValueTree& document, int slotIndex)
{
    return CtlStore (document).getSlot (base1 (slotIndex), defaBase);
}

/** A slot-send flag lives in the encoder's table and in the slot node of every unit: all
    change together. */
class SlotSendFlagChange : public juce::UndoableAction
{
public:
    // previous is read from the table here, so the action must be built before the flag changes.
    SlotSendFlagChange (juce::ValueTree doc, int slot, int col, int newValue)
        : document (std::move (doc)), slotIndex (slot), column (col), value (newValue), previous (g_slotSendSettings[slot][col]) {}

    bool perform() override { return set (value); }
    bool undo() override { return set (previous); }

private:
    juce::ValueTree document;
    int slotIndex, column, value, previous;

    bool set (int v)
    {
        g_slotSendSettings[slotIndex][column] = v;
        // The properties are written without an undo manager because this action is itself the
        // undo step.
        for (auto model : document)
            if (model.hasType (Tags::model))
                model.getChild (slotIndex).setProperty (*slotSendTags[(size_t) column], v, nullptr);
        return true;
    }
};
} // namespace

void takeSlotDawsFromDocument (const juce::ValueTree& document)
{
    for (int s = 0; s < MyConf::numSlots; ++s)
        g_daw_indexes[s] = masterSlot (document, s).getProperty (Tags::current, 0);
}

void putSlotDawsIntoDocument (const juce::ValueTree& document)
{
    for (auto model : document)
        if (model.hasType (Tags::model))
            for (int s = 0; s < MyConf::numSlots; ++s)
                model.getChild (s).setProperty (Tags::current, g_daw_indexes[s], nullptr);
}

void setSlotDaw (const juce::ValueTree& document, int slotIndex, int mode, juce::UndoManager* um)
{
    if (! juce::isPositiveAndBelow (slotIndex, MyConf::numSlots))
        return;
    for (auto model : document)
        if (model.hasType (Tags::model))
            model.getChild (slotIndex).setProperty (Tags::current, mode, um);
    // The undo manager does not record this line: after an undo the table has to be taken from the
    // document again.
    g_daw_indexes[slotIndex] = mode;
}

void takeSlotSendFromDocument (const juce::ValueTree& document)
{
    for (int s = 0; s < MyConf::numSlots; ++s)
    {
        const auto slot = masterSlot (document, s);
        // A missing property counts as 0 and any other number becomes 1, so a stored 5 is taken as
        // 1.
        for (int column = 0; column < MyConf::numSlots; ++column)
            g_slotSendSettings[s][column] = (int) slot.getProperty (*slotSendTags[(size_t) column], 0) != 0 ? 1 : 0;
    }
}

void takeSlotStateFromDocument (const juce::ValueTree& document)
{
    takeSlotDawsFromDocument (document);
    takeSlotSendFromDocument (document);
}

void setSlotSendFlag (const juce::ValueTree& document, int slotIndex, int column, int value, juce::UndoManager* um)
{
    // Checked before the action is built, since its constructor already indexes the table.
    if (! juce::isPositiveAndBelow (slotIndex, MyConf::numSlots) || ! juce::isPositiveAndBelow (column, MyConf::numSlots))
        return;
    auto change = std::make_unique<SlotSendFlagChange> (document, slotIndex, column, value);
    if (um != nullptr)
        um->perform (change.release());
    else
        change->perform();
}
} // namespace NsT4a
