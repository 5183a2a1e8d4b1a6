// The control vocabulary: cid families and device indexes, the enumerations'
// text forms, the index conventions and the unit table.

#include "model/ControlIds.h"
#include "model/CtlMode.h"
#include "model/CtlType.h"
#include "model/CtlValueType.h"
#include "model/Indexes.h"
#include "model/MsgType.h"
#include "model/UnitModels.h"

#include <gtest/gtest.h>

#include <set>

using namespace NsT4a;

TEST (ControlIds, Cid2aidAtFamilyEdges)
{
    // The pairs stand on both sides of each family's edge. The device index is mostly cid - 1, but
    // cids 189 to 196 map to cid - 83: 189 gives 106 and 196 gives 113. A cid without a device
    // index, or outside 1 to 252, gives -1.
    const std::vector<std::pair<int, int>> cases {
        { 1, 0 },     { 80, 79 },   { 81, -1 },   { 92, -1 },   { 93, 92 },   { 106, 105 }, { 107, -1 },
        { 115, -1 },  { 116, 115 }, { 123, 122 }, { 124, 123 }, { 125, 124 }, { 126, 125 }, { 127, 126 },
        { 135, 134 }, { 136, 135 }, { 144, 143 }, { 145, -1 },  { 150, -1 },  { 164, -1 },  { 165, 164 },
        { 188, 187 }, { 189, 106 }, { 196, 113 }, { 197, 196 }, { 204, 203 }, { 205, 204 }, { 252, 251 },
        { 0, -1 },    { 253, -1 },  { -7, -1 },
    };
    for (const auto& [cid, aid] : cases)
        EXPECT_EQ (cid2aid (cid), aid) << "cid " << cid;
}

TEST (ControlIds, DeviceIndexesAreUniqueAndLeaveExactlyTheUnusedOnesFree)
{
    std::set<int> used;
    for (int cid = 1; cid <= numCids; ++cid)
        if (const auto aid = cid2aid (cid); aid >= 0)
        {
            EXPECT_LT (aid, 252) << "cid " << cid;
            // insert() reports false in second when the index is already in the set, which means
            // that two cids share it.
            EXPECT_TRUE (used.insert (aid).second) << "device index " << aid << " given twice";
        }

    std::set<int> free;
    for (int aid = 0; aid < 252; ++aid)
        if (used.count (aid) == 0)
            free.insert (aid);

    // 1 + 12 + 20 + 8 = 41 indexes stay free. 188 to 195 are among them because cids 189 to 196
    // use 106 to 113 instead; 114 is the one left over from the gap those fill.
    std::set<int> expected { 114 };
    for (int aid = 80; aid <= 91; ++aid) expected.insert (aid);
    for (int aid = 144; aid <= 163; ++aid) expected.insert (aid);
    for (int aid = 188; aid <= 195; ++aid) expected.insert (aid);
    EXPECT_EQ (free, expected);
}

TEST (ControlIds, KindTests)
{
    struct Case { int cid; bool lcd, knob, fader, button, jog, mon, kno1; int type; };
    // Whatever is neither knob nor fader counts as a button, including the jog wheel 124 and even
    // 0 and 253, which are no valid cids. The kind tests therefore don't replace a range check.
    const std::vector<Case> cases {
        { 1,   true,  false, false, true,  false, false, false, CtlType::button },
        { 80,  true,  false, false, true,  false, false, false, CtlType::button },
        { 81,  false, false, false, true,  false, false, false, CtlType::button },
        { 116, false, true,  false, false, false, false, true,  CtlType::knob },
        { 123, false, true,  false, false, false, false, true,  CtlType::knob },
        { 124, false, false, false, true,  true,  false, false, CtlType::button },
        { 135, false, false, false, true,  false, false, false, CtlType::button },
        { 136, false, false, true,  false, false, false, false, CtlType::fader },
        { 144, false, false, true,  false, false, false, false, CtlType::fader },
        { 145, false, false, false, true,  false, false, false, CtlType::button },
        { 189, false, false, false, true,  false, true,  false, CtlType::button },
        { 196, false, false, false, true,  false, true,  false, CtlType::button },
        { 197, false, true,  false, false, false, false, false, CtlType::knob },
        { 205, false, false, false, true,  false, false, false, CtlType::button },
        { 245, false, true,  false, false, false, false, false, CtlType::knob },
        { 252, false, true,  false, false, false, false, false, CtlType::knob },
        { 0,   false, false, false, true,  false, false, false, CtlType::button },
        { 253, false, false, false, true,  false, false, false, CtlType::button },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ("cid " + std::to_string (c.cid));
        EXPECT_EQ (controlIsLcdButton (c.cid), c.lcd);
        EXPECT_EQ (controlIsKnob (c.cid), c.knob);
        EXPECT_EQ (controlIsFader (c.cid), c.fader);
        EXPECT_EQ (controlIsButton (c.cid), c.button);
        EXPECT_EQ (controlIsJogWhl (c.cid), c.jog);
        EXPECT_EQ (controlIsMon1To8 (c.cid), c.mon);
        EXPECT_EQ (controlIsKno1To8 (c.cid), c.kno1);
        EXPECT_EQ (ctlTypeForCid (c.cid).getType(), c.type);
    }
}

TEST (ControlIds, KnobLayersAreEightKnobsWithTheirPushButtons)
{
    int knobs = 0;
    for (int cid = 1; cid <= numCids; ++cid)
        knobs += controlIsKnob (cid) ? 1 : 0;
    // Together with the loop below this leaves no knob outside the layers: the loop shows that
    // each layer's eight cids are knobs, and the count leaves room for no others.
    EXPECT_EQ (knobs, numKnobLayers * 8);

    for (int layer = 0; layer < numKnobLayers; ++layer)
        for (int i = 0; i < 8; ++i)
        {
            EXPECT_TRUE (controlIsKnob (knob1Cids[(size_t) layer] + i)) << "layer " << layer + 1;
            EXPECT_TRUE (controlIsButton (mon1Cids[(size_t) layer] + i)) << "layer " << layer + 1;
            // A push button also needs a device index, which being a button doesn't ensure: cid 81
            // is a button and has none.
            EXPECT_GE (cid2aid (mon1Cids[(size_t) layer] + i), 0);
        }

    // From layer 2 on, a layer's push buttons are the eight cids before its knobs.
    for (int layer = 2; layer < numKnobLayers; ++layer)
        EXPECT_EQ (mon1Cids[(size_t) layer] + 8, knob1Cids[(size_t) layer]);
    // The first two layers share one set of push buttons, so the cid of a push alone doesn't tell
    // which of the two is meant.
    EXPECT_EQ (mon1Cids[0], mon1Cids[1]);
}

TEST (ControlIds, HuiConstButtonsOnlyInProTools)
{
    // The same cids are refused in another mode and without a mode, so the answer depends on both
    // arguments.
    for (int cid : { 2, 11, 12 })
    {
        EXPECT_TRUE (controlIsHuiConstButton (cid, CtlMode (CtlMode::proTools))) << cid;
        EXPECT_FALSE (controlIsHuiConstButton (cid, CtlMode (CtlMode::cubase))) << cid;
        EXPECT_FALSE (controlIsHuiConstButton (cid, CtlMode (CtlMode::none))) << cid;
    }
    // The neighbours of 2, 11 and 12 guard against the three being taken for a range.
    for (int cid : { 1, 3, 10, 13, 80 })
        EXPECT_FALSE (controlIsHuiConstButton (cid, CtlMode (CtlMode::proTools))) << cid;
}

TEST (CtlModeTest, SlugsAndNames)
{
    // Ids 1 to 18 are the modes. The rows 0, 19 and -1 check that an id on either side gives empty
    // texts instead of reading past the tables.
    const std::vector<std::tuple<int, const char*, const char*>> table {
        { 0, "", "" },
        { 1, "bitwig", "Bitwig" },
        { 2, "cubase", "Cubase" },
        { 3, "pro-tools", "Pro tools" },
        { 4, "logic", "Logic Pro" },
        { 5, "live", "Ableton Live" },
        { 6, "reaper", "Reaper" },
        { 7, "reason", "Reason" },
        { 8, "studio-one", "Studio one" },
        { 9, "fl-studio", "FL Studio" },
        { 10, "cakewalk", "Cakewalk" },
        { 11, "digital-performer", "Digital Performer" },
        { 12, "samplitude", "Samplitude" },
        { 13, "harrison", "Harrison" },
        { 14, "nuendo", "Nuendo" },
        { 15, "audition", "Adobe audition" },
        { 16, "tracktion", "Tracktion" },
        { 17, "ability", "Ability" },
        { 18, "luna", "luna" },
        { 19, "", "" },
        { -1, "", "" },
    };
    for (const auto& [id, slug, name] : table)
    {
        const CtlMode mode (id);
        EXPECT_EQ (mode.getSlug(), juce::String (slug)) << id;
        EXPECT_EQ (mode.getName(), juce::String (name)) << id;
        EXPECT_EQ (CtlMode::slugForType (id), juce::String (slug)) << id;
        EXPECT_EQ (mode.isValid(), id >= 1 && id <= 18) << id;
        // Only id 3 is not Mack. Invalid ids answer true as well, so isValid() has to be asked
        // separately.
        EXPECT_EQ (mode.isMack(), id != 3) << id;
        EXPECT_EQ (mod2ptcl (mode), id == 3 ? 1 : 0) << id;
    }
    // A mode made without an argument is 0, which isn't a valid mode.
    EXPECT_EQ ((int) CtlMode(), 0);
}

TEST (CtlTypeTest, Slugs)
{
    const char* slugs[] = { "keyboard", "pad", "knob", "fader", "button", "pedal", "other" };
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ (CtlType (i).getSlug(), juce::String (slugs[i]));
    // 7 lies just past the last slug and -1 before the first; both give empty text.
    EXPECT_TRUE (CtlType (7).getSlug().isEmpty());
    EXPECT_TRUE (CtlType::slugForType (-1).isEmpty());
}

TEST (MsgTypeTest, TablesAndTextLookup)
{
    // The last column is the upper half of a MIDI status byte: 9 for note on, 11 for control
    // change, 12 for program change and 14 for pitch bend. The null kind uses 0.
    const std::vector<std::tuple<int, const char*, const char*, int>> table {
        { 0, "note", "Note", 9 },
        { 1, "cc", "CC", 11 },
        { 2, "program", "Program Change", 12 },
        { 3, "pitch", "Pitch Bend", 14 },
        { 4, "null", "null", 0 },
    };
    for (const auto& [id, slug, name, nibble] : table)
    {
        const MsgType type (id);
        EXPECT_EQ (type.getSlug(), juce::String (slug));
        EXPECT_EQ (type.getName(), juce::String (name));
        EXPECT_EQ (type.getTypeValue(), nibble);
        // The way back from nibble to id must match the table, and a nibble that isn't in it, such
        // as 10, gives -1.
        EXPECT_EQ (tyva2index (nibble), id);
        EXPECT_EQ (MsgType (juce::String (slug)).getType(), id);
    }
    EXPECT_EQ (tyva2index (10), -1);
    EXPECT_TRUE (MsgType (5).getSlug().isEmpty());

    // The lookup trims the ends and ignores case, but keeps inner blanks, so "c c" isn't found.
    // Unknown or empty text becomes 0, which is also the id of note, so the result doesn't show
    // that the lookup failed.
    const std::vector<std::pair<const char*, int>> texts {
        { "  CC ", 1 }, { "Pitch", 3 }, { "\tPROGRAM\n", 2 }, { "nothing", 0 }, { "", 0 }, { "c c", 0 },
    };
    for (const auto& [text, id] : texts)
        EXPECT_EQ (MsgType (juce::String (text)).getType(), id) << "'" << text << "'";
}

TEST (CtlValueTypeTest, TextLookupIsCaseSensitiveAndTrimmed)
{
    // Here, unlike in MsgType, case matters: "Midi" isn't found. Outer blanks and tabs are
    // trimmed, and unknown text falls back to 0, which is func.
    const std::vector<std::pair<const char*, int>> texts {
        { "func", 0 }, { "hotkey", 1 }, { "midi", 2 }, { "mouse", 3 }, { "hui", 4 }, { "null", 5 },
        { "Midi", 0 }, { " hui", 4 },   { "midi\t", 2 }, { "nil", 0 }, { "", 0 },    { "HOTKEY", 0 },
    };
    for (const auto& [text, id] : texts)
        EXPECT_EQ (CtlValueType (juce::String (text)).getType(), id) << "'" << text << "'";

    CtlValueType type;
    EXPECT_EQ (type, CtlValueType::func);
    type = CtlValueType (CtlValueType::mouse);
    // The type can be compared with a plain number as well as with another type.
    EXPECT_TRUE (type == 3);
    EXPECT_TRUE (type != CtlValueType (CtlValueType::hui));
    EXPECT_EQ (type.getSlug(), "mouse");
    EXPECT_TRUE (CtlValueType::slugForType (6).isEmpty());
}

TEST (Indexes, ConversionsAndRanges)
{
    EXPECT_EQ (base1 (0), 1);
    EXPECT_EQ (base0 (1), 0);
    EXPECT_EQ (base0 (base1 (7)), 7);

    // The three ranges all start at 1 and differ in their upper end: 252 for cids, 18 for modes
    // and 3 for slots. Each end is tested with the value just past it.
    const std::vector<std::tuple<int, bool, bool, bool>> cases {
        // value, checkCid, checkModeIndex, checkSlotID
        { 0, false, false, false }, { 1, true, true, true },    { 3, true, true, true },
        { 4, true, true, false },   { 18, true, true, false }, { 19, true, false, false },
        { 252, true, false, false }, { 253, false, false, false }, { -1, false, false, false },
    };
    for (const auto& [v, cid, mode, slot] : cases)
    {
        EXPECT_EQ (checkCid (v), cid) << v;
        EXPECT_EQ (checkModeIndex (v), mode) << v;
        EXPECT_EQ (checkSlotID (v), slot) << v;
    }
}

TEST (UnitModelsTest, ProductIdsAndNames)
{
    // Product ids are not consecutive: after 2056 they continue at 2067, so the model can't be
    // worked out by subtraction alone.
    const std::vector<std::tuple<int, int, const char*, bool, bool>> table {
        // model id, product id, name, master, extender
        { 1, 2055, "T4-A", true, false },  { 2, 2056, "T4-B", false, true },  { 3, 2067, "T4-B2", false, true },
        { 4, 2068, "T4-B3", false, true }, { 5, 2069, "T4-B4", false, true }, { 6, 2070, "T4-B5", false, true },
        { 7, 2071, "T4-B6", false, true }, { 8, 2072, "T4-B7", false, true },
    };
    for (const auto& [model, pid, name, master, extender] : table)
    {
        // Model ids count from 1 and the tables from 0, hence base0. modelIndexForPid returns the
        // table index, not the model id.
        EXPECT_EQ (MyConf::pids[(size_t) base0 (model)], pid);
        EXPECT_STREQ (MyConf::names[(size_t) base0 (model)], name);
        EXPECT_EQ (inRangeOfMainPidP (pid), master);
        EXPECT_EQ (inRangeOfSubPidP (pid), extender);
        EXPECT_TRUE (inRangeOfTargetPidP (pid));
        EXPECT_EQ (modelIndexForPid (pid), base0 (model));
    }
    // 2057 and 2066 are the ends of the gap between the two runs of ids, 2054 and 2073 lie just
    // outside them. 0x809 is 2057 again, written in hexadecimal.
    for (int pid : { 0, 2054, 2057, 2066, 2073, 0x809 })
    {
        EXPECT_FALSE (inRangeOfTargetPidP (pid)) << pid;
        EXPECT_EQ (modelIndexForPid (pid), -1) << pid;
    }
}
