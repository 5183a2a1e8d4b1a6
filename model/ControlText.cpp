/*
 * Turns a control's stored properties into the text the editor shows and the text sent to the
 * unit's LCD. For the editor, the control's lock is resolved first, then the value type of the
 * resulting node decides whether the text is the stored name or is built from strokes, MIDI data
 * or the function catalogue. The LCD text is made from the node it is given, so a caller that
 * wants locks followed has to resolve them beforehand.
 */
#include "ControlText.h"

#include "ControlIds.h"
#include "Indexes.h"
#include "CtlValueType.h"
#include "FunctionCatalogue.h"
#include "HotkeyNaming.h"
#include "MsgType.h"
#include "TextFormat.h"
#include "UnitModels.h"

namespace NsT4a
{
namespace
{

// A missing property reads as false here and as an empty string in text(), so incomplete nodes
// need no special case.
bool flag (const juce::ValueTree& node, const juce::Identifier& id) { return (bool) node.getProperty (id, false); }
juce::String text (const juce::ValueTree& node, const juce::Identifier& id) { return node.getProperty (id).toString(); }

juce::String hotkeyText (const juce::ValueTree& node, int blankFlag)
{
    const auto s1 = Tags::stroke (0), s2 = Tags::stroke (1), s3 = Tags::stroke (2);
    return Defa::getHotkeyText (flag (node, s1.ctrl), flag (node, s1.shift), flag (node, s1.alt), flag (node, s1.cmd), text (node, s1.keyName),
                                flag (node, s2.ctrl), flag (node, s2.shift), flag (node, s2.alt), flag (node, s2.cmd), text (node, s2.keyName),
                                flag (node, s3.ctrl), flag (node, s3.shift), flag (node, s3.alt), flag (node, s3.cmd), text (node, s3.keyName),
                                text (node, Tags::name), blankFlag);
}

juce::String midiName (const juce::ValueTree& node)
{
    return Defa::getMidiName (MsgType (text (node, Tags::type)).getTypeValue(), node.getProperty (Tags::chan, 0),
                              node.getProperty (Tags::msgValue, 0), text (node, Tags::name));
}
} // namespace

juce::ValueTree effectiveNodeInMode (const juce::ValueTree& modeNode, int cid)
{
    // Controls are found by position, so a mode node has to keep its children in cid order,
    // starting with cid 1.
    const auto own = modeNode.getChild (base0 (cid));
    const int lockBy = own.getProperty (Tags::lockedBy, MyConf::CidNil);
    // Only one step is followed: a lock stored on the holder itself is not looked at. A cid with
    // no node gives an invalid tree.
    return lockBy != MyConf::CidNil ? modeNode.getChild (base0 (lockBy)) : own;
}

juce::ValueTree effectiveControlNode (const CtlStore& store, int cid)
{
    // Going through the parent keeps the lock within the same mode node, which is bitwig's when
    // the slot has no DAW.
    return effectiveNodeInMode (store.getControl (cid).getParent(), cid);
}

juce::String labelTextOfControl (const juce::ValueTree& node, int ownCid, const CtlMode& slotMode)
{
    if (! slotMode.isValid())
        return {};

    switch (CtlValueType (text (node, Tags::vtype)).getType())
    {
        case CtlValueType::func:
            return text (node, Tags::name);
        case CtlValueType::hotkey:
            return hotkeyText (node, Defa::removeKeyBlanks).trim();
        case CtlValueType::midi:
            return midiName (node);
        case CtlValueType::mouse:
            return Defa::getHotkeyName (flag (node, Tags::ctrl), flag (node, Tags::shift), flag (node, Tags::alt),
                                        flag (node, Tags::cmd), text (node, Tags::keyname), text (node, Tags::name),
                                        Defa::keepKeyBlanks);
        case CtlValueType::hui:
            if (flag (node, Tags::diyNameQ))
                return text (node, Tags::name);
            // The kind comes from the control's own cid, because the node may belong to the
            // control that holds the lock.
            return Defa::getFuncName (slotMode, ctlTypeForCid (ownCid).getType(), node.getProperty (Tags::value, 0));
        default:
            return {};
    }
}

juce::String getLabelText (const CtlStore& store, int cid)
{
    return labelTextOfControl (effectiveControlNode (store, cid), cid, store.getCtlMode());
}

juce::String Defa::getFormattedSendingText (const juce::ValueTree& control)
{
    // Hotkey text is returned as built, while MIDI names and the stored names of all other types
    // still pass through getFormattedText.
    const CtlValueType kind (text (control, Tags::vtype));
    if (kind == CtlValueType::hotkey)
        return hotkeyText (control, Defa::removeKeyBlanks);
    if (kind == CtlValueType::midi)
        return getFormattedText (midiName (control));
    return getFormattedText (text (control, Tags::name));
}
} // namespace NsT4a
