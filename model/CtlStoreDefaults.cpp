// Turning the default record tables into document properties.

#include "CtlStore.h"

#include "ControlIds.h"
#include "CtlValueType.h"
#include "DefaultTables.h"
#include "FunctionCatalogue.h"
#include "HotkeyNaming.h"
#include "KeyNames.h"
#include "MsgType.h"
#include "SlotSendSettings.h"
#include "UnitModels.h"

#include <algorithm>

namespace NsT4a
{
namespace
{
// One key press with the modifiers held during it; a key of 0 counts as an unused stroke when the
// set keys are counted.
struct Stroke
{
    bool ctrl, shift, alt, cmd;
    int key;
};

namespace F = RecordFormat;

/** Stroke 0..2 of a hotkey record. */
Stroke strokeOf (const Record& record, int stroke)
{
    const auto modifiers = F::hotkeyModifiersOf (record, stroke);
    return { (modifiers & F::ctrlBit) != 0, (modifiers & F::shiftBit) != 0, (modifiers & F::altBit) != 0,
             (modifiers & F::cmdBit) != 0, F::hotkeyKeyOf (record, stroke) };
}

// Writes all three strokes, unused ones included, so no stroke of an earlier hotkey survives.
void writeStrokes (juce::ValueTree& control, const std::array<Stroke, 3>& strokes)
{
    for (int i = 0; i < 3; ++i)
    {
        const auto tags = Tags::stroke (i);
        const auto& s = strokes[(size_t) i];
        control.setProperty (tags.ctrl, s.ctrl, nullptr);
        control.setProperty (tags.shift, s.shift, nullptr);
        control.setProperty (tags.alt, s.alt, nullptr);
        control.setProperty (tags.cmd, s.cmd, nullptr);
        control.setProperty (tags.key, s.key, nullptr);
        // The mask keeps the index within 0..127: key 132 (0x84) is stored whole above but named
        // by entry 4.
        control.setProperty (tags.keyName, juce::String (nameForUsbKeyCode[(size_t) (s.key & 0x7F)]), nullptr);
    }
}

juce::String constHuiName (int cid)
{
    // The two arrays run in parallel: the position found here indexes the name list, so both must
    // keep the same order. An unlisted cid gives an empty name.
    const auto it = std::find (cidOfLcdBtnsWhichCantChg.begin(), cidOfLcdBtnsWhichCantChg.end(), cid);
    if (it == cidOfLcdBtnsWhichCantChg.end())
        return {};
    return initConstHuiName[(size_t) (it - cidOfLcdBtnsWhichCantChg.begin())];
}

void setSlug (juce::ValueTree& control, int valueType)
{
    control.setProperty (Tags::vtype, CtlValueType::slugForType (valueType), nullptr);
}

/** One control of a Mackie mode. */
void decodeMackie (juce::ValueTree& control, int cid, int modeId, const Record& r, int cls, int low,
                   const std::array<Stroke, 3>& strokes)
{
    const auto kind = ctlTypeForCid (cid).getType();
    // The low nibble holds the channel from zero, so 0x90 gives channel 1 and 0x9F channel 16.
    const int chan = (r[1] & 0x0F) + 1;
    const int value = r[2];
    // 0 marks a control that is no knob; a knob gets 1 when byte 3 equals knobValue and 2 for
    // anything else.
    const int rotate = kind == CtlType::knob ? (r[3] == F::knobValue ? 1 : 2) : 0;
    auto name = Defa::getNamedFuncForMidi (modeId, low, value).trim();

    const int noteNibble = MsgType (MsgType::note).getTypeValue();
    // The record class is tested first, so the message nibble matters only for the remaining
    // classes. There a note or a nibble of 0 becomes a function, and other messages stay plain
    // MIDI.
    const int action = cls == RecordClass::hotkey  ? CtlValueType::hotkey
                     : cls == RecordClass::nothing ? CtlValueType::null
                     : (low == noteNibble || low == 0) ? CtlValueType::func
                                                       : CtlValueType::midi;

    if (controlIsLcdButton (cid))
        control.setProperty (Tags::lockedBy, MyConf::CidNil, nullptr);
    // The default label only fills a gap here; a name found by the lookup wins, unlike in
    // decodeHui.
    if (action == CtlValueType::hotkey && inRange (cid, 17, numLcdButtons) && name.isEmpty())
        name = defaHotkeyLabel (modeId, cid);

    setSlug (control, action);
    control.setProperty (Tags::value, value, nullptr);
    control.setProperty (Tags::name, name, nullptr);
    control.setProperty (Tags::msgValue, value, nullptr);

    if (action == CtlValueType::midi)
    {
        // The nibble is a message type value, while MsgType is built from an index, hence the
        // conversion.
        control.setProperty (Tags::type, MsgType (tyva2index (low)).getSlug(), nullptr);
        control.setProperty (Tags::chan, chan, nullptr);
        control.setProperty (Tags::msgValue, value, nullptr);
        if (kind == CtlType::knob)
            control.setProperty (Tags::rota, rotate, nullptr);
    }
    else if (action == CtlValueType::hotkey)
    {
        writeStrokes (control, strokes);
    }
}

/** One control of the HUI mode (pro-tools). */
void decodeHui (juce::ValueTree& control, int cid, const Record& r, int cls, int low,
                const std::array<Stroke, 3>& strokes)
{
    const auto kind = ctlTypeForCid (cid).getType();
    const bool nothingRecord = cls <= RecordClass::nothing && low == 0;

    auto [first, second] = F::huiNumbersOf (r, kind);

    // The number pair is folded into one function index, which serves as the stored value and as
    // the key for the name. An empty record takes index 0 and the pair -1/-1.
    const int function = nothingRecord ? 0 : v1v2toFnIndex (first, second);
    if (nothingRecord)
        first = second = -1;

    auto name = Defa::getNamedFuncForMidi (CtlMode::proTools, kind, function).trim();

    const int ccNibble = MsgType (MsgType::cc).getTypeValue();
    // Order matters: knobs and faders are tested before the "nothing" class, so an empty knob
    // record still becomes hui, with value 0 and v1 and v2 at -1.
    const int action = cls == RecordClass::hotkey                        ? CtlValueType::hotkey
                     : (kind == CtlType::knob || kind == CtlType::fader) ? CtlValueType::hui
                     : cls == RecordClass::nothing                       ? CtlValueType::null
                     : (low == ccNibble || low == 0)                     ? CtlValueType::func
                                                                         : CtlValueType::hui;

    if (controlIsLcdButton (cid))
        control.setProperty (Tags::lockedBy, MyConf::CidNil, nullptr);
    setSlug (control, action);
    control.setProperty (Tags::value, function, nullptr);

    // The label replaces the looked-up name without testing it for emptiness.
    if (action == CtlValueType::hotkey && inRange (cid, 17, numLcdButtons))
        name = defaHotkeyLabel (CtlMode::proTools, cid);
    control.setProperty (Tags::name, name, nullptr);

    if (action == CtlValueType::func || action == CtlValueType::hui)
    {
        if (name.isEmpty())
            name = constHuiName (cid);
        control.setProperty (Tags::name, name, nullptr);
        control.setProperty (Tags::v1, first, nullptr);
        control.setProperty (Tags::v2, second, nullptr);
        control.setProperty (Tags::diyNameQ, 0, nullptr);
    }
    else if (action == CtlValueType::hotkey)
    {
        writeStrokes (control, strokes);
    }
    else
    {
        // This runs after the slug, value and name were written, so clearProps has the last word
        // on a null control.
        clearProps (control);
    }
}
} // namespace

// The tree is passed by value, but a ValueTree is a handle to a shared node, so the caller's
// control changes. The strokes are taken as recorded, without the ctrl-to-cmd swap of
// setDefaValueForModeOfSlot.
void setStrokesFromRecord (juce::ValueTree control, const Record& record)
{
    writeStrokes (control, { strokeOf (record, 0), strokeOf (record, 1), strokeOf (record, 2) });
}

void CtlStore::setDefaValues (bool onMac)
{
    // The factory mapping does not depend on the unit or the slot: decode it into the
    // first slot and give every other slot a copy of those nodes (the same result, far quicker).
    juce::ValueTree decodedSlot;

    for (int m = 0; m < MyConf::numModels; ++m)
    {
        if (! inRangeOfTargetPidP (MyConf::pids[(size_t) m]))
            continue;

        auto model = getModel (base1 (m));
        for (int i = 0; i < MyConf::numSlots; ++i)
        {
            auto slot = model.getChild (i);
            if (! slot.isValid())
                continue;

            if (decodedSlot.isValid())
            {
                // A node can have only one parent, so each slot needs its own copy.
                // copyPropertiesFrom then replaces the copied slot's properties with those of the
                // slot being replaced, leaving the decoded modes beneath. Inserting at the same
                // index keeps the slot order. Handles to the old node now refer to a detached
                // tree.
                auto copy = decodedSlot.createCopy();
                copy.copyPropertiesFrom (slot, nullptr);
                model.removeChild (i, nullptr);
                model.addChild (copy, i, nullptr);
                slot = copy;
            }

            // These settings differ by slot index, so they are written after the copy, to the node
            // now in the tree.
            slot.setProperty (Tags::daw1, g_slotSendSettings[i][0], nullptr);
            slot.setProperty (Tags::daw2, g_slotSendSettings[i][1], nullptr);
            slot.setProperty (Tags::daw3, g_slotSendSettings[i][2], nullptr);

            if (! decodedSlot.isValid())
            {
                for (int modeId = 1; modeId <= numModes; ++modeId)
                    setDefaValueForModeOfSlot (model, base1 (i), modeId, onMac);
                // This is a handle to the live slot, not a snapshot. It outlives the model loop,
                // so decoding happens once per call and later models copy from it too.
                decodedSlot = slot;
            }
        }
    }
}

// Both ids count from 1, and an id that fails its check leaves the tree untouched.
void CtlStore::setDefaValueForModeOfSlot (juce::ValueTree model, int slotId, int modeId, bool onMac)
{
    if (! checkSlotID (slotId) || ! checkModeIndex (modeId))
        return;

    auto mode = model.getChild (base0 (slotId)).getChild (base0 (modeId));
    const CtlMode ctlMode (modeId);
    mode.setProperty (Tags::id, modeId, nullptr);
    mode.setProperty (Tags::mode, ctlMode.getSlug(), nullptr);
    mode.setProperty (Tags::ptcl, mod2ptcl (ctlMode), nullptr);

    const auto& table = *daws0()[(size_t) base0 (modeId)];

    for (auto control : mode)
    {
        const int cid = control.getProperty (Tags::cid);
        const auto aid = cid2aid (cid);
        // A control without a record index is decoded from an all-zero record.
        const Record record = aid >= 0 ? table[(size_t) aid] : Record {};
        const int cls = F::classOf (record);
        const int low = F::lowOf (record);

        std::array<Stroke, 3> strokes { strokeOf (record, 0), strokeOf (record, 1), strokeOf (record, 2) };
        // Only a hotkey with a single key in use is considered for the swap, so ctrl+S can become
        // cmd+S while multi-stroke sequences keep their modifiers.
        const int keysSet = (strokes[0].key != 0) + (strokes[1].key != 0) + (strokes[2].key != 0);
        if (keysSet == 1 && winCtrl2macCmdQ (cid, strokes[0].ctrl, strokes[0].cmd, onMac, modeId))
            strokes[0].ctrl = false, strokes[0].cmd = true;

        // The decoders write only what the chosen action needs, so old properties must go first;
        // otherwise a former hotkey could keep its strokes as a function.
        clearProps (control);

        if (ctlMode.isMack())
            decodeMackie (control, cid, modeId, record, cls, low, strokes);
        else
            decodeHui (control, cid, record, cls, low, strokes);
    }
}
} // namespace NsT4a
