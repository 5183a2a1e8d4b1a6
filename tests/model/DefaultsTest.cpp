// The factory mapping: every DAW's LCD buttons, the common controls, the pro-tools
// rules and the records of the device indexes that belong to no control.

#include "model/ControlIds.h"
#include "model/CtlValueType.h"
#include "model/DefaultTables.h"
#include "model/FunctionCatalogue.h"
#include "model/KeyNames.h"
#include "model/SlotSendSettings.h"
#include "model/DefaultContentsExpected.h"
#include "support/DefaultDocument.h"
#include "support/ProcessState.h"

#include <gtest/gtest.h>

using namespace NsT4a;

namespace
{
// Searches the mode ids from 1 and gives 0 for an unknown slug. Callers subtract 1 to get a table
// or child position, so a 0 must not reach that step.
int modeForSlug (const std::string& slug)
{
    for (int id = 1; id <= numModes; ++id)
        if (CtlMode (id).getSlug() == juce::String (slug))
            return id;
    return 0;
}

/** The control node of a cid in a mode of unit 1, slot 1 of the default document. */
juce::ValueTree defaultControl (int modeId, int cid)
{
    // The default document is shared by the tests and only read here. Mode and cid both count from
    // 1, so cid 54 of mode 1 is child 53 of child 0.
    return t4atest::defaultDocument().getChild (0).getChild (0).getChild (modeId - 1).getChild (cid - 1);
}

// A property that isn't there reads as "" here and as 0 in intProp, so these helpers can't tell it
// from an empty one; checks that must do so read the node with a fallback of -1.
juce::String prop (const juce::ValueTree& node, const juce::Identifier& id) { return node.getProperty (id).toString(); }
int intProp (const juce::ValueTree& node, const juce::Identifier& id) { return node.getProperty (id); }

/** Checks a control against one entry of the documentation's notation. */
void expectEntry (int modeId, int cid, const std::string& entry)
{
    const auto node = defaultControl (modeId, cid);
    SCOPED_TRACE (CtlMode (modeId).getSlug() + " cid " + juce::String (cid) + ": " + juce::String::fromUTF8 (entry.c_str()));

    // Tested before the others, since an empty control has no number or key to parse. It must be
    // of type "null"; a control that is merely unnamed has type "func" and fails here.
    if (entry == "\xE2\x80\x94") // nothing
    {
        EXPECT_EQ (prop (node, Tags::vtype), "null");
        EXPECT_EQ (prop (node, Tags::name), "");
        return;
    }
    // "N91" stands for note 91: the note is both the function value and the message value, and the
    // expected name is entry 91 of that DAW's table without its outer blanks.
    if (entry[0] == 'N')
    {
        const int note = std::stoi (entry.substr (1));
        EXPECT_EQ (prop (node, Tags::vtype), "func");
        EXPECT_EQ (intProp (node, Tags::value), note);
        EXPECT_EQ (intProp (node, Tags::msgValue), note);
        EXPECT_EQ (prop (node, Tags::name), juce::String ((*DAWs()[(size_t) modeId - 1])[(size_t) note]).trim());
        return;
    }
    // "H" and a number is an index into the Pro Tools button tables. A quoted label after it
    // replaces the table's name, but zone and port still come from the index.
    if (entry[0] == 'H')
    {
        // std::stoi stops at the first character that isn't a digit, so a label behind the number
        // does no harm.
        const int index = std::stoi (entry.substr (1));
        const auto quote = entry.find ('"');
        // The length leaves out both quotes: in H12 "Save" the first quote is at 4 and the size is
        // 10, so 10 - 4 - 2 = 4 characters remain.
        const auto name = quote == std::string::npos ? juce::String (PtBtnFunc[(size_t) index])
                                                     : juce::String (entry.substr (quote + 1, entry.size() - quote - 2));
        EXPECT_EQ (prop (node, Tags::vtype), "func");
        EXPECT_EQ (intProp (node, Tags::value), index);
        EXPECT_EQ (prop (node, Tags::name), name);
        EXPECT_EQ (intProp (node, Tags::v1), PtBtnValuePair[(size_t) index].zone);
        EXPECT_EQ (intProp (node, Tags::v2), PtBtnValuePair[(size_t) index].port);
        return;
    }

    // hotkey <modifiers+key> ["label"]
    ASSERT_EQ (entry.rfind ("hotkey ", 0), 0u);
    // Drops the seven characters of "hotkey " that the assertion has just confirmed.
    auto combo = entry.substr (7);
    std::string label;
    if (const auto quote = combo.find ('"'); quote != std::string::npos)
    {
        label = combo.substr (quote + 1, combo.size() - quote - 2);
        // Also drops the blank before the quote: ctrl+S "Save" has its quote at 7, so the first 6
        // characters, ctrl+S, remain. The label has to be taken out first, while the quote is
        // still in the string.
        combo = combo.substr (0, quote - 1);
    }
    bool ctrl = false, shift = false, alt = false, cmd = false;
    std::string key = combo;
    // A lone plus is the key itself; splitting it at "+" would leave no key name.
    if (combo != "+")
    {
        juce::StringArray words;
        words.addTokens (juce::String (combo), "+", "");
        // The last word is the key and the ones before it are modifiers, so ctrl+shift+S gives S
        // with ctrl and shift set.
        key = words[words.size() - 1].toStdString();
        for (int i = 0; i + 1 < words.size(); ++i)
        {
            ctrl |= words[i] == "ctrl";
            shift |= words[i] == "shift";
            alt |= words[i] == "alt";
            cmd |= words[i] == "cmd";
        }
    }
    // The entries spell this key as a word, while the node holds the character.
    if (key == "backquote")
        key = "`";

    EXPECT_EQ (prop (node, Tags::vtype), "hotkey");
    EXPECT_EQ ((bool) node.getProperty (Tags::ctrl), ctrl);
    EXPECT_EQ ((bool) node.getProperty (Tags::shift), shift);
    EXPECT_EQ ((bool) node.getProperty (Tags::alt), alt);
    EXPECT_EQ ((bool) node.getProperty (Tags::cmd), cmd);
    EXPECT_EQ (prop (node, Tags::keyname), juce::String (key));
    EXPECT_EQ (intProp (node, Tags::key), usbKeyCodeForName (key));
    // The comparison above would also hold if both codes were 0, so this one demands a real key.
    EXPECT_GT (intProp (node, Tags::key), 0);
    // The second and third key must be stored as 0; the fallback of -1 makes a missing property
    // fail.
    EXPECT_EQ ((int) node.getProperty (Tags::key2, -1), 0);
    EXPECT_EQ ((int) node.getProperty (Tags::key3, -1), 0);
    EXPECT_EQ (prop (node, Tags::name), juce::String::fromUTF8 (label.c_str()));
    // The label lookup by mode and cid has to agree with the name stored in the node.
    EXPECT_EQ (defaHotkeyLabel (modeId, cid), juce::String::fromUTF8 (label.c_str()));
}

// The reset after each test matters because one of them writes to the global g_slotSendSettings,
// which a later document reset would copy into its slots.
class Defaults : public ::testing::Test
{
protected:
    void SetUp() override { t4atest::resetProcessWideState(); }
    void TearDown() override { t4atest::resetProcessWideState(); }
};
} // namespace

TEST_F (Defaults, TablesAreCompleteAndReadable)
{
    EXPECT_TRUE (defaultTableProblems().isEmpty()) << defaultTableProblems().joinIntoString ("\n");
    for (int mode = 1; mode <= numModes; ++mode)
        EXPECT_NE (daws0()[(size_t) mode - 1], nullptr) << mode;
    // Compares pointers: both modes must use the very same table, not two tables that happen to be
    // equal.
    EXPECT_EQ (daws0()[CtlMode::nuendo - 1], daws0()[CtlMode::cubase - 1]);
}

TEST_F (Defaults, LcdButtonsOfEveryDaw)
{
    ASSERT_EQ (expectedLcdDefaults.size(), 17u);
    for (const auto& daw : expectedLcdDefaults)
    {
        const auto modeId = modeForSlug (daw.daw);
        // Asserted, because a 0 would make the lookups below ask for the child at -1.
        ASSERT_NE (modeId, 0) << daw.daw;
        // Covers the 80 LCD buttons, whose entry for a cid is at cid - 1. None of them may be
        // locked in the factory mapping.
        for (int cid = 1; cid <= 80; ++cid)
        {
            expectEntry (modeId, cid, daw.entries[(size_t) cid - 1]);
            EXPECT_EQ (intProp (defaultControl (modeId, cid), Tags::lockedBy), 0);
        }
    }
}

TEST_F (Defaults, CommonControlsOfTheMackieModes)
{
    for (int mode = 1; mode <= numModes; ++mode)
    {
        // Pro Tools has HUI functions in place of notes and controllers, so it is checked in a
        // test of its own.
        if (mode == CtlMode::proTools)
            continue;
        SCOPED_TRACE (CtlMode (mode).getSlug().toStdString());

        // The notes of cids 93 to 98 in order. Cakewalk differs in the third alone, so its cid 95
        // sends 85 where the others send 86.
        const int transport[] = { 91, 92, mode == CtlMode::cakewalk ? 85 : 86, 93, 94, 95 };
        for (int i = 0; i < 6; ++i)
            expectEntry (mode, 93 + i, "N" + std::to_string (transport[i]));
        for (int i = 0; i < 8; ++i)
        {
            expectEntry (mode, 99 + i, "N" + std::to_string (i));
            // Each layer has cids of its own but sends the same messages: knob i is CC 16 + i and
            // its button note 32 + i on every layer, so the third knob is always CC 18 with note
            // 34.
            for (int layer = 0; layer < numKnobLayers; ++layer)
            {
                const auto knob = defaultControl (mode, knob1Cids[(size_t) layer] + i);
                EXPECT_EQ (prop (knob, Tags::vtype), "midi");
                EXPECT_EQ (prop (knob, Tags::type), "cc");
                EXPECT_EQ (intProp (knob, Tags::chan), 1);
                EXPECT_EQ (intProp (knob, Tags::msgValue), 16 + i);
                EXPECT_EQ (intProp (knob, Tags::rota), 1);
                expectEntry (mode, mon1Cids[(size_t) layer] + i, "N" + std::to_string (32 + i));
            }
        }
        // The jog wheel is a controller like the knobs, but its rota is 0 where theirs is 1.
        const auto jog = defaultControl (mode, 124);
        EXPECT_EQ (prop (jog, Tags::type), "cc");
        EXPECT_EQ (intProp (jog, Tags::msgValue), 60);
        EXPECT_EQ (intProp (jog, Tags::rota), 0);

        expectEntry (mode, 125, "N102");
        expectEntry (mode, 126, "N103");
        // Nine rounds, one more than the knobs have: cids 127 to 135 are notes 104 to 112, and
        // cids 136 to 144 are the faders.
        for (int i = 0; i < 9; ++i)
        {
            expectEntry (mode, 127 + i, "N" + std::to_string (104 + i));
            const auto fader = defaultControl (mode, 136 + i);
            EXPECT_EQ (prop (fader, Tags::vtype), "midi");
            EXPECT_EQ (prop (fader, Tags::type), "pitch");
            // A pitch bend message carries no controller number, so the faders are told apart by
            // channel, 1 to 9, and their message value stays 0.
            EXPECT_EQ (intProp (fader, Tags::chan), 1 + i);
            EXPECT_EQ (intProp (fader, Tags::msgValue), 0);
        }
        // Cids 165 to 188 run on from the eight notes of cids 99 to 106, with notes 8 to 31.
        for (int i = 0; i < 24; ++i)
            expectEntry (mode, 165 + i, "N" + std::to_string (8 + i));

        // No device index: the all-zero record, a func on note 0 without a name.
        for (int cid : { 81, 92, 107, 115, 145, 164 })
        {
            // Such a control differs from an emptied one: its type is "func" and not "null", so
            // only the missing name shows that nothing is assigned.
            const auto node = defaultControl (mode, cid);
            EXPECT_EQ (prop (node, Tags::vtype), "func") << cid;
            EXPECT_EQ (intProp (node, Tags::value), 0) << cid;
            EXPECT_EQ (prop (node, Tags::name), "") << cid;
        }
    }
}

TEST_F (Defaults, CommonControlsOfProTools)
{
    const int pt = CtlMode::proTools;
    // Indexes into the Pro Tools button tables for cids 93 to 98; unlike the notes of the other
    // modes, they don't follow the order of the cids.
    const char* transport[] = { "H3", "H4", "H6", "H1", "H2", "H5" };
    for (int i = 0; i < 6; ++i)
        expectEntry (pt, 93 + i, transport[i]);
    // Every group of eight rises with the cid, but the three groups from 165 on go down by eight:
    // cid 165 is H98, 173 is H90 and 181 is H82. A change to one start index therefore overlaps
    // its neighbour.
    for (int i = 0; i < 8; ++i)
    {
        expectEntry (pt, 99 + i, "H" + std::to_string (106 + i));
        expectEntry (pt, 165 + i, "H" + std::to_string (98 + i));
        expectEntry (pt, 173 + i, "H" + std::to_string (90 + i));
        expectEntry (pt, 181 + i, "H" + std::to_string (82 + i));
        expectEntry (pt, 127 + i, "H" + std::to_string (74 + i));
        for (int layer = 0; layer < numKnobLayers; ++layer)
        {
            expectEntry (pt, mon1Cids[(size_t) layer] + i, "H" + std::to_string (114 + i));
            const auto knob = defaultControl (pt, knob1Cids[(size_t) layer] + i);
            // Knobs and faders have type "hui", while the buttons have "func", because the same
            // value names different things: 3 is "Rewind" on a button and "Pan 4" on a knob.
            EXPECT_EQ (prop (knob, Tags::vtype), "hui");
            EXPECT_EQ (intProp (knob, Tags::value), i);
            EXPECT_EQ (prop (knob, Tags::name), PtKnoFunc[(size_t) i]);
            EXPECT_EQ (intProp (knob, Tags::v1), 64);
            EXPECT_EQ (intProp (knob, Tags::v2), i);
            // The way back from zone and port must give the same function, so 64 with 3 is knob
            // function 3.
            EXPECT_EQ (v1v2toFnIndex (intProp (knob, Tags::v1), intProp (knob, Tags::v2)), i);
        }
    }
    // The ninth button can't be part of the loop above: 74 + 8 would be H82, which belongs to cid
    // 181, and its real index, 73, lies before the group.
    expectEntry (pt, 135, "H73");
    expectEntry (pt, 124, "H36");
    expectEntry (pt, 125, "H71");
    expectEntry (pt, 126, "H72");
    // The faders are numbered by v2 like the knobs, so v1 alone, 32 here and 64 there, keeps fader
    // 3 apart from knob 3.
    for (int i = 0; i < 9; ++i)
    {
        const auto fader = defaultControl (pt, 136 + i);
        EXPECT_EQ (prop (fader, Tags::vtype), "hui");
        EXPECT_EQ (intProp (fader, Tags::value), i);
        EXPECT_EQ (prop (fader, Tags::name), PtFadFunc[(size_t) i]);
        EXPECT_EQ (intProp (fader, Tags::v1), 32);
        EXPECT_EQ (intProp (fader, Tags::v2), i);
    }

    // The fixed HUI buttons and the controls without a device index.
    const std::vector<std::tuple<int, int, const char*>> fixed { { 2, 31, "Plug-in*" }, { 11, 0, "Insert*" }, { 12, 46, "V-Select *" } };
    for (const auto& [cid, value, name] : fixed)
    {
        const auto node = defaultControl (pt, cid);
        EXPECT_EQ (prop (node, Tags::vtype), "func") << cid;
        EXPECT_EQ (intProp (node, Tags::value), value) << cid;
        EXPECT_EQ (prop (node, Tags::name), name) << cid;
    }
    // Cid 11 has a function and a name but no zone, which -1 says; function value 0 is a real
    // function here.
    EXPECT_EQ (intProp (defaultControl (pt, 11), Tags::v1), -1);
    for (int cid : { 81, 107, 150 })
    {
        // As in the other modes these read as function 0, but with zone and port at -1 they can be
        // told from a control that has a real HUI assignment.
        const auto node = defaultControl (pt, cid);
        EXPECT_EQ (prop (node, Tags::vtype), "func") << cid;
        EXPECT_EQ (intProp (node, Tags::value), 0) << cid;
        EXPECT_EQ (intProp (node, Tags::v1), -1) << cid;
        EXPECT_EQ (intProp (node, Tags::v2), -1) << cid;
    }

    // Cid 11's own record is a class-2 nothing record.
    EXPECT_EQ ((*daws0()[pt - 1])[10], (Record { 0x20, 0, 0, 0, 0, 0, 0 }));
}

TEST_F (Defaults, RecordsOfTheDeviceIndexesWithoutControl)
{
    using R = Record;
    // Each case is a mode slug, a position in that mode's record table and the whole record
    // expected there. The same position can differ between modes: 87 has one record in Live,
    // another in Tracktion and a third in Logic.
    const std::vector<std::tuple<const char*, int, Record>> cases {
        { "bitwig", 80, R { 0x09, 0x90, 0x30, 0x7f, 0, 0, 0 } },
        { "cubase", 80, R { 0x19, 0x90, 0x30, 0x7f, 0, 0, 0 } },
        { "nuendo", 114, R { 0x19, 0x90, 0x65, 0x7f, 0, 0, 0 } },
        { "reaper", 80, R { 0x29, 0x90, 0x30, 0x7f, 0, 0, 0 } },
        { "pro-tools", 80, R { 0x2b, 0xb0, 0x0f, 0x0a, 0x2f, 0x40, 0 } },
        { "live", 87, R { 0x30, 0, 0, 0, 0, 0, 0 } },
        { "tracktion", 87, R { 0x29, 0x90, 0x2c, 0x7f, 0, 0, 0 } },
        { "logic", 87, R { 0x29, 0x90, 0x4a, 0x7f, 0, 0, 0 } },
        { "logic", 88, R { 0x29, 0x90, 0x4c, 0x7f, 0, 0, 0 } },
        { "samplitude", 88, R { 0x29, 0x90, 0x4f, 0x7f, 0, 0, 0 } },
        { "audition", 88, R { 0x29, 0x90, 0x39, 0x7f, 0, 0, 0 } },
        { "bitwig", 88, R { 0x30, 0, 0, 0, 0, 0, 0 } },
        { "cakewalk", 89, R { 0x30, 0, 0, 0, 0, 0, 0 } },
        { "digital-performer", 91, R { 0x29, 0x90, 0x4b, 0x7f, 0, 0, 0 } },
        { "reason", 91, R { 0x29, 0x90, 0x4e, 0x7f, 0, 0, 0 } },
        { "cubase", 91, R { 0x30, 0, 0, 0, 0, 0, 0 } },
        { "bitwig", 148, R { 0x40, 0x50, 0, 0, 0, 0, 0 } },
        { "pro-tools", 149, R { 0x40, 0x57, 0, 0, 0, 0, 0 } },
        { "luna", 150, R { 0x50, 0, 0, 0x02, 0, 0, 0 } },
        { "luna", 151, R { 0x50, 0, 0, 0x01, 0, 0, 0 } },
        { "harrison", 157, R { 0x30, 0, 0, 0, 0, 0, 0 } },
        { "pro-tools", 163, R { 0x2b, 0xb0, 0x0f, 0x0d, 0x2f, 0x42, 0 } },
        { "ability", 195, R { 0x29, 0x90, 0x27, 0x7f, 0, 0, 0 } },
        { "pro-tools", 188, R { 0x2b, 0xb0, 0x0f, 0x00, 0x2f, 0x44, 0 } },
    };
    // The device index is used as it is, whereas a cid would have 1 taken off. The slug must name
    // a real mode, as the 0 for an unknown one would index before the first table.
    for (const auto& [daw, aid, record] : cases)
        EXPECT_EQ ((*daws0()[(size_t) modeForSlug (daw) - 1])[(size_t) aid], record) << daw << " device index " << aid;
}

TEST_F (Defaults, NuendoEqualsCubaseInEveryControl)
{
    // Both nodes come from the same slot, so any difference between them is one of mapping and not
    // of place.
    const auto cubase = t4atest::defaultDocument().getChild (0).getChild (0).getChild (CtlMode::cubase - 1);
    const auto nuendo = t4atest::defaultDocument().getChild (0).getChild (0).getChild (CtlMode::nuendo - 1);
    // isEquivalentTo compares type, properties and children; the == operator would ask whether
    // both are the same node and fail. The control nodes hold no slug of their mode, so they can
    // be fully equal.
    for (int k = 0; k < numCids; ++k)
        EXPECT_TRUE (cubase.getChild (k).isEquivalentTo (nuendo.getChild (k))) << "cid " << k + 1;
}

TEST_F (Defaults, EveryControlHasARealActionAndEveryUnitTheSameMapping)
{
    // The skeleton gives every control the type "nil"; one that still has it was passed over when
    // the defaults were applied.
    const auto& doc = t4atest::defaultDocument();
    const auto firstSlot = doc.getChild (0).getChild (0);

    for (int mode = 0; mode < numModes; ++mode)
        for (const auto& control : firstSlot.getChild (mode))
            EXPECT_NE (prop (control, Tags::vtype), "nil");

    // Every unit and slot carries the same factory mapping of every mode.
    for (const auto& model : doc)
        for (const auto& slot : model)
            for (int mode = 0; mode < numModes; ++mode)
                ASSERT_TRUE (slot.getChild (mode).isEquivalentTo (firstSlot.getChild (mode)))
                    << "unit " << prop (model, Tags::id) << " slot " << prop (slot, Tags::id) << " mode " << mode + 1;
}

TEST_F (Defaults, MacTurnsCtrlIntoCmdOnLcdButtonsExceptInLogic)
{
    auto store = t4atest::defaultDocumentCopy();
    // A handle into the store's tree, so what is written through it shows in the store's lookups
    // as well.
    auto model = store.getModel (1);
    // The last argument asks for the Mac mapping, which lets the test check it on whatever
    // platform it runs.
    for (int mode : { (int) CtlMode::bitwig, (int) CtlMode::logic, (int) CtlMode::proTools })
        CtlStore::setDefaValueForModeOfSlot (model, 1, mode, true);

    const auto bitwig54 = store.getControlOfSlot (54, 1, 1); // slot 1 runs no DAW: bitwig's node
    EXPECT_FALSE ((bool) bitwig54.getProperty (Tags::ctrl));
    EXPECT_TRUE ((bool) bitwig54.getProperty (Tags::cmd));
    EXPECT_EQ (prop (bitwig54, Tags::keyname), "R");
    EXPECT_EQ (prop (bitwig54, Tags::name), "Rename");

    // Logic keeps shift+D as it is and gains no cmd. The node is reached by position, because the
    // store's lookup follows the slot's mode, which isn't Logic.
    const auto logic62 = model.getChild (0).getChild (CtlMode::logic - 1).getChild (61);
    EXPECT_TRUE ((bool) logic62.getProperty (Tags::shift));
    EXPECT_FALSE ((bool) logic62.getProperty (Tags::cmd));
    EXPECT_EQ (prop (logic62, Tags::keyname), "D");

    // Pro Tools buttons change in the same way, so ctrl+S becomes cmd+S while the label stays
    // "Save".
    const auto pt60 = model.getChild (0).getChild (CtlMode::proTools - 1).getChild (59); // ctrl+S "Save"
    EXPECT_FALSE ((bool) pt60.getProperty (Tags::ctrl));
    EXPECT_TRUE ((bool) pt60.getProperty (Tags::cmd));
    EXPECT_EQ (prop (pt60, Tags::name), "Save");

    // Not on LCD buttons below 17, nor on other platforms.
    EXPECT_TRUE ((bool) defaultControl (CtlMode::bitwig, 54).getProperty (Tags::ctrl));
}

TEST_F (Defaults, ResetCopiesTheSlotMaskIntoEveryUnit)
{
    auto store = t4atest::defaultDocumentCopy();
    // The first index is the slot and the second the DAW, both from 0: [0][1] is daw2 of slot 1,
    // and [2][0] is daw1 of slot 3.
    g_slotSendSettings[0][1] = 1;
    g_slotSendSettings[2][0] = 1;
    // A DAW choice and a changed name in two different units, both of which the reset has to undo.
    store.getSlot (2, 3).setProperty (Tags::current, CtlMode::reaper, nullptr);
    store.getControlOfSlot (1, 1, 1).setProperty (Tags::name, "changed", nullptr);

    store.reset();

    // The settings hold no unit index, so each of the eight units must end up with the same nine
    // values.
    for (int unit = 1; unit <= 8; ++unit)
        for (int slot = 1; slot <= 3; ++slot)
        {
            const auto node = store.getSlot (slot, unit);
            EXPECT_EQ ((int) node.getProperty (Tags::current), 0);
            EXPECT_EQ ((int) node.getProperty (Tags::daw1), g_slotSendSettings[slot - 1][0]);
            EXPECT_EQ ((int) node.getProperty (Tags::daw2), g_slotSendSettings[slot - 1][1]);
            EXPECT_EQ ((int) node.getProperty (Tags::daw3), g_slotSendSettings[slot - 1][2]);
        }
    // The loop compares with the globals, so it would also pass if the reset had set those to 0;
    // this line checks that the 1 written above has really arrived.
    EXPECT_EQ ((int) store.getSlot (1, 5).getProperty (Tags::daw2), 1);
    EXPECT_EQ (prop (store.getControlOfSlot (1, 1, 1), Tags::name), "Track");
}
