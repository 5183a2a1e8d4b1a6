#pragma once
// Copy and paste of mappings: one control's onto another control of the same kind, a
// slot's onto another slot, a unit's onto another unit. A locked LCD button and a button
// whose function the Pro Tools mode fixes keep their mapping, as they do in a drag swap.

#include "model/CtlStore.h"
#include "model/UnitModels.h"

#include <array>

namespace NsT4a
{
// Why a paste is refused (%CTL% and %CTL2% controls, %DAW% a DAW).
inline constexpr const char* StrStaysLocked = "%CTL% is locked to its column: unlock it first.";
inline constexpr const char* StrStaysFixed = "%CTL% has a fixed function in Pro Tools.";
inline constexpr const char* StrOtherKind = "%CTL% and %CTL2% are different kinds of control.";
inline constexpr const char* StrOtherDaw = "The control was copied in %DAW%; this slot runs another DAW.";
inline constexpr const char* StrNoDawToPasteInto = "Choose a DAW for this slot first.";
inline constexpr const char* StrNoControlCopied = "No control was copied.";
inline constexpr const char* StrNoSlotCopied = "No slot was copied.";
inline constexpr const char* StrNoUnitCopied = "No unit was copied.";
inline constexpr const char* StrPasteOntoItself = "That is where it was copied from.";

/** What was copied; empty until a copy. The copied nodes are the mapping at the time of the copy. */
struct MappingClip
{
    enum Kind { none, control, slot, unit };
    Kind kind = none;
    /** control: the control node; slot: the slot node; unit: the unit (model) node. */
    juce::ValueTree node;
    int cid = 0;
    /** The DAW mode the control was copied in (control only). */
    CtlMode mode;
    /** Why the copied control may not move (locked or fixed), or empty. */
    juce::String sourceRefusal;
    int unitIndex = -1, slotIndex = -1;
    /** The DAW and the slot-send row of each slot index when the slot or unit was copied:
        a pasted slot runs and sends as the copied one did. */
    std::array<int, MyConf::numSlots> slotDaws {};
    std::array<std::array<int, MyConf::numSlots>, MyConf::numSlots> sendRows {};
};

/** Why a control keeps its mapping in a swap or a paste: locked to a column, or fixed in
    the Pro Tools mode; empty when it may change. */
juce::String whyControlStays (const CtlStore& store, int cid);

/** The clip of a control of the current slot. */
MappingClip copyControl (const CtlStore& store, int cid);
/** The clip of the current unit's current slot, or of the whole current unit. */
MappingClip copySlot (const CtlStore& store);
MappingClip copyUnit (const CtlStore& store);

/** Pastes the clip onto a control of the current slot (with the knob-layer propagation
    of a page edit), onto the current slot, or onto the current unit. A pasted slot brings
    its DAW (for that slot index on every unit, as choosing a DAW does) and its slot-send
    row, its own flag moved to the target's position. The result says in one line why a
    paste is refused. Marks the slots it changed. */
juce::Result pasteControl (const CtlStore& store, const MappingClip& clip, int targetCid, juce::UndoManager* um);
juce::Result pasteSlot (const CtlStore& store, const MappingClip& clip, juce::UndoManager* um);
juce::Result pasteUnit (const CtlStore& store, const MappingClip& clip, juce::UndoManager* um);
} // namespace NsT4a
