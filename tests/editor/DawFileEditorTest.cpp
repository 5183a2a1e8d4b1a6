// DAW files in the editor: "Export this DAW…" and "Import DAW…" of the right-click menu,
// the question before an import into another DAW, the refusals, undo, and the road to the units.

#include "SurfaceFixture.h"
#include "editor/EditorTexts.h"
#include "editor/MainComp.h"
#include "editor/dialogs/ModalDialogs.h"
#include "link/DawPresetFile.h"
#include "link/MyConf.h"
#include "link/MyTimer.h"
#include "link/sim/SimulatedUnit.h"
#include "model/Indexes.h"
#include "support/TempFolder.h"
#include "support/VirtualMidi.h"

#include <map>

using namespace NsT4a;

namespace
{
// Exports and imports a DAW's mapping through the editor's own menu handler, with dialogs and file
// choosers answered by the fixture. A test sets exportTo or importFrom, and answerWith for a
// question, then calls menuItemChosen and looks at the live document, the last message, the noted
// questions and the undo history. Changes to the document set the per-slot flags in bChged, from
// which the running device link brings the simulated units up to date. Tests that read a unit
// therefore wait until settled reports all flags clear.
class DawFileEditor : public t4atest::SurfaceTest
{
protected:
    void SetUp() override
    {
        SurfaceTest::SetUp();
        ModalDialogs::setAnswererForTesting ([this] (juce::Component* dialog) { return answer (dialog); });
        ModalDialogs::setFileAnswererForTesting ([this] (const juce::String& title)
        {
            // A chooser with another title gets an empty file, as if nothing had been picked.
            return title == StrExportDawTitle ? exportTo : title == StrImportDawTitle ? importFrom : juce::File();
        });
        // The editor is there before the link starts, and TearDown goes the other way round: link
        // first, then editor.
        editor = std::make_unique<MainComp> (0x807);
        NsT4a::startDeviceLink();
        t4atest::runMessages (30);
    }

    void TearDown() override
    {
        NsT4a::stopDeviceLink();
        editor.reset();
        // Both answerers hold a pointer to this fixture, so they are taken out before it is
        // destroyed.
        ModalDialogs::setAnswererForTesting ({});
        ModalDialogs::setFileAnswererForTesting ({});
        SurfaceTest::TearDown();
    }

    /** Answers a question with answerWith and notes its title and buttons; message boxes with 0. */
    int answer (juce::Component* dialog)
    {
        // Message boxes come without a component and leave no entry, so an empty questions list
        // means that no question was asked, even when a message was shown.
        if (dialog == nullptr)
            return 0;
        juce::StringArray buttons;
        for (auto* child : dialog->getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child))
                buttons.add (button->getButtonText());
        questions.add (dialog->getName() + ": " + buttons.joinIntoString (", "));
        return answerWith;
    }

    // Maps item ids to texts and marks disabled items with " (off)". The iterator does not go into
    // submenus, so just the top level is listed.
    std::map<int, juce::String> menuTexts() const
    {
        std::map<int, juce::String> texts;
        const auto menu = editor->createMenu();
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            texts[it.getItem().itemID] = it.getItem().text + (it.getItem().isEnabled ? "" : " (off)");
        return texts;
    }

    // The synchronous notification makes the page handle the choice before this call returns.
    void chooseDawOnPage (int mode) { editor->getFuncPage().getModeBox().setSelectedId (mode, juce::sendNotificationSync); }

    // A detached copy, so later edits of the live document do not change what it is compared with.
    static juce::ValueTree liveCopy() { return NsT4a::Host::getInstance()->getCurrentMap().createCopy(); }
    // Mode ids count from 1 and the slot's children from 0, hence base0.
    static juce::ValueTree liveMode (int unit, int slotId, int mode) { return liveStore().getSlot (slotId, unit).getChild (base0 (mode)); }

    // Looks at the flags of all three slots and at the transfer in progress. It says that nothing
    // is pending, not what a unit received, so the tests also ask the unit.
    static bool settled()
    {
        return ! bChged[0] && ! bChged[1] && ! bChged[2] && ! bToSend[0] && ! bToSend[1] && ! bToSend[2] && ! MyConf::sendingQ;
    }

    // Held by pointer so that TearDown can destroy it after the link has stopped and before the
    // base class cleans up.
    std::unique_ptr<MainComp> editor;
    const t4atest::TempFolder folder;
    juce::File exportTo, importFrom;
    juce::StringArray questions;
    // 0 cancels the import question; 1 is its import button.
    int answerWith = 0;
};
} // namespace

TEST_F (DawFileEditor, ExportedAndImportedIntoAnotherSlotTheUnitsGetItAndOneUndoTakesItBack)
{
    // Both units are local to the test body, so they are gone before TearDown stops the link.
    SimulatedUnit master (0x807);
    SimulatedUnit extender (0x808);
    const auto ellipsis = juce::String::fromUTF8 ("\xE2\x80\xA6");
    EXPECT_EQ (menuTexts()[MainComp::exportDawItem], "Export this DAW" + ellipsis + " (off)") << "the slot runs no DAW";
    EXPECT_EQ (menuTexts()[MainComp::importDawItem], "Import DAW" + ellipsis);

    chooseDawOnPage (CtlMode::cubase);
    // A name that is easy to find again. Control ids count from 1 and the unit's texts from 0, so
    // control 18 is looked up at index 17 below.
    auto lcd = liveStore().getControl (18);
    lcd.setProperty (Tags::name, "Shared", nullptr);
    lcd.setProperty (Tags::diyNameQ, 1, nullptr);
    // Slot 1 has to be on the unit with no flag left set, so that what is waited for later comes
    // from the import.
    ASSERT_TRUE (t4atest::waitUntil ([&] { return settled() && master.getSlotMode (0) == (int) CtlMode::cubase; }, 15000));
    EXPECT_EQ (menuTexts()[MainComp::exportDawItem], "Export this DAW" + ellipsis);

    // A name typed without an extension gets the DAW files' own.
    exportTo = folder.file ("cubase");
    // This is the path the export must arrive at by adding the extension to exportTo.
    importFrom = folder.file ("cubase.rivodaw");
    editor->menuItemChosen (MainComp::exportDawItem);
    EXPECT_EQ (ModalDialogs::lastMessage(), "Export DAW|The Cubase mapping of the T4-A is in " + importFrom.getFullPathName());
    DawFile file;
    ASSERT_TRUE (readDawFile (importFrom, file).wasOk());
    EXPECT_TRUE (file.modeNode.isEquivalentTo (liveMode (1, 1, CtlMode::cubase)));

    // Into slot 2, which runs no DAW: it takes Cubase on every unit, with slot 1's mapping.
    editor->getMixerSection().getSlotButton (1).triggerClick();
    t4atest::runMessages (30);
    ASSERT_EQ (liveStore().getSlotIndex(), 1);
    // Taken after slot 2 was selected, right before the import, so it is the state that a single
    // undo has to restore.
    const auto before = liveCopy();
    editor->menuItemChosen (MainComp::importDawItem);
    EXPECT_TRUE (questions.isEmpty()) << "the same DAW needs no question";
    EXPECT_EQ (g_daw_indexes[1], (int) CtlMode::cubase);
    EXPECT_EQ (editor->getMixerSection().getSlotButton (1).getButtonText(), "Cubase");
    EXPECT_TRUE (liveMode (1, 2, CtlMode::cubase).isEquivalentTo (liveMode (1, 1, CtlMode::cubase)));
    EXPECT_EQ (Host::getInstance()->getHistory().getUndoName(), "import Cubase from cubase.rivodaw");
    // Clear flags alone would not show what arrived, so the unit's mode and text are part of the
    // condition.
    ASSERT_TRUE (t4atest::waitUntil ([&]
    {
        return settled() && master.getSlotMode (1) == (int) CtlMode::cubase && master.getTexts (1)[17].contains ("Shared");
    }, 15000)) << master.getTexts (1)[17];
    // Unit and slot both count from 0 here: the master unit, slot 2.
    EXPECT_EQ (master.getRecords (1), arrCurrMode[0][1]);
    EXPECT_EQ (extender.getSlotMode (1), (int) CtlMode::cubase);

    // One undo puts everything back, and the units follow.
    editor->keyPressed (juce::KeyPress ('Z', juce::ModifierKeys::ctrlModifier, 0));
    EXPECT_TRUE (liveCopy().isEquivalentTo (before));
    EXPECT_EQ (g_daw_indexes[1], 0);
    EXPECT_EQ (editor->getMixerSection().getSlotButton (1).getButtonText(), "2");
    // The undo marks slot 2 as changed again, which is what makes the link send the old state.
    EXPECT_TRUE (bChged[1]);
}

TEST_F (DawFileEditor, AnotherDawIsAskedForAndARefusalChangesNothing)
{
    // The factory document first: the first one a test process builds starts from a clean
    // process-wide state, which would take the DAW chosen here away again.
    const auto factory = t4atest::defaultDocumentCopy();
    chooseDawOnPage (CtlMode::cubase);
    const auto reaper = folder.file ("reaper.rivodaw"), extender = folder.file ("b.rivodaw"), hui = folder.file ("pt.rivodaw"),
               damaged = folder.file ("bad.rivodaw");
    ASSERT_TRUE (exportDaw (factory.getState(), 1, 1, CtlMode::reaper, reaper).wasOk());
    // The first number is the unit. Unit 3 is an extender, so its file is refused for the T4-A
    // although the DAW is the same.
    ASSERT_TRUE (exportDaw (factory.getState(), 3, 1, CtlMode::cubase, extender).wasOk());
    ASSERT_TRUE (exportDaw (factory.getState(), 1, 1, CtlMode::proTools, hui).wasOk());
    // The outer element is well formed but holds no mapping, which gives the "0 elements" of the
    // message.
    damaged.replaceWithText ("<rivodaw product=\"T4-A\" daw=\"cubase\" ver=\"0.32\"/>");
    // Emptied so that canUndo tells whether an import added a step; the DAW choice above would
    // otherwise count.
    Host::getInstance()->getHistory().clear();
    const auto before = liveCopy();

    struct Case { juce::File file; const char* says; };
    for (const auto& c : { Case { extender, "Import DAW|This DAW file was made for a T4-B; the T4-A is another kind of unit." },
                           Case { hui, "Import DAW|This DAW file holds a HUI mapping (Pro tools), and Cubase speaks Mackie Control" },
                           Case { damaged, "Import DAW|Could not read the DAW file: it should hold one mapping and holds 0 elements" } })
    {
        SCOPED_TRACE (c.says);
        importFrom = c.file;
        editor->menuItemChosen (MainComp::importDawItem);
        EXPECT_TRUE (ModalDialogs::lastMessage().startsWith (c.says)) << ModalDialogs::lastMessage();
        EXPECT_TRUE (liveCopy().isEquivalentTo (before));
        EXPECT_FALSE (Host::getInstance()->getHistory().canUndo());
    }
    // The refusals come before the question, so none of the three files led to one.
    EXPECT_TRUE (questions.isEmpty());

    // A Reaper mapping into a slot that runs Cubase: asked first; cancelled, nothing changes.
    importFrom = reaper;
    // answerWith is still 0 here, so the question is cancelled.
    editor->menuItemChosen (MainComp::importDawItem);
    EXPECT_EQ (questions, juce::StringArray ("Import DAW: Import into Cubase, Cancel"));
    EXPECT_TRUE (liveCopy().isEquivalentTo (before));
    EXPECT_FALSE (Host::getInstance()->getHistory().canUndo());

    answerWith = 1;
    editor->menuItemChosen (MainComp::importDawItem);
    EXPECT_EQ (Host::getInstance()->getHistory().getUndoName(), "import Reaper from reaper.rivodaw");
    EXPECT_EQ (g_daw_indexes[0], (int) CtlMode::cubase) << "the slot still runs Cubase";
    // Every control carries the Reaper mapping's action into Cubase's.
    DawFile file;
    ASSERT_TRUE (readDawFile (reaper, file).wasOk());
    // Compares the value property alone, control by control, because the mapping now lives in the
    // node of another DAW.
    for (int cid = 1; cid <= numCids; ++cid)
        EXPECT_EQ (liveMode (1, 1, CtlMode::cubase).getChild (base0 (cid)).getProperty (Tags::value),
                   file.modeNode.getChild (base0 (cid)).getProperty (Tags::value)) << cid;
    // Makes sure the import changed something; otherwise the undo check below would pass without
    // proving anything.
    EXPECT_FALSE (liveCopy().isEquivalentTo (before));
    editor->keyPressed (juce::KeyPress ('Z', juce::ModifierKeys::ctrlModifier, 0));
    EXPECT_TRUE (liveCopy().isEquivalentTo (before));
}
