// The encoder: control records of every value type, "lockBy" following, the fixed
// records, LCD texts and their front bytes, digests, the three messages, the change
// flags, and that nothing a document holds can put a byte of 0x80 or more into a message.

#include "link/protocol/Digest.h"
#include "link/protocol/EncoderState.h"
#include "link/Host.h"
#include "link/HostState.h"
#include "link/Settings.h"
#include "link/HostSysEx.h"
#include "link/protocol/SysExEncoder.h"
#include "link/protocol/SysExMessages.h"
#include "model/ControlIds.h"
#include "model/SlotSendSettings.h"
#include "support/DefaultDocument.h"
#include "support/ProcessState.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace NsT4a;
namespace L = NsT4a::SysExLayout;

namespace
{
using Bytes = std::vector<std::uint8_t>;
using Props = std::vector<std::pair<juce::Identifier, juce::var>>;

// Writes bytes as upper-case pairs with a blank between them, so { 0x19, 0x90 } becomes "19 90".
// The tests compare these strings instead of arrays, which makes a failed check readable.
std::string hex (const std::uint8_t* bytes, size_t count)
{
    return juce::String::toHexString (bytes, (int) count, 1).toUpperCase().toStdString();
}
std::string hex (const Record& r) { return hex (r.data(), r.size()); }
std::string hex (const Bytes& b) { return hex (b.data(), b.size()); }

// Copies the whole raw message, including the F0 and F7 of a SysEx, so the indexes in the tests
// count from the F0.
Bytes bytesOf (const juce::MidiMessage& m)
{
    return Bytes (m.getRawData(), m.getRawData() + m.getRawDataSize());
}

/** A text given as UTF-8 bytes. */
juce::String utf8 (const char* bytes) { return juce::String (juce::CharPointer_UTF8 (bytes)); }

// The encoder writes its results into process-wide arrays, while the document it reads is the
// fixture's own store. A test edits the store through setMode and setControl, calls encode, and
// then reads the arrays through recordOf and packedOf. Units count from 1 and slot indexes from 0
// in these helpers.
class EncoderTest : public ::testing::Test
{
protected:
    // The state is reset before the buffers are prepared, so each test starts from fresh records,
    // texts, digests and flags.
    void SetUp() override
    {
        t4atest::resetProcessWideState();
        prepareEncoderBuffers();
    }
    // The buffers outlive the fixture, so they are put back here for tests that do not use it.
    void TearDown() override
    {
        t4atest::resetProcessWideState();
        prepareEncoderBuffers();
    }

    /** A fresh start for the next case of a table: state, buffers and the master unit
        (the only unit the tables touch) back to its defaults. */
    void restart()
    {
        // Resetting the globals alone is not enough: the edits of the previous case are still in
        // the store. The master unit's subtree is therefore copied over from the default document
        // as well.
        SetUp();
        store.getModel (1).copyPropertiesAndChildrenFrom (t4atest::defaultDocument().getChild (0), nullptr);
    }

    // The store wants the slot id first, counted from 1, and the unit second. This helper takes
    // them the other way round, with the slot counted from 0.
    juce::ValueTree slot (int unit, int slotIndex) const { return store.getSlot (slotIndex + 1, unit); }

    // Writes the mode without any range check, which lets tests store invalid modes such as 0 or
    // 99.
    void setMode (int unit, int slotIndex, int mode) { slot (unit, slotIndex).setProperty (Tags::current, mode, nullptr); }

    // Modes and controls are found by their position: mode m is child m - 1 of the slot, and cid c
    // is child c - 1 of the mode. Changing the order of children in the document would make this
    // return other controls.
    juce::ValueTree control (int unit, int slotIndex, int mode, int cid) const
    {
        return slot (unit, slotIndex).getChild (mode - 1).getChild (cid - 1);
    }

    /** Empties a control's action, then sets the given properties. */
    juce::ValueTree setControl (int unit, int slotIndex, int mode, int cid, const Props& props)
    {
        // A ValueTree refers to shared data, so changes to this node reach the store directly.
        auto node = control (unit, slotIndex, mode, cid);
        // The defaults must go first, or an old name, lock or key would mix with the given
        // properties.
        clearProps (node);
        for (const auto& [id, value] : props)
            node.setProperty (id, value, nullptr);
        return node;
    }

    /** Marks the slots changed (and nothing else) and encodes the unit. */
    void encode (int unit, std::initializer_list<int> slotIndexes)
    {
        // Both flags have to be cleared for all three slots: a leftover changed flag would encode
        // a slot the test did not ask for, and a leftover waiting flag would keep a requested one
        // from being encoded.
        for (int s = 0; s < 3; ++s)
            bChged[s] = bToSend[s] = false;
        for (int s : slotIndexes)
            bChged[s] = true;
        // The encoder takes the flags as they are and leaves them set, which is why this helper
        // clears them on every call.
        updateArrayOfDataAndTexts (store.getState(), unit);
    }

    // Gives the unpacked record of a control. The index is an aid, not a cid, so callers convert
    // with cid2aid first.
    static const Record& recordOf (int unit, int slotIndex, int aid) { return arrCurrMode[unit - 1][slotIndex][(size_t) aid]; }
    static const std::uint8_t* packedOf (int unit, int slotIndex, int aid)
    {
        // The packed records of a slot lie end to end in one array, so record aid starts aid *
        // packedRecordSize bytes in.
        return g_sendingDataForCurrMode[unit - 1][slotIndex].data() + aid * L::packedRecordSize;
    }

    // gtest builds a new fixture for each test, so each one edits its own copy of the default
    // document.
    CtlStore store = t4atest::defaultDocumentCopy();
};
} // namespace

//==============================================================================
TEST_F (EncoderTest, EveryValueTypeGivesItsRecord)
{
    using T = Tags;
    struct Case
    {
        const char* what;
        // The slot counts from 0, while mode and cid count from 1.
        int slotIndex, mode, cid;
        Props props;
        // For MIDI, HUI and function records, the high digit of byte 0 is the slot index and the
        // low digit repeats the kind in the status byte. The pitch bend on channel 9 in slot index
        // 1 thus gives 1E, then E8, as channels go from 1 in the document and from 0 in the
        // status.
        Record expected;
    };
    // Hotkey records carry class 4 in byte 0 instead of the slot. Their modifiers add up as ctrl
    // 1, shift 2, alt 4 and cmd 8. In the case of three strokes, ctrl gives 0x41 with key 4, alt
    // and cmd give 0x0C with key 5, and shift gives 0x02 with key 6. A HUI fader appears twice, as
    // 3 and as 0x20 + 3 = 0x23, and a HUI knob as 0x40 + 2 = 0x42. Byte 6 of the reversed knob is
    // 0x10.
    const std::vector<Case> cases {
        { "func, Mackie mode", 1, CtlMode::cubase, 18, { { T::vtype, "func" }, { T::value, 0x5E } }, { 0x19, 0x90, 0x5E, 0x7F, 0, 0, 0 } },
        { "hui button 1", 1, CtlMode::cubase, 18, { { T::vtype, "hui" }, { T::value, 1 } }, { 0x1B, 0xB0, 0x0F, 0x0E, 0x2F, 0x43, 0 } },
        { "func in pro-tools is a HUI button", 1, CtlMode::proTools, 18, { { T::vtype, "func" }, { T::value, 1 } }, { 0x1B, 0xB0, 0x0F, 0x0E, 0x2F, 0x43, 0 } },
        { "hui fader 3", 0, CtlMode::bitwig, 136, { { T::vtype, "hui" }, { T::value, 3 } }, { 0x0B, 0xB0, 0x03, 0x00, 0x23, 0, 0 } },
        { "hui knob 2", 2, CtlMode::proTools, 116, { { T::vtype, "hui" }, { T::value, 2 } }, { 0x2B, 0xB0, 0x42, 0x40, 0, 0, 0 } },
        { "midi cc on a knob, reversed", 0, CtlMode::bitwig, 116,
          { { T::vtype, "midi" }, { T::type, "cc" }, { T::chan, 2 }, { T::msgValue, 7 }, { T::kind, "knob" }, { T::rota, 2 } },
          { 0x0B, 0xB1, 0x07, 0x40, 0, 0, 0x10 } },
        { "midi note on a button, channel 16", 2, CtlMode::bitwig, 99,
          { { T::vtype, "midi" }, { T::type, "note" }, { T::chan, 16 }, { T::msgValue, 60 }, { T::rota, 1 } },
          { 0x29, 0x9F, 0x3C, 0x7F, 0, 0, 0 } },
        { "midi pitch bend on a fader", 1, CtlMode::reaper, 136,
          { { T::vtype, "midi" }, { T::type, "pitch" }, { T::chan, 9 }, { T::msgValue, 0 } }, { 0x1E, 0xE8, 0, 0x7F, 0, 0, 0 } },
        { "midi without a message", 0, CtlMode::bitwig, 99, { { T::vtype, "midi" }, { T::type, "null" }, { T::chan, 1 } }, { 0x00, 0x00, 0, 0x7F, 0, 0, 0 } },
        { "hotkey ctrl+shift, one stroke", 0, CtlMode::bitwig, 18,
          { { T::vtype, "hotkey" }, { T::ctrl, true }, { T::shift, true }, { T::key, 4 } }, { 0x43, 0x04, 0, 0, 0, 0, 0 } },
        { "hotkey of three strokes", 2, CtlMode::logic, 60,
          { { T::vtype, "hotkey" }, { T::ctrl, true }, { T::key, 4 }, { T::alt2, true }, { T::cmd2, true }, { T::key2, 5 },
            { T::shift3, 1 }, { T::key3, 6 } },
          { 0x41, 0x04, 0x0C, 0x05, 0x02, 0x06, 0 } },
        { "mouse, wheel up spelt loosely", 1, CtlMode::bitwig, 30, { { T::vtype, "mouse" }, { T::keyname, "wheelup" } }, { 0x50, 0, 0, 0x01, 0, 0, 0 } },
        { "mouse, wheel down", 1, CtlMode::bitwig, 30, { { T::vtype, "mouse" }, { T::keyname, "Wheel Down" } }, { 0x50, 0, 0, 0x02, 0, 0, 0 } },
        { "mouse, any other name", 1, CtlMode::bitwig, 30, { { T::vtype, "mouse" }, { T::keyname, "Wheel Upward" } }, { 0x50, 0, 0, 0x02, 0, 0, 0 } },
        { "null", 2, CtlMode::bitwig, 99, { { T::vtype, "null" }, { T::value, 5 } }, { 0x20, 0, 0, 0, 0, 0, 0 } },
        // Bytes 2..5 stay as the default table has them (bitwig's cid 99 is note 0: 00 90 00 7F; its faders pitch bends).
        { "hui button without a pair", 0, CtlMode::bitwig, 99, { { T::vtype, "hui" }, { T::value, 0 } }, { 0x0B, 0xB0, 0x00, 0x7F, 0, 0, 0 } },
        { "hui button beyond the table", 0, CtlMode::bitwig, 99, { { T::vtype, "hui" }, { T::value, 123 } }, { 0x0B, 0xB0, 0x00, 0x7F, 0, 0, 0 } },
        { "hui with a negative value", 0, CtlMode::bitwig, 136, { { T::vtype, "hui" }, { T::value, -1 } }, { 0x0B, 0xB0, 0x00, 0x7F, 0, 0, 0 } },
        { "no value type keeps the default record", 1, CtlMode::bitwig, 99, { { T::vtype, "nil" }, { T::value, 9 } }, { 0x19, 0x90, 0x00, 0x7F, 0, 0, 0 } },
    };

    for (const auto& c : cases)
    {
        // Several cases reuse the same control, and some expect bytes left over from the default
        // table, so every case needs untouched records.
        restart();
        setMode (1, c.slotIndex, c.mode);
        setControl (1, c.slotIndex, c.mode, c.cid, c.props);
        encode (1, { c.slotIndex });

        // The document numbers controls by cid and the record arrays by aid.
        const int aid = cid2aid (c.cid);
        EXPECT_EQ (hex (recordOf (1, c.slotIndex, aid)), hex (c.expected)) << c.what;
        // Unpacking the packed bytes must give the same record, so each case also checks that
        // packing loses nothing.
        EXPECT_EQ (L::unpackRecord (packedOf (1, c.slotIndex, aid)), c.expected) << c.what;
    }

    // The packed form of the first case, byte for byte.
    restart();
    setMode (1, 1, CtlMode::cubase);
    setControl (1, 1, CtlMode::cubase, 18, { { T::vtype, "func" }, { T::value, 0x5E } });
    encode (1, { 1 });
    // Packing turns 7 bytes into 8 by splitting the status byte into its two digits: 90 becomes 09
    // 00 and the other bytes stay as they are. This keeps the status below 0x80 inside a SysEx
    // message, and it moves record bytes 2 to 6 one place up.
    EXPECT_EQ (hex (packedOf (1, 1, 17), 8), "19 09 00 5E 7F 00 00 00");
}

TEST_F (EncoderTest, SlotSendSettingsFillByte6OfTheTransportRecords)
{
    // The three settings become the bits of one number, the first setting in bit 0: 1, 0, 1 gives
    // 1 + 4 = 5. They are global state, not part of the document, and have to be set before
    // encoding.
    g_slotSendSettings[1][0] = 1;
    g_slotSendSettings[1][1] = 0;
    g_slotSendSettings[1][2] = 1;
    setMode (1, 1, CtlMode::bitwig);
    // A reversed MIDI knob setting on a transport button gives way to the slot-send bits.
    setControl (1, 1, CtlMode::bitwig, 98,
                { { Tags::vtype, "midi" }, { Tags::type, "cc" }, { Tags::chan, 1 }, { Tags::msgValue, 3 }, { Tags::rota, 2 } });
    encode (1, { 1 });

    // Aids 92, 94 and 97 must carry the 5. Their neighbours 91 and 98, and 17 from another range,
    // must stay at 0, so a range that is one too wide fails.
    const std::vector<std::pair<int, int>> byte6ByAid { { 91, 0 }, { 92, 5 }, { 94, 5 }, { 97, 5 }, { 98, 0 }, { 17, 0 } };
    for (const auto& [aid, expected] : byte6ByAid)
        EXPECT_EQ (recordOf (1, 1, aid)[6], expected) << "aid " << aid;
}

TEST_F (EncoderTest, FixedDeviceIndexesComeFromTheDefaultTablesWithTheSlotAsClass)
{
    struct Case
    {
        int mode, slotIndex, aid;
        const char* expected;
    };
    // The default tables are written for no particular slot. The slot index goes into the high
    // digit of byte 0, so a note record that starts with 09 in slot index 0 starts with 29 in slot
    // index 2. Records of class 4 and 5 are the exception, because there the high digit is the
    // class itself and the slot would destroy it.
    const std::vector<Case> cases {
        { CtlMode::bitwig, 1, 80, "19 90 30 7F 00 00 00" },
        { CtlMode::bitwig, 1, 85, "10 00 00 00 00 00 00" }, // "nothing" joins the slot too
        { CtlMode::bitwig, 1, 114, "19 90 65 7F 00 00 00" },
        { CtlMode::bitwig, 1, 148, "40 50 00 00 00 00 00" }, // hotkeys and wheel steps keep their class
        { CtlMode::bitwig, 1, 150, "50 00 00 02 00 00 00" },
        { CtlMode::bitwig, 1, 195, "19 90 27 7F 00 00 00" },
        { CtlMode::logic, 0, 88, "09 90 4C 7F 00 00 00" },
        { CtlMode::tracktion, 2, 87, "29 90 2C 7F 00 00 00" },
        { CtlMode::tracktion, 2, 163, "29 90 64 7F 00 00 00" },
        { CtlMode::proTools, 0, 80, "0B B0 0F 0A 2F 40 00" },
        { CtlMode::proTools, 2, 86, "2B B0 0F 18 2F 43 00" },
        { CtlMode::proTools, 2, 85, "20 00 00 00 00 00 00" },
        { CtlMode::proTools, 1, 149, "40 57 00 00 00 00 00" },
        { CtlMode::proTools, 1, 151, "50 00 00 01 00 00 00" },
        { CtlMode::proTools, 1, 195, "1B B0 0F 07 2F 44 00" },
    };
    for (const auto& c : cases)
    {
        restart();
        setMode (1, c.slotIndex, c.mode);
        // No control is edited here, so what arrives in the records depends on the mode and slot
        // alone.
        encode (1, { c.slotIndex });
        EXPECT_EQ (hex (recordOf (1, c.slotIndex, c.aid)), c.expected) << "mode " << c.mode << " aid " << c.aid;
    }
}

TEST_F (EncoderTest, LockedControlsSendTheirSourceWithTheSourceKind)
{
    using T = Tags;
    struct Case
    {
        const char* what;
        // A lockBy of 0 means that the control is not locked, and then sourceCid equals ownCid.
        int ownCid, lockBy, sourceCid;
        Props sourceProps;
        const char* expected;
    };
    // Two rules meet here. Type, value and kind come from the source, so cid 20 locked to knob 116
    // sends the knob's 42 40. The jog wheel's on value goes by the control that sends: cid 124
    // locked to button 99 sends note 60 as 3C 40, while button 99 locked to cid 124 sends 3C 7F. A
    // source of kind knob gives 0x40 on a button too.
    const std::vector<Case> cases {
        { "LCD button locked to another", 20, 5, 5, { { T::vtype, "func" }, { T::value, 0x30 }, { T::name, "Locked" } }, "09 90 30 7F 00 00 00" },
        { "button locked to a knob takes the knob rule", 20, 116, 116, { { T::vtype, "hui" }, { T::value, 2 } }, "0B B0 42 40 00 00 00" },
        { "knob locked to a button takes the button rule", 116, 20, 20, { { T::vtype, "hui" }, { T::value, 1 } }, "0B B0 0F 0E 2F 43 00" },
        { "jog wheel: on value 0x40", 124, 0, 124,
          { { T::vtype, "midi" }, { T::type, "note" }, { T::chan, 1 }, { T::msgValue, 60 }, { T::kind, "button" } }, "09 90 3C 40 00 00 00" },
        { "jog wheel locked to a button keeps 0x40", 124, 99, 99,
          { { T::vtype, "midi" }, { T::type, "note" }, { T::chan, 1 }, { T::msgValue, 60 }, { T::kind, "button" } }, "09 90 3C 40 00 00 00" },
        { "button locked to the jog wheel: 0x7F", 99, 124, 124,
          { { T::vtype, "midi" }, { T::type, "note" }, { T::chan, 1 }, { T::msgValue, 60 }, { T::kind, "button" } }, "09 90 3C 7F 00 00 00" },
        { "a source of kind knob: 0x40", 99, 0, 99,
          { { T::vtype, "midi" }, { T::type, "cc" }, { T::chan, 1 }, { T::msgValue, 60 }, { T::kind, "knob" } }, "0B B0 3C 40 00 00 00" },
    };
    for (const auto& c : cases)
    {
        restart();
        setMode (1, 0, CtlMode::bitwig);
        setControl (1, 0, CtlMode::bitwig, c.sourceCid, c.sourceProps);
        // The lock is set after setControl, which empties the node: in the cases where source and
        // own control are the same, the other order would wipe it.
        control (1, 0, CtlMode::bitwig, c.ownCid).setProperty (Tags::lockedBy, c.lockBy, nullptr);
        encode (1, { 0 });
        EXPECT_EQ (hex (recordOf (1, 0, cid2aid (c.ownCid))), c.expected) << c.what;
    }

}

TEST_F (EncoderTest, LcdTextsOfTheMasterUnitFollowTheirSource)
{
    setMode (1, 0, CtlMode::bitwig);
    // This named button is the source for cid 20, which is locked to it below.
    setControl (1, 0, CtlMode::bitwig, 5, { { Tags::vtype, "func" }, { Tags::value, 0x30 }, { Tags::name, "Locked" } });
    control (1, 0, CtlMode::bitwig, 20).setProperty (Tags::lockedBy, 5, nullptr);
    setControl (1, 0, CtlMode::bitwig, 116, { { Tags::vtype, "hui" }, { Tags::value, 2 }, { Tags::name, "Knob" } });
    // Cid 116 is no LCD button and has no text entry of its own, so its name must not turn up at
    // cid 21.
    control (1, 0, CtlMode::bitwig, 21).setProperty (Tags::lockedBy, 116, nullptr);
    setControl (1, 0, CtlMode::bitwig, 1, { { Tags::vtype, "func" }, { Tags::name, "Play" } });

    // An extender writes no texts.
    setMode (2, 0, CtlMode::bitwig);
    setControl (2, 0, CtlMode::bitwig, 1, { { Tags::vtype, "func" }, { Tags::name, "Other" } });
    encode (2, { 0 });
    // Unit 2 has been encoded with a named button 1, and the first entry is still the empty one.
    // The check has to come before the master unit is encoded, which fills that entry.
    EXPECT_EQ (g_flagsTextsForSlot[0][0], nilTextEntry());

    encode (1, { 0 });
    // A reference, not a copy, into the array that encode has just filled for slot index 0.
    const auto& texts = g_flagsTextsForSlot[0];
    // Eight units with 80 LCD buttons each make 640 entries, and the entry of cid c in the master
    // unit is at c - 1.
    ASSERT_EQ (texts.size(), 640);
    // An entry is a front byte followed by two lines of eight characters. Short names are centred
    // in their line: "Play" gets two blanks on either side.
    EXPECT_EQ (texts[0], "\x03" "  Play  " "        ");
    EXPECT_EQ (texts[4], "\x03" " Locked " "        ");
    EXPECT_EQ (texts[19], texts[4]);   // locked to LCD button 5
    EXPECT_EQ (texts[20], nilTextEntry()); // locked to a knob: untouched
    EXPECT_EQ (texts[80], nilTextEntry()); // the extenders' entries are never written
}

//==============================================================================
TEST (LcdText, FrontByteTellsTheLayout)
{
    // The text is two lines of eight characters. In these cases bit 2 is set when the second line
    // holds text or when both are blank, bit 1 when the first line has an even number of
    // characters, and bit 0 when the second has. "Dupli" and "cate" have 5 and 4, which gives 4 +
    // 0 + 1 = 5. A blank line counts as even, so "Play" alone gives 2 + 1 = 3, but a single full
    // line loses bit 0 and gives 2.
    const std::vector<std::pair<const char*, int>> cases {
        { "                ", 0x07 }, // nothing
        { "  Play          ", 0x03 },
        { "ABCDEFGH        ", 0x02 }, // exactly one full line: bit 0 forced clear
        { "ABC             ", 0x01 },
        { "   Abc     Defg ", 0x05 },
        { "ABCDEFGHI       ", 0x06 },
        { "  Dupli   cate  ", 0x05 },
        { "Save    As      ", 0x07 },
    };
    for (const auto& [text, front] : cases)
    {
        const auto entry = addFrontByteForText (text);
        // One front byte and sixteen characters. The parts of a text message rely on this fixed
        // length, as they place entries 17 bytes apart.
        ASSERT_EQ (entry.length(), 17) << text;
        EXPECT_EQ ((int) entry[0], front) << "\"" << text << "\"";
        // The text itself must pass through unchanged, blanks included, since the front byte only
        // describes it.
        EXPECT_EQ (entry.substring (1), juce::String (text));
    }
    EXPECT_EQ (nilTextEntry(), "\x07" + juce::String (kNilText));
}

TEST (LcdText, SafeTextIsSixteenPrintableAsciiCharacters)
{
    // Replacement goes by character, not by byte: the two bytes of the accented e and the three of
    // the check mark each become one question mark. Control characters and 0x7F are replaced too.
    // Short texts are filled with blanks and long ones cut, here from 18 characters to 16.
    const std::vector<std::pair<juce::String, const char*>> cases {
        { "  Play          ", "  Play          " },
        { utf8 ("Caf\xc3\xa9 \xe2\x9c\x93"), "Caf? ?          " },
        { "Tab\there", "Tab?here        " },
        { "0123456789ABCDEFGH", "0123456789ABCDEF" },
        { juce::String::charToString (0x7F) + "x", "?x              " },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ (lcdSafeText (text), juce::String (expected)) << expected;
}

//==============================================================================
TEST (Digest, SineChainValues)
{
    const std::vector<unsigned char> abc { 'a', 'b', 'c' };
    // The cast wraps i * 4 at 256, so the sequence starts over every 64 bytes. The length is that
    // of a packed slot, which makes the chain as long as those the encoder really digests.
    std::vector<unsigned char> packedLength; // 0, 4, 8, ... 252, 0, 4, ...: 2016 bytes
    for (int i = 0; i < 2016; ++i)
        packedLength.push_back ((unsigned char) (i * 4));
    std::vector<int> countdown; // 90, 89, ... 1
    for (int i = 90; i >= 1; --i)
        countdown.push_back (i);
    struct Case
    {
        const char* what;
        int digest, expected;
    };
    // Empty input and a single 0 both give 0, so a digest of 0 does not prove that there was no
    // data. The final form clears bit 7 of each of the three bytes: 0x5D2F87 becomes 0x5D2F07,
    // which fits three 7-bit fields.
    const std::vector<Case> cases {
        { "no ints", digestForData<int> ({}), 0 },
        { "no bytes", digestForData<unsigned char> ({}), 0 },
        { "{0}", digestForData<int> ({ 0 }), 0 },
        { "{1}", digestForData<int> ({ 1 }), 5787374 },
        { "{1, 2, 3}", digestForData<int> ({ 1, 2, 3 }), 6107015 },
        { "bytes of abc", digestForData (abc.data(), abc.size()), 4495801 },
        { "string abc", digestForString ("abc"), 4495801 },
        { "final form of 0x5D2F87", getFinalDigest (6107015), 0x5D2F07 },
        // Bytes count as 0..255, the UTF-8 bytes of a text as signed chars.
        { "byte 255 is 255", digestForData<unsigned char> ({ 255 }), digestForData<int> ({ 255 }) },
        { "e acute is -61, -87", digestForString (utf8 ("\xc3\xa9")), digestForData<int> ({ -61, -87 }) },
        { "texts: the digest of their digests", digestForTexts ({ "abc", "" }), digestForData<int> ({ 4495801, 0 }) },
        // Long chains meet sines that C libraries round differently (glibc gives 2919464
        // and 8079603 here); these hold on every platform. Worked out apart, with each
        // sine rounded from 75 decimal places.
        { "2016 bytes 0, 4, 8, ...", digestForData (packedLength.data(), packedLength.size()), 6322781 },
        { "ints 90 down to 1", digestForData (countdown.data(), countdown.size()), 8079617 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.digest, c.expected) << c.what;

    // The byte 0xFF read as unsigned or as signed gives different digests, so the signedness of
    // the element type must not be changed.
    EXPECT_NE (digestForData<int> ({ 255 }), digestForData<int> ({ -1 }));
}

TEST_F (EncoderTest, SlotDigestCoversPackedBytesTextsAndTheCurrentUnitsMode)
{
    for (int unit : { 1, 2 })
        setMode (unit, 0, CtlMode::cubase);
    // Each call clears the flags again, but the digests and packed bytes of the unit encoded
    // before stay in place.
    encode (1, { 0 });
    encode (2, { 0 });

    const auto& packed = g_sendingDataForCurrMode[0][0];
    // A slot digest is a digest of three ints: that of the packed bytes, that of the texts, and
    // the mode number. Their order matters, as the chain depends on position.
    const int expected = digestForData<int> ({ digestForData (packed.data(), packed.size()), digestForTexts (g_flagsTextsForSlot[0]), CtlMode::cubase });
    EXPECT_EQ (g_currDigests[0][0], expected);

    const auto& packed2 = g_sendingDataForCurrMode[1][0];
    // An extender has no texts, so a plain 0 stands in the place of the text digest and the mode
    // stays in third place.
    EXPECT_EQ (g_currDigests[1][0], digestForData<int> ({ digestForData (packed2.data(), packed2.size()), 0, CtlMode::cubase }));

    // A renamed LCD button changes only the master unit's digest; the other slots were not encoded.
    const int before = g_currDigests[0][0];
    // The name goes into the text entries alone, so this shows that the text part takes effect.
    control (1, 0, CtlMode::cubase, 30).setProperty (Tags::name, "Renamed", nullptr);
    encode (1, { 0 });
    EXPECT_NE (g_currDigests[0][0], before);
    // These slots have not been encoded since the reset, so their digests are still 0.
    EXPECT_EQ (g_currDigests[0][1], 0);
    EXPECT_EQ (g_currDigests[0][2], 0);
}

//==============================================================================
TEST_F (EncoderTest, OnlySlotsChangedAndNotWaitingToBeSentAreEncoded)
{
    struct Case
    {
        bool changed, waiting, encoded;
    };
    // The flags are tried in all four combinations. One of them encodes: changed and not waiting.
    for (const auto& c : std::vector<Case> { { true, false, true }, { false, false, false }, { true, true, false }, { false, true, false } })
    {
        restart();
        setMode (1, 2, CtlMode::bitwig);
        // The flags are set by hand here, because the encode helper would clear the waiting flag
        // under test.
        bChged[2] = c.changed;
        bToSend[2] = c.waiting;
        updateArrayOfDataAndTexts (store.getState(), 1);
        // The expected text is the default record of slot index 2 in bitwig mode. It appears only
        // if encoding took place, so comparing the result with c.encoded covers both outcomes.
        EXPECT_EQ (hex (recordOf (1, 2, 0)) == "29 90 28 7F 00 00 00", c.encoded) << c.changed << c.waiting;
        EXPECT_EQ (g_currDigests[0][2] != 0, c.encoded);
        EXPECT_EQ (bChged[2], c.changed) << "flags are the transfer's to clear";
    }
}

TEST_F (EncoderTest, ASlotWithoutValidModeKeepsItsRecordsIsPackedAgainAndHasDigestZero)
{
    setMode (1, 0, CtlMode::bitwig);
    encode (1, { 0 });
    // A copy, not a reference, because the records are changed and encoded again below.
    const auto recordsBefore = arrCurrMode[0][0];
    ASSERT_NE (g_currDigests[0][0], 0);

    // One value of zero, one too large and one negative.
    for (int invalidMode : { 0, 19, -2 })
    {
        setMode (1, 0, invalidMode);
        setControl (1, 0, CtlMode::bitwig, 99, { { Tags::vtype, "null" } }); // not read: the slot has no mode
        arrCurrMode[0][0][5][3] = 0x33;                                        // packed again from the records
        encode (1, { 0 });

        // Apart from the byte poked in by hand, nothing may differ from the records of the last
        // valid mode.
        auto expectedRecords = recordsBefore;
        expectedRecords[5][3] = 0x33;
        EXPECT_EQ (arrCurrMode[0][0], expectedRecords) << invalidMode;
        // Record byte 3 sits at packed byte 4, because the split status byte takes up two places.
        EXPECT_EQ (packedOf (1, 0, 5)[4], 0x33) << invalidMode;
        // Its digest tells that it holds nothing, whatever the buffers kept.
        EXPECT_EQ (g_currDigests[0][0], 0) << invalidMode;
        // The digest is worked out anew here rather than read from the array, and it must come to
        // 0 as well.
        EXPECT_EQ (slotDigest (store.getState(), 1, 0), 0) << invalidMode;
    }
}

//==============================================================================
TEST_F (EncoderTest, DataPartsCarryTheirShareOfThePackedBytes)
{
    // Fills the packed bytes by hand with a pattern that shifts with unit and position. Unit index
    // 1 starts at 13 instead of 0, and part 2 starts at 224 * 7 & 0x7F = 0x20, so data from a
    // neighbouring unit or part does not match. The mask keeps the bytes valid as SysEx data.
    for (int u = 0; u < 8; ++u)
        for (int i = 0; i < L::packedSlotSize; ++i)
            g_sendingDataForCurrMode[u][1][(size_t) i] = (std::uint8_t) ((i * 7 + u * 13) & 0x7F);
    setMode (1, 1, CtlMode::proTools); // the current unit's mode goes into the slot/mode byte

    struct Case
    {
        int pid, unitIndex;
        const char* address;
    };
    // The master unit has an address of its own, and the other three share 10 08. The product id
    // therefore has to pick the right buffer, since the address does not tell them apart.
    for (const auto& c : std::vector<Case> { { 0x807, 0, "10 07" }, { 0x808, 1, "10 08" }, { 0x815, 4, "10 08" }, { 0x818, 7, "10 08" } })
    {
        for (int part = 1; part <= 9; ++part)
        {
            const auto bytes = bytesOf (theDataSendingOfSlot (store.getState(), c.pid, 2, part));
            // Nine bytes of head, 224 of data and the closing F7 make 234.
            ASSERT_EQ (bytes.size(), 234u);
            // The slot/mode byte holds the slot index times 32 plus the mode: slot id 2 with mode
            // 3 gives 0x20 + 3 = 0x23. After the part number comes 0x1C, which is 28, the number
            // of 8-byte records in 224 bytes.
            EXPECT_EQ (hex (bytes.data(), 9), "F0 1D 03 " + std::string (c.address) + " 25 23 " + hex (Bytes { (std::uint8_t) part }) + " 1C");
            EXPECT_EQ (bytes.back(), 0xF7);
            const auto& packed = g_sendingDataForCurrMode[c.unitIndex][1];
            // Part p covers the 224 bytes from (p - 1) * 224 on, and nine parts make up the 2016
            // bytes of a slot.
            EXPECT_TRUE (std::equal (bytes.begin() + 9, bytes.end() - 1, packed.begin() + (part - 1) * 224)) << c.pid << " part " << part;
        }
    }

    // Part 9 ends with the last packed byte; without a host the mode byte carries mode 1.
    const auto last = bytesOf (theDataSendingOfSlot (store.getState(), 0x807, 2, 9));
    // Index 232 is the last data byte, just before the F7: 9 + 223. In the packed slot it is 8 *
    // 224 + 223 = 2015.
    EXPECT_EQ (last[232], g_sendingDataForCurrMode[0][1][2015]);
    // Slot id 3 and mode 1 give 2 * 32 + 1 = 0x41.
    EXPECT_EQ (bytesOf (theDataSendingOfSlot (0x807, 3, 1))[6], 0x41);
}

TEST_F (EncoderTest, TextPartsCarryTenEntriesEach)
{
    setMode (1, 0, CtlMode::bitwig);
    // Cids 11 and 80 are at the edges of parts: entry 10 is the first of part 2, and entry 79 the
    // last of part 8.
    setControl (1, 0, CtlMode::bitwig, 11, { { Tags::vtype, "func" }, { Tags::name, "Play" } });
    setControl (1, 0, CtlMode::bitwig, 80, { { Tags::vtype, "func" }, { Tags::name, "Last one" } });
    encode (1, { 0 });

    const auto part2 = bytesOf (theTextsSendingOfPartOfSlot (store.getState(), 1, 2));
    // Nine bytes of head, ten entries of 17 bytes and the closing F7 make 180.
    ASSERT_EQ (part2.size(), 180u);
    // The head ends with the part number 02 and the number of entries, 0A.
    EXPECT_EQ (hex (part2.data(), 9), "F0 1D 03 10 07 26 01 02 0A");
    EXPECT_EQ (hex (part2.data() + 9, 17), "03 20 20 50 6C 61 79 20 20 20 20 20 20 20 20 20 20"); // "  Play  "
    EXPECT_EQ (part2.back(), 0xF7);

    const auto part8 = bytesOf (theTextsSendingOfPartOfSlot (store.getState(), 1, 8));
    // Skips the head and nine entries to reach the tenth.
    EXPECT_EQ (juce::String ((const char*) part8.data() + 9 + 9 * 17, 17), "\x02Last one        ");
    for (int part = 1; part <= 8; ++part)
    {
        const auto bytes = bytesOf (theTextsSendingOfPartOfSlot (store.getState(), 1, part));
        for (int k = 0; k < 10; ++k)
            EXPECT_EQ (juce::String ((const char*) bytes.data() + 9 + k * 17, 17), g_flagsTextsForSlot[0][(part - 1) * 10 + k]);
    }
}

TEST_F (EncoderTest, DigestMessageCarriesThreeSevenBitFieldsPerUnit)
{
    // The digests are written directly into the array, so the test covers the message layout and
    // not the digest calculation.
    g_currDigests[0][0] = 6107015;
    g_currDigests[0][2] = 0x7F7F7F;
    g_currDigests[2][1] = 0x0180FF;

    // Each digest takes three bytes, the highest first, and the three slots follow in order; slot
    // 2 was never encoded and sends zeros. Bit 7 of each byte is dropped, so 6107015, which is
    // 0x5D2F87, is sent as 5D 2F 07.
    EXPECT_EQ (hex (bytesOf (theDigestSending (0x807, L::cmdDigestCheck))),
               "F0 1D 03 10 07 21 5D 2F 07 00 00 00 7F 7F 7F F7");
    // Product id 0x813 reads the digests of unit index 2, and 0x0180FF is sent as 01 00 7F. The
    // command byte is what separates storing (24) from checking (21).
    EXPECT_EQ (hex (bytesOf (theDigestSending (0x813, L::cmdDigestStore))),
               "F0 1D 03 10 08 24 00 00 00 01 00 7F 00 00 00 F7");
}

TEST_F (EncoderTest, AFullTransferSendsDataThenTextsPerValidSlotThenTheDigestStore)
{
    // Slot 2 gets no mode, so the transfer has to leave it out.
    for (int unit = 1; unit <= 8; ++unit)
    {
        setMode (unit, 0, CtlMode::bitwig);
        setMode (unit, 2, CtlMode::live);
    }
    encode (1, { 0, 2 });

    // Eight bytes are enough to tell the address, command, slot, mode and part of each message.
    std::vector<std::string> heads;
    for (const auto& m : messagesOfFullTransfer (store.getState(), 0x807))
        heads.push_back (hex (m.getRawData(), 8));
    // Nine data parts and eight text parts for each of two slots, then one digest message, make
    // 35.
    ASSERT_EQ (heads.size(), 2u * 17 + 1);
    EXPECT_EQ (heads[0], "F0 1D 03 10 07 25 01 01");
    EXPECT_EQ (heads[8], "F0 1D 03 10 07 25 01 09");
    EXPECT_EQ (heads[9], "F0 1D 03 10 07 26 01 01");
    // After slot 1 comes slot 3, with 2 * 32 + 5 = 0x45 as its slot/mode byte, and nothing for
    // slot 2 in between.
    EXPECT_EQ (heads[17], "F0 1D 03 10 07 25 45 01");
    EXPECT_EQ (heads[26], "F0 1D 03 10 07 26 45 01");
    // The digest store comes last, after the content it describes. Its first digest bytes depend
    // on the encoded data, so they are taken from theDigestSending.
    EXPECT_EQ (heads[34], "F0 1D 03 10 07 24 " + hex (bytesOf (theDigestSending (0x807, L::cmdDigestStore)).data() + 6, 2));

    // An extender has no text parts: nine messages for each of two slots and the digest.
    EXPECT_EQ (messagesOfFullTransfer (store.getState(), 0x816).size(), 2u * 9 + 1);
}

//==============================================================================
TEST_F (EncoderTest, OutOfRangeValuesNeverPutAByteOf0x80OrMoreIntoAMessage)
{
    using T = Tags;
    // The modes must match those in the cases below, since setControl writes to the given mode
    // whether or not the slot is using it.
    setMode (1, 0, CtlMode::bitwig);
    setMode (1, 1, CtlMode::proTools);
    setMode (1, 2, CtlMode::cubase);
    setMode (4, 0, CtlMode::bitwig);

    struct Case
    {
        int slotIndex, mode, cid;
        Props props;
        const char* expected;
    };
    // Values are cut to seven bits: 200 gives 0x48, 300 gives 0x2C and -1 gives 0x7F. Channels
    // lose 1 and are cut to four bits, so 99 becomes 98 & 15 = 2, and 0 becomes 15. A modifier
    // counts as true or false, so 7 still sets one bit. A lock to a missing control and a HUI
    // button with a negative value keep the default record.
    const std::vector<Case> cases {
        { 0, CtlMode::bitwig, 18, { { T::vtype, "func" }, { T::value, 200 } }, "09 90 48 7F 00 00 00" },
        { 0, CtlMode::bitwig, 99, { { T::vtype, "midi" }, { T::type, "cc" }, { T::chan, 99 }, { T::msgValue, 300 } }, "0B B2 2C 7F 00 00 00" },
        { 0, CtlMode::bitwig, 100, { { T::vtype, "midi" }, { T::type, "note" }, { T::chan, -5 }, { T::msgValue, -1 } }, "09 9A 7F 7F 00 00 00" },
        { 0, CtlMode::bitwig, 101, { { T::vtype, "midi" }, { T::type, "note" }, { T::chan, 0 } }, "09 9F 00 7F 00 00 00" },
        { 0, CtlMode::bitwig, 102, { { T::vtype, "hotkey" }, { T::key, 255 }, { T::key2, -1 }, { T::key3, 1000 }, { T::ctrl3, 7 } }, "40 7F 00 7F 01 68 00" },
        { 0, CtlMode::bitwig, 136, { { T::vtype, "hui" }, { T::value, 200 } }, "0B B0 48 00 68 00 00" },
        { 0, CtlMode::bitwig, 116, { { T::vtype, "hui" }, { T::value, 0x7FFF } }, "0B B0 7F 40 00 00 00" },
        { 0, CtlMode::bitwig, 20, { { T::vtype, "func" }, { T::lockedBy, 999 } }, "09 90 58 7F 00 00 00" }, // a source that does not exist
        { 1, CtlMode::proTools, 18, { { T::vtype, "func" }, { T::value, -3 } }, "1B B0 0F 10 2F 43 00" },
        { 2, CtlMode::cubase, 1, { { T::vtype, "func" }, { T::value, 0x80 + 42 }, { T::name, utf8 ("\xc3\x9c" "n" "\xc3\xaf" "c" "\xc3\xb8" "d" "\xc3\xa9" " " "\xe2\x9c\x93") } }, "29 90 2A 7F 00 00 00" },
        { 2, CtlMode::cubase, 2, { { T::vtype, "midi" }, { T::type, "program" }, { T::chan, 16 }, { T::name, "Tab\there" } }, "2C CF 00 7F 00 00 00" },
    };
    // The cases use different controls, so they can share one document and be encoded together
    // without a restart.
    for (const auto& c : cases)
        setControl (1, c.slotIndex, c.mode, c.cid, c.props);
    setControl (4, 0, CtlMode::bitwig, 99, { { T::vtype, "midi" }, { T::type, "pitch" }, { T::chan, 1000 }, { T::msgValue, 1 << 20 } });
    encode (1, { 0, 1, 2 });
    encode (4, { 0 });

    for (const auto& c : cases)
        EXPECT_EQ (hex (recordOf (1, c.slotIndex, cid2aid (c.cid))), c.expected) << "cid " << c.cid;
    // Channel 1000 gives 999 & 15 = 7, and the low seven bits of 1 << 20 are 0.
    EXPECT_EQ (hex (recordOf (4, 0, cid2aid (99))), "0E E7 00 7F 00 00 00");
    // The name is too long for one line and breaks at its blank. Seven characters and one
    // character are both odd, so of the front byte's bits just the one for two lines is set.
    EXPECT_EQ (g_flagsTextsForSlot[2][0], "\x04?n?c?d? " "   ?    ");
    EXPECT_EQ (g_flagsTextsForSlot[2][1], "\x02Tab?here" "        ");

    // A hand-edited slot mode of 99 in the current unit reaches the slot/mode byte too.
    setMode (1, 1, 99);

    std::vector<juce::MidiMessage> messages;
    // The master unit and the extender that were encoded above.
    for (int pid : { 0x807, 0x814 })
    {
        for (int slotId = 1; slotId <= 3; ++slotId)
            for (int part = 1; part <= 9; ++part)
                messages.push_back (theDataSendingOfSlot (store.getState(), pid, slotId, part));
        messages.push_back (theDigestSending (pid, L::cmdDigestCheck));
    }
    // Text messages exist for the master unit alone, so the call takes no product id.
    for (int slotId = 1; slotId <= 3; ++slotId)
        for (int part = 1; part <= 8; ++part)
            messages.push_back (theTextsSendingOfPartOfSlot (store.getState(), slotId, part));

    for (const auto& m : messages)
    {
        const auto bytes = bytesOf (m);
        ASSERT_EQ (bytes.front(), 0xF0);
        ASSERT_EQ (bytes.back(), 0xF7);
        // The loop leaves out the first and last byte, as F0 and F7 are the frame. Any byte of
        // 0x80 or more between them would be read as a status byte and break off the SysEx
        // message.
        for (size_t i = 1; i + 1 < bytes.size(); ++i)
            ASSERT_LT (bytes[i], 0x80) << "byte " << i << " of " << hex (bytes.data(), 9);
    }
}

//==============================================================================
TEST_F (EncoderTest, TheHostEntryPointsEncodeTheHostsDocument)
{
    // The flag stays set through the call without a host, and the second call below relies on it.
    bChged[0] = true;
    ASSERT_EQ (host, nullptr);
    updateArrayOfDataAndTexts (1); // no host: nothing happens
    EXPECT_EQ (g_currDigests[0][0], 0);

    t4atest::TempFolder folder;
    // The folder is switched before the host is built, so that the host works with the temporary
    // one.
    Settings::setFolderForTesting (folder.getFolder());
    {
        Host h;
        // The global pointer refers to a local object here, so it has to be null again before the
        // block ends.
        host = &h;
        // The mode is set in the host's own document, not in the fixture's store, which shows
        // which of the two the call without a state argument reads.
        CtlStore (h.getCurrentMap()).getSlot (1, 1).setProperty (Tags::current, CtlMode::reason, nullptr);
        updateArrayOfDataAndTexts (1);
        host = nullptr;
    }
    // The session folder is put back after the host is gone and before the temporary folder is
    // destroyed.
    Settings::setFolderForTesting (t4atest::sessionSettingsFolder());

    // The results are in process-wide arrays, so they can still be read after the host has been
    // destroyed.
    EXPECT_NE (g_currDigests[0][0], 0);
    EXPECT_EQ (hex (recordOf (1, 0, cid2aid (99))), "09 90 00 7F 00 00 00");
}
