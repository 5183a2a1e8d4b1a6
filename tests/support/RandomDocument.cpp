/*
 * Builds a document from one seeded generator: first each slot's DAW and send flags, then the
 * actions of the given unit's controls, and last the links between LCD buttons. Nodes are changed
 * in place in a copy of the default document. Since every choice draws from the same generator,
 * adding, removing or moving a draw changes the documents that existing seeds give.
 */
#include "support/RandomDocument.h"

#include "link/SlotState.h"
#include "model/ControlIds.h"
#include "model/CtlValueType.h"
#include "model/FunctionCatalogue.h"
#include "model/Indexes.h"
#include "model/KeyNames.h"
#include "model/MsgType.h"
#include "model/TextFormat.h"
#include "model/UnitModels.h"
#include "support/DefaultDocument.h"

namespace t4atest
{
namespace
{
using namespace NsT4a;

juce::String randomName (juce::Random& random)
{
    // Empty, short, one line, two words, or longer than the display.
    const int length = random.nextInt ({ 0, 25 });
    // The end of a juce::Range is excluded, so the length above is 0 to 24. Only characters listed
    // in this string are drawn.
    const juce::String chars (MyConf::StrRestrictions);
    juce::String name;
    for (int i = 0; i < length; ++i)
        name += chars[random.nextInt (chars.length())];
    return name;
}

// Draws again until the code has a name in the table, so a stroke in use always gets a key name
// that is not empty. The loop relies on the table holding at least one name.
int randomKey (juce::Random& random)
{
    for (;;)
        if (const int key = random.nextInt (numUsbKeyCodes); juce::String (nameForUsbKeyCode[(size_t) key]).isNotEmpty())
            return key;
}

void setSlug (juce::ValueTree& c, int valueType) { c.setProperty (Tags::vtype, CtlValueType::slugForType (valueType), nullptr); }

/** A HUI function of the control's kind, as the function page writes it. */
void huiFunction (juce::ValueTree& c, juce::Random& random, int kind, int valueType)
{
    // Number and name come from the same Pro Tools table for this kind of control, so they always
    // agree. The caller picks the value type, as both a DAW function and a HUI function are
    // written this way.
    const int function = random.nextInt (Defa::getNumOfFuncs (CtlMode::proTools, kind));
    setSlug (c, valueType);
    c.setProperty (Tags::value, function, nullptr);
    c.setProperty (Tags::name, Defa::getFuncName (CtlMode::proTools, kind, function).trim(), nullptr);
}

// The tree is passed by value, but a ValueTree refers to a shared node, so the properties set here
// land in the caller's document.
void randomAction (juce::ValueTree c, int cid, const CtlMode& mode, juce::Random& random)
{
    const int kind = ctlTypeForCid (cid).getType();
    clearProps (c);

    // The draw is 0 to 5, and 5 falls to the default case: about one control in six is left with
    // no action.
    switch (random.nextInt (6))
    {
        case 0: // a function of the DAW
            if (mode.isMack())
            {
                // For these DAWs the function is a note number, 0 to 127, and its name is looked
                // up for the mode itself.
                const int note = random.nextInt (128);
                setSlug (c, CtlValueType::func);
                c.setProperty (Tags::value, note, nullptr);
                c.setProperty (Tags::name, Defa::getFuncName (mode, kind, note).trim(), nullptr);
            }
            else
            {
                huiFunction (c, random, kind, CtlValueType::func);
            }
            break;

        case 1: // a HUI function, in any DAW
            huiFunction (c, random, kind, CtlValueType::hui);
            break;

        case 2: // a MIDI message
        {
            static const int types[] = { MsgType::note, MsgType::cc, MsgType::program, MsgType::pitch, MsgType::null };
            setSlug (c, CtlValueType::midi);
            c.setProperty (Tags::type, MsgType::slugForType (types[random.nextInt (5)]), nullptr);
            // The upper end is excluded, so channels run from 1 to 16.
            c.setProperty (Tags::chan, random.nextInt ({ 1, 17 }), nullptr);
            c.setProperty (Tags::msgValue, random.nextInt (128), nullptr);
            // A knob gets 1 or 2 here, any other kind of control 0.
            c.setProperty (Tags::rota, kind == CtlType::knob ? random.nextInt ({ 1, 3 }) : 0, nullptr);
            c.setProperty (Tags::name, random.nextBool() ? randomName (random) : juce::String(), nullptr);
            break;
        }

        case 3: // a hotkey of one to three strokes
        {
            setSlug (c, CtlValueType::hotkey);
            const int strokes = random.nextInt ({ 1, 4 });
            // All three strokes are written even when fewer are used. With two strokes, the third
            // gets no modifiers, key 0 and the table's name for key 0.
            for (int i = 0; i < 3; ++i)
            {
                const auto tags = Tags::stroke (i);
                const int key = i < strokes ? randomKey (random) : 0;
                c.setProperty (tags.ctrl, i < strokes && random.nextBool(), nullptr);
                c.setProperty (tags.shift, i < strokes && random.nextBool(), nullptr);
                c.setProperty (tags.alt, i < strokes && random.nextBool(), nullptr);
                c.setProperty (tags.cmd, i < strokes && random.nextBool(), nullptr);
                c.setProperty (tags.key, key, nullptr);
                c.setProperty (tags.keyName, juce::String (nameForUsbKeyCode[(size_t) key]), nullptr);
            }
            c.setProperty (Tags::name, random.nextBool() ? randomName (random) : juce::String(), nullptr);
            break;
        }

        case 4: // a wheel step
            setSlug (c, CtlValueType::mouse);
            c.setProperty (Tags::keyname, random.nextBool() ? StrWheelUp : StrWheelDown, nullptr);
            c.setProperty (Tags::name, random.nextBool() ? randomName (random) : juce::String(), nullptr);
            break;

        default: // nothing
            break;
    }

    // A user's own name on an LCD button, whatever the action.
    if (controlIsLcdButton (cid) && random.nextInt (4) == 0)
        c.setProperty (Tags::name, randomName (random), nullptr);
}
} // namespace

CtlStore randomDocument (int seed, int unit)
{
    juce::Random random (seed);
    auto store = defaultDocumentCopy();
    const auto document = store.getState();

    // Each slot gets a DAW or none, but at least one slot has one.
    const int withDaw = random.nextInt (MyConf::numSlots);
    for (int s = 0; s < MyConf::numSlots; ++s)
    {
        // The comparison and the draw together form the condition: the chosen slot always gets a
        // mode from 1 to numModes, and any other slot does so three times in four, else 0.
        const int mode = s == withDaw || random.nextInt (4) != 0 ? random.nextInt ({ 1, numModes + 1 }) : 0;
        setSlotDaw (document, s, mode, nullptr);
        for (int column = 0; column < MyConf::numSlots; ++column)
            setSlotSendFlag (document, s, column, random.nextInt (2), nullptr);
    }

    for (int s = 0; s < MyConf::numSlots; ++s)
    {
        // The mode is read back from the document, so this loop has to come after the one that
        // sets the DAWs.
        const CtlMode mode ((int) store.getSlot (base1 (s), unit).getProperty (Tags::current));
        if (! mode.isValid())
            continue;

        auto modeNode = store.getSlot (base1 (s), unit).getChild (base0 (mode));
        // Control ids count from 1 and child nodes from 0, hence base0. About one control in five
        // is passed over and keeps its factory action.
        for (int cid = 1; cid <= numCids; ++cid)
            if (random.nextInt (5) != 0)
                randomAction (modeNode.getChild (base0 (cid)), cid, mode, random);

        // A few LCD buttons send what another button of their column sends.
        for (int i = 0; i < 4; ++i)
        {
            // The source is drawn from the button's whole column and can be the button itself;
            // that draw is dropped, as a button must not be linked to itself. So a mode gets at
            // most four links, and a button drawn twice keeps the later one.
            const int cid = random.nextInt ({ 1, numLcdButtons + 1 });
            const auto column = lcdColumnCids (cid);
            const int source = column[(size_t) random.nextInt ((int) column.size())];
            if (source != cid)
                modeNode.getChild (base0 (cid)).setProperty (Tags::lockedBy, source, nullptr);
        }
    }
    return store;
}
} // namespace t4atest
