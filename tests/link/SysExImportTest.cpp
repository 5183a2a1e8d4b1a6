// Reading a SysEx dump back: encoding a document, reading the dump into a factory
// document and encoding that again gives the same bytes; what each control gets back;
// and every kind of broken dump is refused with a text that says what is wrong.

#include "link/HostState.h"
#include "link/SlotState.h"
#include "link/SysExImport.h"
#include "link/protocol/EncoderState.h"
#include "link/protocol/SysExDecoder.h"
#include "link/protocol/SysExEncoder.h"
#include "link/protocol/SysExMessages.h"
#include "model/CtlValueType.h"
#include "model/FunctionCatalogue.h"
#include "model/Indexes.h"
#include "model/TextFormat.h"
#include "model/UnitModels.h"
#include "support/DefaultDocument.h"
#include "support/ProcessState.h"
#include "support/RandomDocument.h"

#include <gtest/gtest.h>

#include <functional>

using namespace NsT4a;
namespace L = NsT4a::SysExLayout;

namespace
{
using Bytes = std::vector<std::uint8_t>;

/** What the command-line tool's encode writes for a unit: every slot the master unit
    gives a DAW, sent as the editor sends it, then the digest store. */
Bytes encodeUnit (const juce::ValueTree& document, int unit)
{
    // The encoder works through process-wide buffers and slot flags as well as the tree, so the
    // slot state has to be taken from this document before the update below runs. Calling the
    // update first would encode with the DAWs of whatever document was used last.
    prepareEncoderBuffers();
    takeSlotStateFromDocument (document);
    putSlotDawsIntoDocument (document);
    // Both flags are set for each slot, so the result does not depend on what an earlier encode
    // left behind. A round trip encodes twice and needs the same starting point both times.
    for (int s = 0; s < MyConf::numSlots; ++s)
        bChged[s] = true, bToSend[s] = false;
    updateArrayOfDataAndTexts (document, unit);

    Bytes bytes;
    // Units are numbered from 1 and the pid table from 0, so unit 1 takes the first entry. The raw
    // data of a message includes its F0 and F7, so the joined bytes form a complete dump in
    // sending order.
    for (const auto& m : messagesOfFullTransfer (document, MyConf::pids[(size_t) base0 (unit)]))
        bytes.insert (bytes.end(), m.getRawData(), m.getRawData() + m.getRawDataSize());
    return bytes;
}

/** The dump read into a fresh factory document. */
ImportReport importInto (const Bytes& bytes, juce::ValueTree& document, int unit)
{
    SysExDump dump;
    const auto result = decodeSysExDump (bytes.data(), bytes.size(), dump);
    // An EXPECT rather than an ASSERT, because gtest's fatal assertions can only return from a
    // void function and this one returns the report. After a failed decode the import still runs,
    // on whatever the decoder left in the dump.
    EXPECT_TRUE (result.wasOk()) << result.getErrorMessage();
    // The caller's tree is replaced, not filled in: whatever it held before is dropped, and an
    // empty one will do.
    document = t4atest::defaultDocumentCopy().getState();
    // The preceding encode left its own slots in the process-wide state. Taking the factory
    // document's slots here means that what a test finds there afterwards comes from the import.
    takeSlotStateFromDocument (document);
    return importSysExDump (dump, document, unit);
}

// Encoding and importing both go through global slot state and buffers, so each test starts from a
// reset and leaves one behind for the suites that follow.
class SysExImportTest : public ::testing::Test
{
protected:
    void SetUp() override { t4atest::resetProcessWideState(); }
    void TearDown() override { t4atest::resetProcessWideState(); }

    /** encode -> import -> encode: the same bytes, and no control left out. */
    void expectRoundTrip (const juce::ValueTree& source, int unit, const std::string& what)
    {
        // The first dump is the reference. It is encoded from the source document, imported into a
        // factory copy, and compared with what that copy encodes to.
        const auto first = encodeUnit (source, unit);
        juce::ValueTree imported;
        const auto report = importInto (first, imported, unit);
        // These lists name what the import could not carry over. They are checked per slot because
        // the bytes alone would not tell which slot lost something.
        for (const auto& slot : report.slots)
        {
            EXPECT_TRUE (slot.notExpressed.isEmpty()) << what;
            EXPECT_TRUE (slot.textNotMatched.isEmpty()) << what;
            EXPECT_TRUE (slot.fixedDiffers.isEmpty()) << what;
        }
        // Without this reset the second encode could find buffers still filled from the source
        // document and match without the import having done anything. After it, the imported tree
        // is the only carrier of the mapping.
        t4atest::resetProcessWideState();
        // Compared with == inside EXPECT_TRUE, so that a failure prints the label of the case
        // instead of two whole dumps.
        EXPECT_TRUE (encodeUnit (imported, unit) == first) << what;
    }
};
} // namespace

TEST_F (SysExImportTest, RandomDocumentsOfTheMasterUnitAndAnExtenderComeBackByteForByte)
{
    // Two units with six seeds each make twelve round trips. The seed is in the label, so a
    // failing document can be generated again.
    for (const int unit : { 1, 2 })
        for (int seed = 1; seed <= 6; ++seed)
        {
            // SetUp runs once per test, not once per pass of the loop, so each document needs its
            // own reset.
            t4atest::resetProcessWideState();
            const auto store = t4atest::randomDocument (seed, unit);
            expectRoundTrip (store.getState(), unit, "unit " + std::to_string (unit) + " seed " + std::to_string (seed));
        }
}

TEST_F (SysExImportTest, TheFactoryMappingOfEveryDawComesBackByteForByte)
{
    // The modes are taken in groups of one per slot: with three slots, the first pass gives them
    // modes 1, 2 and 3, the next 4, 5 and 6. One dump thus covers several DAWs, and each mode gets
    // its turn.
    for (const int unit : { 1, 2 })
        for (int first = 1; first <= numModes; first += MyConf::numSlots)
        {
            // Clears the DAWs that the previous group left in the global slot state.
            t4atest::resetProcessWideState();
            auto store = t4atest::defaultDocumentCopy();
            for (int s = 0; s < MyConf::numSlots; ++s)
                setSlotDaw (store.getState(), s, first + s, nullptr);
            expectRoundTrip (store.getState(), unit, "unit " + std::to_string (unit) + " modes from " + std::to_string (first));
        }
}

TEST_F (SysExImportTest, ControlsGetTheActionTheirRecordAndDisplayCarry)
{
    auto store = t4atest::defaultDocumentCopy();
    const auto document = store.getState();
    // The setters count slots from 0 while getSlot counts from 1, so index 1 here and slot 2 below
    // are the same slot.
    setSlotDaw (document, 1, CtlMode::cubase, nullptr);
    setSlotSendFlag (document, 1, 2, 1, nullptr);
    auto modeNode = store.getSlot (2, 1).getChild (base0 (CtlMode::cubase));
    // Control ids start at 1 and the children of a mode node at 0, so control 18 is child 17.
    // Changes made through the returned tree reach the document, since a ValueTree is a handle to
    // shared data.
    const auto control = [&modeNode] (int cid) { return modeNode.getChild (base0 (cid)); };

    // An LCD button with a long name, one locked to another, a non-LCD function, a reversed
    // MIDI knob, a three-stroke hotkey and a wheel step.
    control (18).setProperty (Tags::name, "My Play Button Long", nullptr);
    // Control 34 is given no name of its own: its expected text below can only come through the
    // lock to control 18.
    control (34).setProperty (Tags::lockedBy, 18, nullptr);
    control (100).setProperty (Tags::vtype, "func", nullptr);
    control (100).setProperty (Tags::value, 0x5E, nullptr);
    // This name is meant to get lost. Control 100 has no display, so the dump has no place for its
    // text, and the check below expects the catalogue's name instead.
    control (100).setProperty (Tags::name, "renamed", nullptr);
    // Channels count from 1 in the document but from 0 in the low half of the status byte: channel
    // 5 of a cc travels as 0xB4. The import has to add the 1 back to arrive at 5 again.
    for (const auto& [id, value] : std::vector<std::pair<juce::Identifier, juce::var>> {
             { Tags::vtype, "midi" }, { Tags::type, "cc" }, { Tags::chan, 5 }, { Tags::msgValue, 7 }, { Tags::rota, 2 } })
        control (116).setProperty (id, value, nullptr);
    // Each stroke has another modifier and another key, ctrl with 4, shift with 5 and alt with 6,
    // so strokes that were swapped or merged on the way would show.
    for (const auto& [id, value] : std::vector<std::pair<juce::Identifier, juce::var>> {
             { Tags::vtype, "hotkey" }, { Tags::ctrl, true }, { Tags::key, 4 }, { Tags::keyname, "a" },
             { Tags::shift2, true }, { Tags::key2, 5 }, { Tags::keyname2, "b" }, { Tags::alt3, true }, { Tags::key3, 6 }, { Tags::keyname3, "c" } })
        control (101).setProperty (id, value, nullptr);
    // The wheel step is held as a key name under the mouse type, so the import has to turn the
    // record back into that text.
    control (102).setProperty (Tags::vtype, "mouse", nullptr);
    control (102).setProperty (Tags::keyname, StrWheelUp, nullptr);

    const auto bytes = encodeUnit (document, 1);
    juce::ValueTree imported;
    const auto report = importInto (bytes, imported, 1);
    // Slot index 1 is the one given a DAW, and the report holds that slot alone. This is fatal on
    // failure because slots[0] is read next.
    ASSERT_EQ (report.slots.size(), 1u);
    EXPECT_EQ (report.slots[0].slotIndex, 1);
    // Bit n stands for slot index n. Bit 1 is the slot itself and bit 2 the target set above; bit
    // 0 stays clear, which matches the daw1 value of 0 read back below.
    EXPECT_EQ (report.slots[0].sendBits, 0b110);
    EXPECT_EQ (report.slots[0].unlinked.size(), 0); // the factory document links nothing
    // The import has to update the process-wide slot state as well as the tree; otherwise the next
    // encode and the document would disagree about the DAW.
    EXPECT_EQ (g_daw_indexes[1], CtlMode::cubase);
    // The dump was made for unit 1 and the flag is looked up under unit 4: the send flags belong
    // to the slot on the other units too.
    EXPECT_EQ ((int) CtlStore (imported).getSlot (2, 4).getProperty (Tags::daw3), 1);
    EXPECT_EQ ((int) CtlStore (imported).getSlot (2, 1).getProperty (Tags::daw1), 0);

    const auto back = [&imported] (int cid) {
        return CtlStore (imported).getSlot (2, 1).getChild (base0 (CtlMode::cubase)).getChild (base0 (cid));
    };
    // The display shows 16 characters: that much of the name comes back; the locked
    // button gets its own copy.
    EXPECT_EQ (back (18).getProperty (Tags::name).toString(), "My Play Button L");
    EXPECT_EQ (back (34).getProperty (Tags::name).toString(), "My Play Button L");
    // The dump carries the outcome of a lock, the same action and text on both buttons, but not
    // the lock itself. Control 34 therefore comes back as an independent button.
    EXPECT_EQ ((int) back (34).getProperty (Tags::lockedBy), MyConf::CidNil);
    // Without a display, a function's name is the catalogue's.
    EXPECT_EQ (back (100).getProperty (Tags::vtype).toString(), "func");
    EXPECT_EQ ((int) back (100).getProperty (Tags::value), 0x5E);
    // Trimmed because the expected name is the bare text, without any padding the catalogue may
    // put around it.
    EXPECT_EQ (back (100).getProperty (Tags::name).toString(), Defa::getFuncName (CtlMode::cubase, 0, 0x5E).trim());
    EXPECT_EQ (back (116).getProperty (Tags::vtype).toString(), "midi");
    EXPECT_EQ (back (116).getProperty (Tags::type).toString(), "cc");
    EXPECT_EQ ((int) back (116).getProperty (Tags::chan), 5);
    EXPECT_EQ ((int) back (116).getProperty (Tags::msgValue), 7);
    EXPECT_EQ ((int) back (116).getProperty (Tags::rota), 2);
    EXPECT_EQ (back (101).getProperty (Tags::vtype).toString(), "hotkey");
    // One modifier from each stroke, which shows that the modifiers stayed with their own strokes.
    EXPECT_TRUE ((bool) back (101).getProperty (Tags::ctrl) && (bool) back (101).getProperty (Tags::shift2) && (bool) back (101).getProperty (Tags::alt3));
    EXPECT_EQ ((int) back (101).getProperty (Tags::key3), 6);
    EXPECT_EQ (back (102).getProperty (Tags::vtype).toString(), "mouse");
    EXPECT_EQ (back (102).getProperty (Tags::keyname).toString(), StrWheelUp);
}

TEST_F (SysExImportTest, BrokenDumpsAreRefusedWithWhatIsWrong)
{
    auto store = t4atest::defaultDocumentCopy();
    // Two slots are filled so that damage can be placed in the first or the second, and the
    // message must name the right one.
    setSlotDaw (store.getState(), 0, CtlMode::bitwig, nullptr);
    setSlotDaw (store.getState(), 1, CtlMode::proTools, nullptr);
    const auto good = encodeUnit (store.getState(), 1);
    // Slot 1: nine data parts and eight text parts, slot 2 the same, then the digest store.
    static constexpr auto slot2Data = (size_t) (L::numDataParts * L::dataPartSize + L::numTextParts * L::textPartSize);

    // Two slots of nine data and eight text parts make 34 messages and the digest store is the
    // 35th, so cutting five bytes off the end breaks message 35. Erasing from two to three part
    // lengths removes the third data part, and the text counts it as 3. Setting byte 4 to 09
    // changes the low half of product id 0x807, which then reads 0x809.
    const struct
    {
        const char* what;
        // Edits a copy of the good dump in place. The lambdas capture nothing; they can use
        // slot2Data because it is static and constexpr.
        std::function<void (Bytes&)> damage;
        // A part of the expected message, not the whole of it, so the wording around it may
        // change.
        const char* says;
    } cases[] {
        { "empty", [] (Bytes& b) { b.clear(); }, "the file is empty" },
        { "cut in a message", [] (Bytes& b) { b.resize (b.size() - 5); }, "truncated: message 35" },
        { "without its digest store", [] (Bytes& b) { b.resize (b.size() - L::digestMessageSize); }, "without the digest store" },
        { "a data part missing", [] (Bytes& b) { b.erase (b.begin() + 2 * L::dataPartSize, b.begin() + 3 * L::dataPartSize); },
          "slot 1 (Bitwig) lacks data part(s) 3" },
        { "another maker", [] (Bytes& b) { b[1] = 0x41; }, "message 1 is not a T4 mapping message: it starts F0 41 03" },
        { "another product", [] (Bytes& b) { b[4] = 0x09; }, "message 1 names product id 0x809" },
        { "a flipped byte in a data part", [] (Bytes& b) { b[slot2Data + L::offPayload + 40] ^= 0x01; },
          "digest mismatch in slot 2 (Pro tools)" },
        { "a flipped byte in a text part", [] (Bytes& b) { b[9 * L::dataPartSize + L::offPayload + 3] ^= 0x01; },
          "digest mismatch in slot 1 (Bitwig)" },
        { "bytes outside a message", [] (Bytes& b) { b.insert (b.begin(), 0x90); }, "byte 0 (90) is not the start" },
        { "a status byte inside a message", [] (Bytes& b) { b[20] = 0x90; }, "message 1 (from byte 0) is cut short by byte 90" },
    };

    SysExDump dump;
    // The undamaged dump must be accepted first. If it were refused too, the refusals below would
    // prove nothing about the damage.
    ASSERT_TRUE (decodeSysExDump (good.data(), good.size(), dump).wasOk());
    for (const auto& c : cases)
    {
        // A fresh copy for each case, so the damage does not add up.
        auto bytes = good;
        c.damage (bytes);
        const auto result = decodeSysExDump (bytes.data(), bytes.size(), dump);
        EXPECT_TRUE (result.failed()) << c.what;
        EXPECT_TRUE (result.getErrorMessage().contains (c.says)) << c.what << ": " << result.getErrorMessage();
    }
}

TEST_F (SysExImportTest, ADumpWithTheDigestsOfAnEarlierBuildIsRead)
{
    // Earlier builds took the digests with the C library's sine; their dumps stay readable.
    auto store = t4atest::defaultDocumentCopy();
    setSlotDaw (store.getState(), 0, CtlMode::bitwig, nullptr);
    setSlotDaw (store.getState(), 1, CtlMode::proTools, nullptr);
    auto bytes = encodeUnit (store.getState(), 1);
    SysExDump dump;
    ASSERT_TRUE (decodeSysExDump (bytes.data(), bytes.size(), dump).wasOk());

    // The digest store is the last message, so its start is found from the end. The pointer stays
    // valid because the bytes are only overwritten in place from here on.
    auto* digestStore = bytes.data() + bytes.size() - L::digestMessageSize;
    bool anyDiffers = false;
    for (int s = 0; s < 2; ++s)
    {
        // What the encoder took the digest over, as it still holds it.
        const auto& slot = dump.slots[(size_t) s];
        // Relies on the buffers the encodeUnit call above filled; another encode or a reset in
        // between would give digests of other data. Index 0 is unit 1, and s is the slot index.
        const int earlier = getFinalDigest (slotDigestOf (g_sendingDataForCurrMode[0][(size_t) s], &g_flagsTextsForSlot[(size_t) s],
                                                          slot.mode, DigestSine::cLibrary));
        anyDiffers = anyDiffers || earlier != slot.digest;
        // The fields lie one after the other, one per slot. Replacing them leaves the data and
        // text parts as they were, so the digests are the one thing that differs from a current
        // dump.
        L::writeDigestField (earlier, digestStore + L::offDigests + s * L::digestFieldSize);
    }
    // If both sines gave the same digests, the bytes would be unchanged and the decode below would
    // pass without trying the older kind at all.
    ASSERT_TRUE (anyDiffers) << "this mapping's digests are the same with either sine: it shows nothing";
    const auto result = decodeSysExDump (bytes.data(), bytes.size(), dump);
    EXPECT_TRUE (result.wasOk()) << result.getErrorMessage();

    // Any other digest is still refused.
    digestStore[L::offDigests + 2] ^= 0x01;
    // The flipped byte is the last of the three in the first slot's field, so the value matches
    // the digest of neither sine. Accepting the older digests must not turn into accepting wrong
    // ones.
    EXPECT_TRUE (decodeSysExDump (bytes.data(), bytes.size(), dump).getErrorMessage().contains ("digest mismatch in slot 1"));
}
