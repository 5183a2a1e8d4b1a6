// DAW files: one DAW's mapping of a unit, exported, read back and put into a slot.

#include "link/DawPresetFile.h"
#include "link/HostState.h"
#include "model/ControlIds.h"
#include "model/Indexes.h"
#include "support/DefaultDocument.h"
#include "support/ProcessState.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace NsT4a;

namespace
{
// Takes one unit's mapping of a DAW through export, parsing, planning and applying, starting from
// copies of the default document. editedDocument makes the source, exported turns it into a
// DawFile in memory, planDawImport decides whether and where that file may go, and applyDawImport
// carries the plan out. Planning must succeed before applying, because the unit and slot to write
// to reach applyDawImport through the plan.
class DawFiles : public ::testing::Test
{
protected:
    // Applying an import writes globals besides the document (bChged, g_daw_indexes), so without a
    // reset on both sides a test could see what another one left behind.
    void SetUp() override { t4atest::resetProcessWideState(); }
    void TearDown() override { t4atest::resetProcessWideState(); }

    static juce::String typedName() { return juce::String::fromUTF8 ("A&B <\"\xC3\xA9\">"); }

    // The result is a handle on the document's own node, not a copy: a ValueTree shares its data,
    // so setting a property through it changes doc although doc is const.
    static juce::ValueTree modeNode (const CtlStore& doc, int unit, int slotId, int mode)
    {
        return doc.getSlot (slotId, unit).getChild (base0 (mode));
    }

    /** A document whose unit's slot 2 runs the DAW, its mapping edited in every way a
        control can carry one (a hotkey, a MIDI message, a typed name with characters XML
        escapes, a locked column). */
    static CtlStore editedDocument (int unit, int mode)
    {
        auto doc = t4atest::defaultDocumentCopy();
        doc.getSlot (2, unit).setProperty (Tags::current, mode, nullptr);
        auto node = modeNode (doc, unit, 2, mode);
        auto lcd = node.getChild (base0 (18));
        lcd.setProperty (Tags::vtype, "hotkey", nullptr);
        lcd.setProperty (Tags::ctrl2, 1, nullptr);
        lcd.setProperty (Tags::key2, 0x1D, nullptr);
        lcd.setProperty (Tags::keyname2, "Z", nullptr);
        lcd.setProperty (Tags::name, typedName(), nullptr);
        // Marks the name as typed by the user. On import into another DAW a name marked 1 stays,
        // while one marked 0 is replaced by the target DAW's name for the same value.
        lcd.setProperty (Tags::diyNameQ, 1, nullptr);
        // Locks the controls of one column to control 5. Control 5 is itself the first of them in
        // the exported XML, which the test of damaged files relies on when it rewrites the first
        // lockBy it finds.
        for (const int mate : lcdColumnCids (5))
            node.getChild (base0 (mate)).setProperty (Tags::lockedBy, 5, nullptr);
        // Control 117 sends a MIDI message, which does not depend on the DAW, so it is expected to
        // arrive unchanged even when the file goes into another DAW.
        auto knob = node.getChild (base0 (117));
        knob.setProperty (Tags::vtype, "midi", nullptr);
        knob.setProperty (Tags::type, "cc", nullptr);
        knob.setProperty (Tags::chan, 9, nullptr);
        knob.setProperty (Tags::msgValue, 74, nullptr);
        knob.setProperty (Tags::rota, 2, nullptr);
        return doc;
    }

    // Exports to a string and parses that string back, without a file on disk. It uses EXPECT
    // because ASSERT needs a function returning void; after a failure the caller still gets a
    // DawFile, possibly without a mapping.
    static DawFile exported (const CtlStore& doc, int unit, int slotId, int mode)
    {
        std::string xml;
        EXPECT_TRUE (dawFileXml (doc.getState(), unit, slotId, mode, xml).wasOk());
        DawFile file;
        const auto read = parseDawFile (xml, file);
        EXPECT_TRUE (read.wasOk()) << read.getErrorMessage();
        return file;
    }
};
} // namespace

TEST_F (DawFiles, ExportedAndImportedEveryPropertyArrives)
{
    const t4atest::TempFolder folder;
    struct Case { int fromUnit, toUnit, toSlot, mode; const char* kind; };
    // Covers the same unit in another slot, then two pairs of different units of one kind. The
    // second case, for example, edits slot 2 of unit 2 and imports it into slot 1 of unit 4.
    for (const auto& c : { Case { 1, 1, 3, CtlMode::cubase, "T4-A" }, Case { 2, 4, 1, CtlMode::proTools, "T4-B" },
                           Case { 8, 2, 2, CtlMode::luna, "T4-B" } })
    {
        SCOPED_TRACE (c.toUnit);
        const auto source = editedDocument (c.fromUnit, c.mode);
        const auto file = folder.file ("export.rivodaw");
        ASSERT_TRUE (exportDaw (source.getState(), c.fromUnit, 2, c.mode, file).wasOk());
        EXPECT_LT (file.getSize(), 200000) << "one DAW of one unit, not the whole document";

        DawFile read;
        const auto result = readDawFile (file, read);
        ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
        EXPECT_EQ (read.product, c.kind);
        EXPECT_EQ ((int) read.mode, c.mode);

        auto target = t4atest::defaultDocumentCopy();
        // The target slot already runs the file's DAW, so the plan has neither another DAW to
        // adapt to nor a DAW to give the slot, and both flags must be false.
        target.getSlot (c.toSlot, c.toUnit).setProperty (Tags::current, c.mode, nullptr);
        DawImport plan;
        ASSERT_TRUE (planDawImport (target.getState(), read, c.toUnit, c.toSlot, {}, plan).wasOk());
        EXPECT_FALSE (plan.otherDaw || plan.givesSlotItsDaw);
        applyDawImport (target.getState(), read, plan, nullptr);

        EXPECT_TRUE (modeNode (target, c.toUnit, c.toSlot, c.mode).isEquivalentTo (modeNode (source, c.fromUnit, 2, c.mode)));
        // The flags count slots from 0, so an import into slot 3 sets bChged[2].
        EXPECT_TRUE (bChged[base0 (c.toSlot)]);
        // Nothing else of the document moved: the target slot's other DAWs, the other units.
        modeNode (target, c.toUnit, c.toSlot, c.mode).getParent().removeChild (base0 (c.mode), nullptr);
        // Both documents lose the imported mapping and run the same DAW, so whatever still differs
        // is a stray change. The removal moves the slot's later mappings down one place, after
        // which modeNode would find the wrong child; the mapping itself must be compared before
        // this.
        auto untouched = t4atest::defaultDocumentCopy();
        untouched.getSlot (c.toSlot, c.toUnit).setProperty (Tags::current, c.mode, nullptr);
        untouched.getSlot (c.toSlot, c.toUnit).removeChild (base0 (c.mode), nullptr);
        EXPECT_TRUE (target.getState().isEquivalentTo (untouched.getState()));
    }
}

TEST_F (DawFiles, ASlotWithoutADawTakesTheFilesOnEveryUnitInOneUndoStep)
{
    const auto file = exported (editedDocument (1, CtlMode::reaper), 1, 2, CtlMode::reaper);
    auto target = t4atest::defaultDocumentCopy();
    // A deep copy is needed, as a plain assignment would share the data and change along with the
    // target.
    const auto before = target.getState().createCopy();

    DawImport plan;
    ASSERT_TRUE (planDawImport (target.getState(), file, 1, 3, {}, plan).wasOk());
    EXPECT_TRUE (plan.givesSlotItsDaw);
    EXPECT_EQ ((int) plan.target, (int) CtlMode::reaper);

    juce::UndoManager um;
    // Opens one transaction for the whole import, so that the single undo() below has to take back
    // the mapping and the DAW choice on all units together.
    um.beginNewTransaction();
    applyDawImport (target.getState(), file, plan, &um);
    for (int unit = 1; unit <= MyConf::numModels; ++unit)
        EXPECT_EQ ((int) target.getSlot (3, unit).getProperty (Tags::current), (int) CtlMode::reaper) << unit;
    EXPECT_EQ (g_daw_indexes[2], (int) CtlMode::reaper);
    // The DAW choice spans the units, but the mapping is looked for on unit 1, the unit the import
    // was planned for.
    EXPECT_TRUE (modeNode (target, 1, 3, CtlMode::reaper).isEquivalentTo (file.modeNode));

    ASSERT_TRUE (um.undo());
    EXPECT_TRUE (target.getState().isEquivalentTo (before));
}

TEST_F (DawFiles, IntoAnotherDawOfTheSameProtocolNamesFollowThatDaw)
{
    // Note 70 is "Undo" in Cubase and "Shift" in Reaper.
    auto source = editedDocument (1, CtlMode::cubase);
    auto fromCatalogue = modeNode (source, 1, 2, CtlMode::cubase).getChild (base0 (20));
    fromCatalogue.setProperty (Tags::vtype, "func", nullptr);
    fromCatalogue.setProperty (Tags::value, 70, nullptr);
    fromCatalogue.setProperty (Tags::name, "Undo", nullptr);
    fromCatalogue.setProperty (Tags::diyNameQ, 0, nullptr);
    auto typed = modeNode (source, 1, 2, CtlMode::cubase).getChild (base0 (21));
    // copyPropertiesFrom replaces the whole property set, cid included, so the control's own
    // number has to be put back afterwards. Controls 20 and 21 then differ in that number and in
    // whether their name counts as typed.
    typed.copyPropertiesFrom (fromCatalogue, nullptr);
    typed.setProperty (Tags::cid, 21, nullptr);
    typed.setProperty (Tags::name, "Undo", nullptr);
    typed.setProperty (Tags::diyNameQ, 1, nullptr);
    const auto file = exported (source, 1, 2, CtlMode::cubase);

    auto target = t4atest::defaultDocumentCopy();
    target.getSlot (1, 1).setProperty (Tags::current, CtlMode::reaper, nullptr);
    DawImport plan;
    ASSERT_TRUE (planDawImport (target.getState(), file, 1, 1, {}, plan).wasOk());
    EXPECT_TRUE (plan.otherDaw);
    EXPECT_EQ (otherDawText (file, plan), "This DAW file holds the Cubase mapping; slot 1 of the T4-A runs Reaper.");
    applyDawImport (target.getState(), file, plan, nullptr);

    const auto node = modeNode (target, 1, 1, CtlMode::reaper);
    EXPECT_EQ ((int) node.getProperty (Tags::id), (int) CtlMode::reaper);
    EXPECT_EQ (node.getProperty (Tags::mode).toString(), "reaper");
    // The value 70 is kept and the name is looked up again for the target DAW: "Undo" came from
    // Cubase's catalogue, and Reaper calls the same note "Shift".
    EXPECT_EQ (node.getChild (base0 (20)).getProperty (Tags::name).toString(), "Shift");
    EXPECT_EQ ((int) node.getChild (base0 (20)).getProperty (Tags::value), 70);
    EXPECT_EQ (node.getChild (base0 (21)).getProperty (Tags::name).toString(), "Undo") << "a typed name stays";
    EXPECT_TRUE (node.getChild (base0 (117)).isEquivalentTo (file.modeNode.getChild (base0 (117))));

    // A request names the target DAW whatever the slot runs.
    ASSERT_TRUE (planDawImport (target.getState(), file, 1, 1, CtlMode::cubase, plan).wasOk());
    // The slot still runs Reaper, but the requested Cubase is what counts. The flag was true in
    // this same plan object, so planning has to set it afresh.
    EXPECT_FALSE (plan.otherDaw);
    EXPECT_EQ ((int) plan.target, (int) CtlMode::cubase);
}

TEST_F (DawFiles, TheButtonsProToolsFixesKeepTheirFunction)
{
    auto source = editedDocument (1, CtlMode::proTools);
    // Makes the file differ from the target at control 11; otherwise the final comparison would
    // pass even if the import overwrote that button.
    modeNode (source, 1, 2, CtlMode::proTools).getChild (base0 (11)).setProperty (Tags::value, 99, nullptr);
    const auto file = exported (source, 1, 2, CtlMode::proTools);

    auto target = t4atest::defaultDocumentCopy();
    const auto fixed = modeNode (target, 1, 1, CtlMode::proTools).getChild (base0 (11)).createCopy();
    DawImport plan;
    ASSERT_TRUE (planDawImport (target.getState(), file, 1, 1, {}, plan).wasOk());
    applyDawImport (target.getState(), file, plan, nullptr);
    EXPECT_TRUE (modeNode (target, 1, 1, CtlMode::proTools).getChild (base0 (11)).isEquivalentTo (fixed));
    // The typed name of control 18 did arrive, which shows that control 11 was left out on its own
    // and not because the import did nothing.
    EXPECT_EQ (modeNode (target, 1, 1, CtlMode::proTools).getChild (base0 (18)).getProperty (Tags::name).toString(), typedName());
}

TEST_F (DawFiles, ImportsThatMayNotBeAreRefusedWithTheReason)
{
    const auto master = exported (editedDocument (1, CtlMode::cubase), 1, 2, CtlMode::cubase);
    const auto extender = exported (editedDocument (3, CtlMode::cubase), 3, 2, CtlMode::cubase);
    const auto hui = exported (editedDocument (1, CtlMode::proTools), 1, 2, CtlMode::proTools);

    auto target = t4atest::defaultDocumentCopy();
    // The slots are given DAWs so that one thing at a time is wrong: the T4-B file meets a slot
    // running the same DAW, which leaves the kind of unit as the reason to refuse.
    target.getSlot (1, 1).setProperty (Tags::current, CtlMode::cubase, nullptr);
    target.getSlot (2, 1).setProperty (Tags::current, CtlMode::proTools, nullptr);
    target.getSlot (1, 5).setProperty (Tags::current, CtlMode::cubase, nullptr);

    // A requested value of 0 lets the slot's own DAW decide. The file pointers refer to the three
    // files above, which outlive the loop.
    struct Case { const DawFile* file; int unit, slotId, requested; const char* why; };
    // The fifth case requests Pro tools for slot 3, so the protocol is checked against the
    // requested DAW too, and the last one names a slot the unit does not have.
    for (const auto& c : {
             Case { &extender, 1, 1, 0, "This DAW file was made for a T4-B; the T4-A is another kind of unit." },
             Case { &master, 5, 1, 0, "This DAW file was made for a T4-A; the T4-B4 is another kind of unit." },
             Case { &hui, 1, 1, 0, "This DAW file holds a HUI mapping (Pro tools), and Cubase speaks Mackie Control: "
                                   "a mapping goes only into a DAW of its own protocol." },
             Case { &master, 1, 2, 0, "This DAW file holds a Mackie Control mapping (Cubase), and Pro tools speaks HUI: "
                                      "a mapping goes only into a DAW of its own protocol." },
             Case { &master, 1, 3, CtlMode::proTools, "This DAW file holds a Mackie Control mapping (Cubase), and Pro tools speaks HUI" },
             Case { &master, 1, 4, 0, "There is no slot 4 on unit T4-A" } })
    {
        SCOPED_TRACE (c.why);
        DawImport plan;
        const auto result = planDawImport (target.getState(), *c.file, c.unit, c.slotId, c.requested, plan);
        ASSERT_TRUE (result.failed());
        EXPECT_TRUE (result.getErrorMessage().startsWith (c.why)) << result.getErrorMessage();
    }
}

TEST_F (DawFiles, ADamagedFileIsRefusedWithWhatIsWrong)
{
    std::string good;
    ASSERT_TRUE (dawFileXml (editedDocument (1, CtlMode::cubase).getState(), 1, 2, CtlMode::cubase, good).wasOk());
    // Replaces the first match of a piece of the good file. A piece that is not there is reported
    // and the text returned as it was, because replace() throws when given npos as its position.
    const auto changed = [&good] (const std::string& from, const std::string& to)
    {
        auto text = good;
        const auto at = text.find (from);
        EXPECT_NE (at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace (at, from.size(), to);
    };
    const auto withoutControl = [&good] (int cid)
    {
        auto text = good;
        // The closing quote belongs to the search, so that looking for control 20 would not stop
        // at control 200. The control must exist, and the erased stretch runs to its "/>", the 2
        // taking in those two characters.
        const auto at = text.find ("<ctl id=\"" + std::to_string (cid) + "\"");
        return text.erase (at, text.find ("/>", at) + 2 - at);
    };
    const std::string mapping = "<store current=\"1\" ver=\"0.32\"/>"; // a whole mapping file's root
    struct Case { std::string text; const char* why; };
    // From the fourth case on, each text differs from the good one in one place and stays
    // well-formed, so the refusal comes from the check on the content. An attribute is taken out
    // together with the blank before it, and one control less gives 251 of 252.
    for (const auto& c : { Case { good.substr (0, good.size() / 2), "it is not well-formed XML" },
                           Case { "", "it holds no XML element" },
                           Case { mapping, "its root element is <store>, not <rivodaw>" },
                           Case { changed (" product=\"T4-A\"", ""), "it names no product" },
                           Case { changed ("daw=\"cubase\"", "daw=\"protools\""), "it names an unknown DAW, \"protools\"" },
                           Case { changed ("ver=\"0.32\"", "ver=\"0.20\""), "it was written for document version \"0.20\"; this editor reads 0.32" },
                           Case { changed ("mode=\"cubase\"", "mode=\"nuendo\""), "its mapping is not marked as the mapping of Cubase" },
                           Case { withoutControl (200), "its mapping has 251 controls, not 252" },
                           Case { changed ("<ctl id=\"137\" kind=\"fader\"", "<ctl id=\"137\" kind=\"knob\""), "control 137 is not a fader" },
                           Case { changed ("<ctl id=\"40\"", "<ctl id=\"41\""), "control 40 is missing or out of its place" },
                           Case { changed ("lockBy=\"5\"", "lockBy=\"200\""), "control 5 is locked to control 200, which it cannot follow" } })
    {
        SCOPED_TRACE (c.why);
        // The cases are reached through a const reference, so the parser is handed a text of its
        // own.
        auto text = c.text;
        DawFile file;
        const auto result = parseDawFile (text, file);
        ASSERT_TRUE (result.failed());
        EXPECT_TRUE (result.getErrorMessage().startsWith (juce::String ("Could not read the DAW file: ") + c.why)) << result.getErrorMessage();
        // A refusal must not leave a half-read mapping behind that a caller could go on to import.
        EXPECT_FALSE (file.modeNode.isValid());
    }
}
