#pragma once
// What a control shows: its text in the editor and its two-line LCD text. The
// views, the SysEx encoder and the command-line tool all take their texts from here.

#include "CtlStore.h"

namespace NsT4a
{
/** The node a control of a mode node shows, edits and sends: its own, or the node of
    the control its "lockBy" names. */
juce::ValueTree effectiveNodeInMode (const juce::ValueTree& modeNode, int cid);

/** The node a control of the current slot shows, edits and sends: its own, or the
    node of the control its "lockBy" names. */
juce::ValueTree effectiveControlNode (const CtlStore& store, int cid);

/** The editor text of a control from its effective node; ownCid decides the control
    kind; empty when the slot has no valid DAW mode. */
juce::String labelTextOfControl (const juce::ValueTree& effectiveNode, int ownCid, const CtlMode& slotMode);

/** The editor text of a control of the current slot (following "lockBy"). */
juce::String getLabelText (const CtlStore& store, int cid);

namespace Defa
{
/** The 16-character LCD text (two lines of eight) of a control node. */
juce::String getFormattedSendingText (const juce::ValueTree& control);
} // namespace Defa
} // namespace NsT4a
