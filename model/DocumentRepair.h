#pragma once
// Making a loaded or restored document complete, so that every lookup finds its node.

#include "DocumentXml.h"

#include <juce_data_structures/juce_data_structures.h>

namespace NsT4a
{
struct RepairReport
{
    int models = 0, slots = 0, modes = 0, controls = 0; // nodes taken from the factory defaults
    int identities = 0;                                  // position-given properties set ("id", "pid", ...)
    int foreignMoved = 0;                                // elements that fit no position, kept behind the others
    int selections = 0;                                  // edited unit, slot index or DAW mode outside its range, reset

    bool anything() const noexcept { return models + slots + modes + controls + identities + foreignMoved + selections > 0; }
    /** One line per kind of repair, e.g. "2 controls taken from the factory defaults". */
    juce::StringArray describe() const;
};

/** Completes a "store" document in place, so that position p of every level holds its
    node: nodes are placed by their "id" when they all carry distinct ids, else by their
    order; a missing node is taken from the factory defaults; the properties that the
    position gives ("id", "pid", "kind", "mode", "protocol") are set where missing or
    wrong. Every other node and property is kept; elements that fit no position (another
    type, an id out of range) are kept behind the document's own nodes. A "current"
    value that is no whole number in its range (edited unit 1..8, slot index 0..2, DAW
    mode 0..18) is reset to the factory value, so it never reaches a message to a unit. */
RepairReport completeDocument (juce::ValueTree& store);

/** The check the completion makes of a DAW mode's controls (position k holds a control
    whose id and kind are those of k), for the reader to make as it builds them. */
class ControlsAsRead final : public ChildrenCheck
{
public:
    ControlsAsRead();
    bool fits (int position, const juce::ValueTree& child) const override;
};

/** As above, for a document just read with that check (and not changed since): a DAW mode
    it passed is not walked again. */
RepairReport completeDocument (juce::ValueTree& store, const ControlsAsRead& asRead);

/** Which DAW modes of a unit read on its own carry their controls. */
enum class UnitControls
{
    all,
    /** Only the mode that stands for each slot's controls (CtlStore::modeOfControls); the
        slot's other modes were read without theirs. */
    ofShownModes,
};

/** Whether a unit just read with that check (its DAW modes in reading order in the check's
    list) is complete as it stands at that position (0..7) of a document: it carries that
    position's id, and completing the document would change nothing inside it (nothing of
    what was read: with ofShownModes, the other modes' controls are not looked at).
    Changes nothing. */
bool unitCompleteAsRead (const juce::ValueTree& model, int position, const ControlsAsRead& asRead,
                         UnitControls controls = UnitControls::all);
} // namespace NsT4a
