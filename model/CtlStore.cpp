/*
 * Builds the mapping document as a tree of models, slots, modes and controls, finds nodes in it
 * and edits single controls. Models are looked up by their stored id, but slots, modes and
 * controls by position, so the order in which the skeleton appends them must not change. The
 * getters return handles to the shared nodes, so an edit made through one changes the document
 * itself. The free functions at the end all rest on copying one control's properties over
 * another's while keeping the target's id.
 */
#include "CtlStore.h"

#include "ControlIds.h"
#include "CtlValueType.h"
#include "Indexes.h"
#include "UnitModels.h"
#include "EditedUnit.h"

namespace NsT4a
{
CtlStore::CtlStore() : root (Tags::store)
{
    reset();
}

// The tree is taken as it is, with no skeleton or defaults added, so getters may meet missing
// nodes and properties.
CtlStore::CtlStore (juce::ValueTree tree) : root (std::move (tree)) {}

void CtlStore::reset()
{
    // The skeleton comes first because the factory mapping is applied to its nodes.
    addMissingProps();
    setDefaValues();
}

namespace
{
/** The 18 mode nodes with their 252 placeholder controls, the same in every slot. */
juce::ValueTree makeSlotTemplate()
{
    // Holds 18 times 252 = 4536 control nodes, so it is built once and then copied for each slot.
    juce::ValueTree slot (Tags::slot);
    for (int j = 0; j < numModes; ++j)
    {
        const CtlMode modeId (base1 (j));
        juce::ValueTree mode (Tags::mode);
        mode.setProperty (Tags::id, (int) modeId, nullptr);
        mode.setProperty (Tags::mode, modeId.getSlug(), nullptr);
        mode.setProperty (Tags::ptcl, mod2ptcl (modeId), nullptr);

        for (int cid = 1; cid <= numCids; ++cid)
        {
            juce::ValueTree control (Tags::control);
            control.setProperty (Tags::cid, cid, nullptr);
            control.setProperty (Tags::kind, ctlTypeForCid (cid).getSlug(), nullptr);
            control.setProperty (Tags::vtype, "nil", nullptr);
            control.setProperty (Tags::value, 0, nullptr);
            control.setProperty (Tags::name, juce::String(), nullptr);
            // Only LCD buttons get the lock property; for other controls, readers fall back to
            // their default of no lock.
            if (controlIsLcdButton (cid))
                control.setProperty (Tags::lockedBy, MyConf::CidNil, nullptr);
            mode.appendChild (control, nullptr);
        }
        slot.appendChild (mode, nullptr);
    }
    return slot;
}
} // namespace

void CtlStore::addMissingProps()
{
    root.setProperty (Tags::current, defaBase + modelIndexForPid (g_pid), nullptr);
    root.setProperty (Tags::version, MyConf::confVersion, nullptr);
    // Dropping the old children first keeps a second call from appending another set of models.
    root.removeAllChildren (nullptr);

    const auto slotTemplate = makeSlotTemplate();

    for (int m = 0; m < MyConf::numModels; ++m)
    {
        juce::ValueTree model (Tags::model);
        model.setProperty (Tags::id, base1 (m), nullptr);
        model.setProperty (Tags::current, MyConf::defaSlotIndex, nullptr);
        model.setProperty (Tags::pid, MyConf::pids[(size_t) m], nullptr);

        for (int i = 0; i < MyConf::numSlots; ++i)
        {
            // A tree node can have only one parent, so each slot needs its own deep copy.
            auto slot = slotTemplate.createCopy();
            // The stored id counts from 0, while getSlot takes ids from 1 and goes by position,
            // not by this property.
            slot.setProperty (Tags::id, i, nullptr);
            slot.setProperty (Tags::current, 0, nullptr);
            slot.setProperty (Tags::daw1, 0, nullptr);
            slot.setProperty (Tags::daw2, 0, nullptr);
            slot.setProperty (Tags::daw3, 0, nullptr);
            model.appendChild (slot, nullptr);
        }
        root.appendChild (model, nullptr);
    }
}

juce::ValueTree CtlStore::getModel (int modelId) const
{
    // The first step reads the document's current model; the second covers a root that has no such
    // property.
    if (modelId == -1)
        modelId = root.getProperty (Tags::current, -1);
    if (modelId == -1)
        modelId = defaBase;
    return root.getChildWithProperty (Tags::id, modelId);
}

juce::ValueTree CtlStore::getSlot (int slotId, int modelId) const
{
    const auto model = getModel (modelId);
    // The model stores its current slot counted from 0, so 2 becomes slot id 3. A model without
    // the property uses the default slot.
    if (slotId == -1)
        slotId = model.hasProperty (Tags::current) ? base1 ((int) model.getProperty (Tags::current))
                                                   : MyConf::defaSlotID;
    return model.getChild (base0 (slotId));
}

juce::ValueTree CtlStore::getControlOfSlot (int cid, int slotId, int modelId) const
{
    const auto slot = getSlot (slotId, modelId);
    // With no DAW chosen, mode 0 becomes 1 (bitwig), so cid 5 is then read from the first mode
    // node's fifth child.
    const int mode = modeOfControls (slot.getProperty (Tags::current, 0));
    return slot.getChild (base0 (mode)).getChild (base0 (cid));
}

juce::ValueTree CtlStore::getControl (int cid) const
{
    return getControlOfSlot (cid, -1, -1);
}

int CtlStore::getSlotIndex() const
{
    return getModel().getProperty (Tags::current, 0);
}

CtlMode CtlStore::getModeOfSlot (int slotId) const
{
    // The stored number is returned without a range check, unlike in getCtlMode.
    return CtlMode ((int) getSlot (slotId).getProperty (Tags::current, 0));
}

CtlMode CtlStore::getCtlMode() const
{
    const auto slotIndex = getSlotIndex();
    // Both the stored slot index and the mode read below are checked, so a damaged document yields
    // mode 0 rather than an unusable id.
    if (! inRange (slotIndex, MyConf::baseSlotIndex, MyConf::numSlots - 1))
        return {};

    const CtlMode mode ((int) getSlot (base1 (slotIndex)).getProperty (Tags::current, 0));
    return mode.isValid() ? mode : CtlMode();
}

//==============================================================================
void clearProps (juce::ValueTree control, juce::UndoManager* um)
{
    // The old type has to be read before it is overwritten below, as it decides whether the name
    // goes. Controls of type midi or null keep their name.
    const CtlValueType kind (control.getProperty (Tags::vtype).toString());
    if (kind != CtlValueType::midi && kind != CtlValueType::null)
        control.setProperty (Tags::name, juce::String(), um);

    control.setProperty (Tags::vtype, CtlValueType::slugForType (CtlValueType::null), um);
    control.setProperty (Tags::value, 0, um);
    control.setProperty (Tags::ctrl, 0, um);
    control.setProperty (Tags::shift, 0, um);
    control.setProperty (Tags::alt, 0, um);
    control.setProperty (Tags::cmd, 0, um);
    control.setProperty (Tags::key, 0, um);
    control.setProperty (Tags::keyname, juce::String(), um);
    control.setProperty (Tags::type, "nil", um);
    control.setProperty (Tags::chan, 0, um);
    control.setProperty (Tags::msgValue, 0, um);
    control.setProperty (Tags::rota, 0, um);
    control.setProperty (Tags::v1, -1, um);
    control.setProperty (Tags::v2, -1, um);
}

void copyValueTreeOfControl (const juce::ValueTree& source, juce::ValueTree destination, juce::UndoManager* um)
{
    // Saved first because copyPropertiesFrom replaces all properties, the id included, and removes
    // those the source lacks. Lock and kind are taken over from the source.
    const auto ownId = destination.getProperty (Tags::cid);
    destination.copyPropertiesFrom (source, um);
    destination.setProperty (Tags::cid, ownId, um);
}

void copyToKnobLayers (juce::ValueTree modeNode, int cid, juce::UndoManager* um)
{
    // Knob k of layer 1 is followed by knobs 197.., 213.., 229.., 245..; push button k by
    // 205.., 221.., 237.. (layers 1 and 2 share theirs).
    const bool knob = controlIsKno1To8 (cid);
    if (! knob && ! controlIsMon1To8 (cid))
        return;
    const auto source = modeNode.getChild (base0 (cid));
    // Knob 117 goes to 198, 214, 230 and 246. Push button 190 goes to 190, 206, 222 and 238, where
    // the first pass copies the node onto itself and changes nothing.
    for (int i = 0; i < 4; ++i)
        copyValueTreeOfControl (source, modeNode.getChild (base0 (cid + (knob ? 81 : 0) + 16 * i)), um);
}

void swapValueTreeOfMappable (const CtlStore& store, int cidA, int cidB, juce::UndoManager* um)
{
    // These are the controls' own nodes; locks are not followed.
    auto a = store.getControl (cidA);
    auto b = store.getControl (cidB);
    if (! a.isValid() || ! b.isValid() || a == b)
        return;

    // The copy is needed because the next line overwrites a, whose old mapping b still has to
    // receive.
    const auto firstCopy = a.createCopy();
    copyValueTreeOfControl (b, a, um);
    copyValueTreeOfControl (firstCopy, b, um);
}
} // namespace NsT4a
