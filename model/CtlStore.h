#pragma once
// The mapping document: store -> 8 models -> 3 slots -> 18 DAW modes -> 252 controls.
// A CtlStore wraps a shared juce::ValueTree; two stores on the same tree see each
// other's changes.

#include "CtlMode.h"
#include "RecordFormat.h"
#include "Tags.h"

namespace MyConf
{
/** Version text of the document layout, stored in the root's "ver". */
inline constexpr const char* confVersion = "0.32";
} // namespace MyConf

namespace NsT4a
{
/** True when the editor runs on macOS: the defaults then turn ctrl into cmd on LCD buttons. */
#if JUCE_MAC
inline constexpr bool runningOnMac = true;
#else
inline constexpr bool runningOnMac = false;
#endif

class CtlStore
{
public:
    /** A complete new document carrying the factory mapping. */
    CtlStore();
    /** Wraps (shares) an existing tree without changing it. */
    explicit CtlStore (juce::ValueTree tree);

    juce::ValueTree getState() const { return root; }

    /** Rebuilds the whole document with the factory mapping; every slot loses its DAW choice. */
    void reset();

    /** Rebuilds the document's skeleton: every node with its placeholder properties. */
    void addMissingProps();

    /** Applies the factory mapping to every model, slot and mode. */
    void setDefaValues (bool onMac = runningOnMac);

    /** Applies one DAW's factory mapping to one slot (id 1..3) of a model node. */
    static void setDefaValueForModeOfSlot (juce::ValueTree model, int slotId, int modeId, bool onMac = runningOnMac);

    /** Model by id (1..8); -1 for the current one. */
    juce::ValueTree getModel (int modelId = -1) const;
    /** Slot by id (1..3) of a model; -1 for the current ones. */
    juce::ValueTree getSlot (int slotId = -1, int modelId = -1) const;
    /** The DAW mode whose control nodes stand for a slot's controls: the slot's own
        (its "current"), bitwig's when no DAW is chosen. */
    static int modeOfControls (int slotMode) noexcept { return slotMode == CtlMode::none ? (int) CtlMode::bitwig : slotMode; }
    /** The control node of a cid in the slot's own DAW mode (bitwig's node when no DAW is chosen). */
    juce::ValueTree getControlOfSlot (int cid, int slotId = -1, int modelId = -1) const;
    /** The control node of a cid in the current model's current slot. */
    juce::ValueTree getControl (int cid) const;

    /** The current model's current slot index (0-based). */
    int getSlotIndex() const;
    /** The DAW mode of a slot (id 1..3, -1 current) of the current model; 0 when none is chosen. */
    CtlMode getModeOfSlot (int slotId = -1) const;
    /** The current slot's DAW mode; 0 when the slot index or the slot's mode is out of range. */
    CtlMode getCtlMode() const;

private:
    juce::Identifier type { Tags::store };
    juce::ValueTree root;
};

// The edits below record themselves through um when one is given (the document's undo history).

/** Empties a control's action (keeps the second and third strokes, "lockBy" and "diyNameQ"). */
void clearProps (juce::ValueTree control, juce::UndoManager* um = nullptr);

/** Sets a control's three hotkey strokes (modifier flags, key codes and key names)
    from a hotkey record. */
void setStrokesFromRecord (juce::ValueTree control, const Record& record);

/** Copies every property of source onto destination, keeping destination's "id". */
void copyValueTreeOfControl (const juce::ValueTree& source, juce::ValueTree destination, juce::UndoManager* um = nullptr);

/** A knob of layer 1 (116..123) or a knob push button of layers 1 and 2 (189..196) passes
    its mapping, in the given mode node, to the same control of every knob layer; any other
    cid changes nothing. */
void copyToKnobLayers (juce::ValueTree modeNode, int cid, juce::UndoManager* um = nullptr);

/** Exchanges the mappings of two controls of the current slot; each keeps its "id". */
void swapValueTreeOfMappable (const CtlStore& store, int cidA, int cidB, juce::UndoManager* um = nullptr);
} // namespace NsT4a
