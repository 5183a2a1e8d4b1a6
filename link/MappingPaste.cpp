/*
 * Copies a control, a slot or a whole unit into a MappingClip and pastes it elsewhere in the
 * document. Clips hold deep copies, so later edits to the document do not alter them; slot and
 * unit clips also carry the slots' DAW modes and slot-send rows. Each paste first checks the
 * clip's kind and the target, and returns a failure before anything has changed. It then edits the
 * tree with the caller's undo manager and sets bChged for the slots it touched. Slot and unit
 * pastes share replaceSlot.
 */
#include "MappingPaste.h"

#include "model/ControlIds.h"
#include "model/Indexes.h"
#include "model/UnitModels.h"
#include "model/SlotSendSettings.h"
#include "link/HostState.h"
#include "link/SlotState.h"

namespace NsT4a
{
namespace
{
// Zero-based index of the selected unit; a model without an id reads as defaBase and gives 0.
int currentUnitIndex (const CtlStore& store) { return (int) store.getModel (-1).getProperty (Tags::id, defaBase) - defaBase; }

// A control without the property reads as CidNil and so counts as unlocked.
bool lockedP (const juce::ValueTree& control) { return (int) control.getProperty (Tags::lockedBy, MyConf::CidNil) > MyConf::CidNil; }

/** A copy of a source slot that fits in place of target: the target keeps its own slot
    properties (id, DAW, slot-send flags) and every locked or fixed LCD button, as in a swap. */
juce::ValueTree slotToPaste (const juce::ValueTree& source, const juce::ValueTree& target)
{
    auto fresh = source.createCopy();
    // Replaces the copy's properties with the target's while its children stay the source's. No
    // undo manager is needed, as the copy is not in the document yet.
    fresh.copyPropertiesFrom (target, nullptr);
    for (int m = 0; m < fresh.getNumChildren() && m < target.getNumChildren(); ++m)
    {
        // Modes count from 1 and children from 0, so child 0 is mode 1.
        const CtlMode mode (m + 1);
        const auto targetMode = target.getChild (m);
        auto freshMode = fresh.getChild (m);
        for (int cid = 1; cid <= numLcdButtons; ++cid)
        {
            const auto kept = targetMode.getChild (base0 (cid));
            // The target's button wins when either side is locked: one locked only in the source
            // is not carried over, and one locked in the target is not overwritten.
            if (lockedP (kept) || lockedP (freshMode.getChild (base0 (cid))) || controlIsHuiConstButton (cid, mode))
                copyValueTreeOfControl (kept, freshMode.getChild (base0 (cid)));
        }
    }
    return fresh;
}

/** Puts a copied slot in place of the model's slot at slotIndex with the copied slot's
    DAW and slot-send row (sourceIndex: where the row was copied from). */
void replaceSlot (const CtlStore& store, juce::ValueTree model, int slotIndex, const juce::ValueTree& source,
                  const MappingClip& clip, int sourceIndex, juce::UndoManager* um)
{
    // Built before the removal, because it reads the slot that is about to go. Adding at the same
    // index keeps the order of the slots.
    const auto fresh = slotToPaste (source, model.getChild (slotIndex));
    model.removeChild (slotIndex, um);
    model.addChild (fresh, slotIndex, um);

    setSlotDaw (store.getState(), slotIndex, clip.slotDaws[(size_t) sourceIndex], um);
    // The row as it reads from the copied slot: its own flag becomes the target's own,
    // a flag for the target's position becomes one for the source's.
    const auto& row = clip.sendRows[(size_t) sourceIndex];
    for (int column = 0; column < MyConf::numSlots; ++column)
    {
        // Source index 0 pasted at index 2: column 2 takes row[0], column 0 takes row[2] and
        // column 1 keeps row[1]. When both indexes are equal, the row is copied straight across.
        const int from = column == slotIndex ? sourceIndex : column == sourceIndex ? slotIndex : column;
        setSlotSendFlag (store.getState(), slotIndex, column, row[(size_t) from], um);
    }
}

MappingClip clipOfSlots (MappingClip::Kind kind, const juce::ValueTree& node)
{
    MappingClip clip;
    clip.kind = kind;
    clip.node = node.createCopy();
    // The rows of all slots are taken even for a single slot, because replaceSlot looks them up by
    // the source's slot index.
    for (int s = 0; s < MyConf::numSlots; ++s)
    {
        clip.slotDaws[(size_t) s] = g_daw_indexes[s];
        for (int column = 0; column < MyConf::numSlots; ++column)
            clip.sendRows[(size_t) s][(size_t) column] = g_slotSendSettings[s][column];
    }
    return clip;
}
} // namespace

juce::String whyControlStays (const CtlStore& store, int cid)
{
    // The lock is tested first, so a control that is both locked and fixed is reported as locked.
    // An empty result means the control may change.
    if (lockedP (store.getControl (cid)))
        return juce::String (StrStaysLocked).replace ("%CTL%", controlDisplayName (cid));
    if (controlIsHuiConstButton (cid, store.getCtlMode()))
        return juce::String (StrStaysFixed).replace ("%CTL%", controlDisplayName (cid));
    return {};
}

MappingClip copyControl (const CtlStore& store, int cid)
{
    MappingClip clip;
    const auto node = store.getControl (cid);
    if (! node.isValid())
        return clip;
    clip.kind = MappingClip::control;
    clip.node = node.createCopy();
    clip.cid = cid;
    clip.mode = store.getCtlMode();
    // Copying a locked or fixed control still succeeds; the refusal is noted here and reported by
    // pasteControl. It reflects the state at copy time, so unlocking the source afterwards does
    // not lift it.
    clip.sourceRefusal = whyControlStays (store, cid);
    return clip;
}

MappingClip copySlot (const CtlStore& store)
{
    auto clip = clipOfSlots (MappingClip::slot, store.getSlot (-1, -1));
    clip.unitIndex = currentUnitIndex (store);
    clip.slotIndex = store.getSlotIndex();
    return clip;
}

MappingClip copyUnit (const CtlStore& store)
{
    auto clip = clipOfSlots (MappingClip::unit, store.getModel (-1));
    clip.unitIndex = currentUnitIndex (store);
    return clip;
}

juce::Result pasteControl (const CtlStore& store, const MappingClip& clip, int targetCid, juce::UndoManager* um)
{
    if (clip.kind != MappingClip::control)
        return juce::Result::fail (StrNoControlCopied);
    // A ValueTree is a reference to a shared node, so writing to target below changes the document
    // itself.
    auto target = store.getControl (targetCid);
    if (! target.isValid() || ! store.getCtlMode().isValid())
        return juce::Result::fail (StrNoDawToPasteInto);
    if (store.getCtlMode() != clip.mode)
        return juce::Result::fail (juce::String (StrOtherDaw).replace ("%DAW%", clip.mode.getName().removeCharacters ("\n")));
    // Only the control type has to match, not the id, so a clip can go to a different control of
    // the same type.
    if (ctlTypeForCid (clip.cid).getType() != ctlTypeForCid (targetCid).getType())
        return juce::Result::fail (juce::String (StrOtherKind).replace ("%CTL%", controlDisplayName (clip.cid))
                                       .replace ("%CTL2%", controlDisplayName (targetCid)));
    if (clip.sourceRefusal.isNotEmpty())
        return juce::Result::fail (clip.sourceRefusal);
    if (const auto why = whyControlStays (store, targetCid); why.isNotEmpty())
        return juce::Result::fail (why);

    copyValueTreeOfControl (clip.node, target, um);
    // This gets the mode's node and the id but not the clip, so it has to run after the target
    // holds the new values.
    copyToKnobLayers (target.getParent(), targetCid, um);
    bChged[store.getSlotIndex()] = true;
    return juce::Result::ok();
}

juce::Result pasteSlot (const CtlStore& store, const MappingClip& clip, juce::UndoManager* um)
{
    if (clip.kind != MappingClip::slot)
        return juce::Result::fail (StrNoSlotCopied);
    const int slotIndex = store.getSlotIndex();
    // Both indexes must match to be refused; the same slot position in another unit is a valid
    // target.
    if (clip.unitIndex == currentUnitIndex (store) && clip.slotIndex == slotIndex)
        return juce::Result::fail (StrPasteOntoItself);
    replaceSlot (store, store.getModel (-1), slotIndex, clip.node, clip, clip.slotIndex, um);
    bChged[slotIndex] = true;
    return juce::Result::ok();
}

juce::Result pasteUnit (const CtlStore& store, const MappingClip& clip, juce::UndoManager* um)
{
    if (clip.kind != MappingClip::unit)
        return juce::Result::fail (StrNoUnitCopied);
    if (clip.unitIndex == currentUnitIndex (store))
        return juce::Result::fail (StrPasteOntoItself);
    auto model = store.getModel (-1);
    // Stops at the shorter of the two counts, so a clip with fewer slots leaves the model's
    // remaining slots as they are.
    for (int i = 0; i < MyConf::numSlots && i < clip.node.getNumChildren(); ++i)
    {
        // Source and target index are the same here, so each send row keeps its column order. The
        // slot is put back at i, which keeps the later indexes valid.
        replaceSlot (store, model, i, clip.node.getChild (i), clip, i, um);
        bChged[i] = true;
    }
    return juce::Result::ok();
}
} // namespace NsT4a
