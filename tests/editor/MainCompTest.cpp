// The editor as a user drives it: selecting controls, the toolbar, the unit chooser,
// the right-click menu, the keyboard, and the road of one edit to a simulated unit.

#include "support/ui/Pictures.h"
#include "SurfaceFixture.h"
#include "firmware/platform/CpuName.h"
#include "editor/EditorColours.h"
#include "editor/EditorTexts.h"
#include "editor/KeyEntryWindow.h"
#include "editor/MainComp.h"
#include "editor/dialogs/DialogLookAndFeel.h"
#include "editor/dialogs/ModalDialogs.h"
#include "editor/SurfaceState.h"
#include "model/DocumentXml.h"
#include "link/DawFollower.h"
#include "link/DocumentHistory.h"
#include "link/protocol/EncoderState.h"
#include "link/MappingFile.h"
#include "link/MyConf.h"
#include "link/MyTimer.h"
#include "link/CheatSheet.h"
#include "link/Settings.h"
#include "link/StoredDocumentPrefetch.h"
#include "link/sim/SimulatedUnit.h"
#include "link/protocol/Digest.h"
#include "link/protocol/SysExEncoder.h"
#include "link/protocol/SysExLayout.h"
#include "link/protocol/SysExMessages.h"
#include "link/SysExConsole.h"
#include "model/ControlIds.h"
#include "model/ControlText.h"
#include "model/CtlValueType.h"
#include "model/MsgType.h"
#include "model/SlotSendSettings.h"
#include "model/TextFormat.h"
#include "support/DefaultDocument.h"
#include "support/TempFolder.h"
#include "support/TestProcess.h"
#include "support/VirtualMidi.h"

#include <map>

using namespace NsT4a;

namespace
{
// Puts up a whole MainComp for unit 0x807 with the device link running. Dialogs are answered by a
// function instead of a person, 0 unless a test installs its own, and their names are collected in
// dialogs. Clicks and timer work are carried out while messages run, so the tests act, then call
// runMessages or waitUntil, then check.
class Editor : public t4atest::SurfaceTest
{
protected:
    void SetUp() override
    {
        SurfaceTest::SetUp();
        // Installed before the editor is built, so a dialog that opens during construction is
        // answered as well. A null dialog is a plain message box and is noted as "message".
        ModalDialogs::setAnswererForTesting ([this] (juce::Component* dialog)
        {
            dialogs.add (dialog != nullptr ? dialog->getName() : juce::String ("message"));
            return 0;
        });
        editor = std::make_unique<MainComp> (0x807);
        NsT4a::startDeviceLink(); // as the application shell does once the editor stands
        t4atest::runMessages (30); // the unit chooser's first selection
    }

    void TearDown() override
    {
        // The link stops while the editor still exists. The answerers are cleared only after the
        // editor is gone, because closing it can ask about unsaved settings and that question
        // needs an answer.
        NsT4a::stopDeviceLink();
        editor.reset();
        ModalDialogs::setAnswererForTesting ({});
        ModalDialogs::setFileAnswererForTesting ({});
        SurfaceTest::TearDown();
    }

    // Control ids start at 1 and getLcdButton counts from 0, so LCD 18 is button 17.
    MappableDragButton& lcd (int cid) { return editor->getFuncSection().getButtonSection().getLcdButton (cid - 1); }

    void click (juce::Button& b)
    {
        // triggerClick only posts the click; without running messages the caller would still see
        // the state before it.
        b.triggerClick();
        t4atest::runMessages (30);
    }

    /** Gives the current slot a DAW on the function page. */
    void chooseDawOnPage (int mode) { editor->getFuncPage().getModeBox().setSelectedId (mode, juce::sendNotificationSync); }

    /** The first function of the grid that may still be chosen. */
    MappableButton* freeFunctionButton()
    {
        for (int i = 0; i < FuncLayer::numFuncButtons; ++i)
            if (auto& b = editor->getFuncPage().getFuncLayer().getFuncButton (i); b.isVisible() && b.isEnabled())
                return &b;
        // Null is a real result, for example with a fader selected, so callers check the pointer
        // before they click.
        return nullptr;
    }

    juce::StringArray tabNames (juce::TabbedComponent& tabs) { return tabs.getTabNames(); }

    std::unique_ptr<MainComp> editor;
    juce::StringArray dialogs;
};
} // namespace

TEST (CpuName, FromTheProcessorModel)
{
    struct Case { const char* model; const char* name; };
    // The rows fix the precedence and the case: "Apple M1 Pro" holds both "M1" and "Pro" and must
    // give "Pro", while "apple m1" in small letters matches nothing and gives an empty name.
    for (const auto& c : { Case { "Intel(R) Core(TM) i7", "intel" }, Case { "AMD EPYC 7B13", "AMD" },
                           Case { "Apple M1", "M1" }, Case { "VirtualApple @ 2.50GHz", "M1" }, Case { "Apple M2", "M2" },
                           Case { "Apple M1 Pro", "Pro" }, Case { "Apple M2 Max", "Max" }, Case { "Apple M1 Ultra", "Ultra" },
                           Case { "apple m1", "" }, Case { "ARM Cortex", "" } })
        EXPECT_EQ (cpuNameForModel (c.model), c.name) << c.model;
}

TEST_F (Editor, BuildsTheEditorAroundTheViews)
{
    EXPECT_EQ (g_app, editor.get());
    EXPECT_EQ (editor->getWidth(), 850);
    EXPECT_EQ (tabNames (editor->getSurfaceTabs()), juce::StringArray ("GENERAL SETTINGS", "BUTTON FUNCTIONS"));
    EXPECT_EQ (tabNames (editor->getPageTabs()), juce::StringArray ("FUNCTION", "HOTKEY", "MIDI"));
    EXPECT_EQ (editor->getUnitChooser().getNumItems(), 8);
    EXPECT_EQ (editor->getUnitChooser().getText(), "T4-A");
    EXPECT_TRUE (editor->getFwugButton().isVisible());
    EXPECT_TRUE (editor->getSaveButton().isVisible());
    // LOCK is hidden at the start; it appears when an LCD button is selected in a slot that has a
    // DAW, and goes again for a fader.
    EXPECT_FALSE (editor->getLockButton().isVisible());
    EXPECT_FALSE (editor->getSendButton().isVisible());
    EXPECT_EQ (editor->getVexaLogo().getTooltip(), "About..");
    EXPECT_TRUE (MainComp::windowTitle().startsWith ("T4-A/B Rivo V1.06 - "));
    // Toolbar: FIRMWARE UPGRADE on the left, LOAD FILE at the right end.
    EXPECT_EQ (editor->getFwugButton().getBounds(), juce::Rectangle<int> (12, 685, 154, 23));
    // The right edge is 738 + 100 = 838, which leaves 12 of the editor's 850, the same margin as
    // FIRMWARE UPGRADE has on the left.
    EXPECT_EQ (editor->getLoadButton().getBounds(), juce::Rectangle<int> (738, 685, 100, 23));
}

TEST_F (Editor, SelectingControlsAdaptsThePagesAndTheLockButton)
{
    chooseDawOnPage (CtlMode::cubase);
    click (lcd (18));
    EXPECT_EQ (g_lastMappable, &lcd (18));
    EXPECT_TRUE (lcd (18).getToggleState());
    EXPECT_EQ (tabNames (editor->getPageTabs()), juce::StringArray ("FUNCTION", "HOTKEY", "MIDI"));
    EXPECT_TRUE (editor->getLockButton().isVisible());
    EXPECT_EQ (editor->getLockButton().getButtonText(), "LOCK");

    click (editor->getMixerSection().getFaderButton (0));
    // One control is selected at a time: choosing the fader must switch the LCD button off.
    EXPECT_FALSE (lcd (18).getToggleState());
    EXPECT_EQ (tabNames (editor->getPageTabs()), juce::StringArray ("FUNCTION", "MIDI"));
    EXPECT_FALSE (editor->getLockButton().isVisible());
    // A fader offers no function button of the grid.
    EXPECT_EQ (freeFunctionButton(), nullptr);

    click (lcd (3));
    // The HOTKEY tab was taken out for the fader, so this checks that it comes back, and in its
    // old place between the other two.
    EXPECT_EQ (tabNames (editor->getPageTabs()), juce::StringArray ("FUNCTION", "HOTKEY", "MIDI"));
}

TEST_F (Editor, LockLinksTheColumnAndUnlockFreesIt)
{
    chooseDawOnPage (CtlMode::cubase);
    click (lcd (18));
    click (editor->getLockButton());
    // LCD buttons lie in rows of 16, so a column is every sixteenth id: 18 - 16 = 2, then 34, 50
    // and 66. Each of the five, the source included, stores the id of the button it was locked
    // from.
    for (const int cid : { 2, 18, 34, 50, 66 })
        EXPECT_EQ ((int) liveStore().getControl (cid).getProperty (Tags::lockedBy), 18) << cid;
    EXPECT_EQ (editor->getLockButton().getButtonText(), "UNLOCK");
    EXPECT_TRUE (bChged[0]);
    // A locked button takes over the mapping of the source, which shows in its text.
    EXPECT_EQ (lcd (50).getButtonText(), lcd (18).getButtonText());

    click (editor->getLockButton());
    // Zero in lockedBy means the control is free.
    for (const int cid : { 2, 18, 34, 50, 66 })
        EXPECT_EQ ((int) liveStore().getControl (cid).getProperty (Tags::lockedBy), 0) << cid;
    EXPECT_EQ (editor->getLockButton().getButtonText(), "LOCK");

    // In Pro Tools mode the fixed button 2 stays out of the lock.
    chooseDawOnPage (CtlMode::proTools);
    click (lcd (18));
    click (editor->getLockButton());
    // Button 2 belongs to the column of 18, yet its lockedBy must stay 0 while the others, such as
    // 34, take 18.
    EXPECT_EQ ((int) liveStore().getControl (2).getProperty (Tags::lockedBy), 0);
    EXPECT_EQ ((int) liveStore().getControl (34).getProperty (Tags::lockedBy), 18);
}

TEST_F (Editor, SendWithoutAPortSaysSo)
{
    // Set by hand, so that the last check proves the flag is cleared even when there was no port
    // to send to.
    bChged[0] = true;
    click (editor->getSendButton());
    EXPECT_EQ (ModalDialogs::lastMessage(), "Send Mapping|No selected output device!");
    EXPECT_FALSE (bChged[0]);
}

TEST_F (Editor, ConnectChoosesTheOutputPort)
{
    const t4atest::ScopedPortNames ports (juce::StringArray { "T4-A 4" });
    // Answer 1 accepts the dialog, where the fixture's 0 would not. Nothing in the dialog is
    // touched, so the port chosen is the one it offers by itself.
    ModalDialogs::setAnswererForTesting ([] (juce::Component*) { return 1; });
    click (editor->getConnButton());
    EXPECT_EQ (Host::getInstance()->getCurrentOutputDevice(), "T4-A 4");
}

TEST_F (Editor, SaveAndLoadAMappingFileWithoutBlocking)
{
    const t4atest::TempFolder folder;
    const auto file = folder.file ("mine.rivo");
    chooseDawOnPage (CtlMode::cubase);
    // Without an undo manager the property is written straight into the document and adds no undo
    // step.
    liveStore().getControl (18).setProperty (Tags::name, "Saved", nullptr);

    // Any other title gets an empty File, which counts as cancelling the chooser, so an unexpected
    // question can't touch the file.
    ModalDialogs::setFileAnswererForTesting ([file] (const juce::String& title)
    {
        return title == "Save Mapping" || title == "Load Mapping" ? file : juce::File();
    });
    // While the file is written the editor takes no input and a second file job is refused.
    editor->buttonClicked (&editor->getSaveButton());
    // buttonClicked was called directly instead of posting a click, so the job can be looked at
    // before any message has run that might finish it.
    EXPECT_TRUE (editor->isFileJobRunning());
    EXPECT_FALSE (editor->isEnabled());
    editor->buttonClicked (&editor->getLoadButton());
    ASSERT_TRUE (t4atest::waitUntil ([] { return ModalDialogs::lastMessage().contains ("successfully"); }, 20000));
    EXPECT_EQ (ModalDialogs::lastMessage(), "|SAVE FILE successfully!");
    EXPECT_TRUE (file.existsAsFile());
    EXPECT_TRUE (editor->isEnabled());

    liveStore().getControl (18).setProperty (Tags::name, "Changed", nullptr);
    editor->getLoadButton().triggerClick();
    // Both conditions are needed: the name shows that the document was replaced, and the end of
    // the job that the editor is ready for the next one.
    ASSERT_TRUE (t4atest::waitUntil ([this] { return ! editor->isFileJobRunning()
                                                     && liveStore().getControl (18).getProperty (Tags::name) == "Saved"; }, 20000));
    // A loaded file may differ in every slot, so all three must be marked for sending.
    EXPECT_TRUE (bChged[0] && bChged[1] && bChged[2]);

    // A file that is not a mapping leaves the document alone and says why.
    file.replaceWithText ("not a mapping");
    ModalDialogs::setAnswererForTesting ([] (juce::Component*) { return 0; });
    editor->getLoadButton().triggerClick();
    ASSERT_TRUE (t4atest::waitUntil ([] { return ModalDialogs::lastMessage().startsWith ("|Error: "); }, 20000));
    // The part before the bar is the title, empty here; the path of the refused file follows on a
    // line of its own.
    EXPECT_EQ (ModalDialogs::lastMessage(), "|Error: Could not load mapping data: it holds no XML element\n"
                                                + file.getFullPathName());
    // "Saved" is what the good load left behind, so the failed one has replaced nothing.
    EXPECT_EQ (liveStore().getControl (18).getProperty (Tags::name).toString(), "Saved");
}

TEST_F (Editor, LoadFileTakesTheSlotsFromTheFile)
{
    const t4atest::TempFolder folder;
    const auto file = folder.file ("factory.rivo");
    auto saved = t4atest::defaultDocumentCopy();
    // getSlot takes the slot first and the unit second, both from 1. The flag daw1 of slot 2
    // appears below as g_slotSendSettings[1][0], where both indexes count from 0.
    saved.getSlot (2, 1).setProperty (Tags::daw1, 1, nullptr); // the file's slot 2 also sends to slot 1
    ASSERT_TRUE (writeMappingFile (saved.getState(), file).wasOk());
    chooseDawOnPage (CtlMode::cubase);
    ModalDialogs::setFileAnswererForTesting ([file] (const juce::String&) { return file; });

    editor->getLoadButton().triggerClick();
    // Slot 1 was given Cubase, while the file has no DAW there, so the index falling to 0 shows
    // that the file's slots have arrived.
    ASSERT_TRUE (t4atest::waitUntil ([this] { return ! editor->isFileJobRunning() && g_daw_indexes[0] == 0; }, 20000));
    // A slot button shows the name of its DAW, and its plain number when it has none.
    EXPECT_EQ (editor->getMixerSection().getSlotButton (0).getButtonText(), "1");
    // Unit 4 isn't being edited; it is checked because a slot has the same DAW on every unit.
    EXPECT_EQ ((int) liveStore().getSlot (1, 4).getProperty (Tags::current), 0);
    EXPECT_EQ (g_slotSendSettings[1][0], 1);

    // Undone, the slots run Cubase again.
    editor->keyPressed (juce::KeyPress ('Z', juce::ModifierKeys::ctrlModifier, 0));
    // The globals are kept beside the document, so the undo has to bring them back along with the
    // tree.
    EXPECT_EQ (g_daw_indexes[0], (int) CtlMode::cubase);
    EXPECT_EQ (g_slotSendSettings[1][0], 0);
}

TEST_F (Editor, APastedSlotReachesTheUnitWithItsDawAndDigestsAgree)
{
    SimulatedUnit master (0x807);
    SimulatedUnit extender (0x808);
    // True when no slot waits to be encoded, none waits to be sent and no transfer is running. All
    // seven flags are asked, since an edit on its way may have left one stage and be in the next.
    const auto settled = [&]
    {
        return ! bChged[0] && ! bChged[1] && ! bChged[2] && ! bToSend[0] && ! bToSend[1] && ! bToSend[2] && ! MyConf::sendingQ;
    };
    chooseDawOnPage (CtlMode::cubase);
    liveStore().getControl (18).setProperty (Tags::name, "Pasted", nullptr);
    // The unit's mode is awaited too, so that a link that is merely idle isn't taken for one that
    // has delivered the slot.
    ASSERT_TRUE (t4atest::waitUntil ([&] { return settled() && master.getSlotMode (0) == (int) CtlMode::cubase; }, 15000));

    // Slot 1 onto slot 2, which has no DAW: the unit gets slot 2 in Cubase with slot 1's mapping.
    editor->menuItemChosen (MainComp::copySlotItem);
    // The paste goes to the current slot, so slot 2 is selected between copying and pasting.
    editor->getMixerSection().getSlotButton (1).triggerClick();
    t4atest::runMessages (30);
    editor->menuItemChosen (MainComp::pasteSlotItem);
    ASSERT_TRUE (t4atest::waitUntil ([&] { return settled() && master.getSlotMode (1) == (int) CtlMode::cubase; }, 15000));
    // arrCurrMode is indexed by unit and then by slot, both from 0: [0][1] is slot 2 of the
    // master.
    EXPECT_EQ (master.getRecords (1), arrCurrMode[0][1]);
    // The text the unit holds for slot 2 is compared with the source in slot 1, not with the
    // pasted copy, so a paste that altered the mapping would show. Texts count from 0, so LCD 18
    // is entry 17.
    EXPECT_EQ (master.getTexts (1)[17].trim(), Defa::getFormattedSendingText (liveStore().getControlOfSlot (18, 1, 1)).trim());
    EXPECT_TRUE (master.getTexts (1)[17].contains ("Pasted"));
    EXPECT_EQ (extender.getSlotMode (1), (int) CtlMode::cubase) << "every unit's slot 2 runs the pasted DAW";

    // The digests the units keep are the ones the command-line tool computes from the
    // document (the wire carries 7 bits of each byte).
    const auto document = Host::getInstance()->getCurrentMap().createCopy();
    // slotDigest counts units from 1 and slots from 0, while the simulated units know only their
    // own slots. getFinalDigest turns the result into the form in which a unit can return it.
    for (int s = 0; s < MyConf::numSlots; ++s)
    {
        EXPECT_EQ (master.getStoredDigest (s), getFinalDigest (slotDigest (document, 1, s))) << s;
        EXPECT_EQ (extender.getStoredDigest (s), getFinalDigest (slotDigest (document, 2, s))) << s;
    }
    EXPECT_EQ (slotDigest (document, 1, 2), 0) << "slot 3 has no DAW";
    // An empty slot must read 0 on the unit too, so that it agrees with the document's digest.
    EXPECT_EQ (master.getStoredDigest (2), 0);

    // A unit onto another: the extender takes the master's mapping and keeps it.
    editor->menuItemChosen (MainComp::copyUnitItem);
    // The copy was taken while the master was the edited unit; the paste goes to whichever unit is
    // chosen now.
    editor->getUnitChooser().setSelectedId (2, juce::sendNotificationSync);
    editor->menuItemChosen (MainComp::pasteUnitItem);
    ASSERT_TRUE (t4atest::waitUntil ([&] { return settled() && extender.getRecords (1) == arrCurrMode[1][1]; }, 15000));
    // Slot 1 is compared as well as the slot waited for, because the paste of a unit covers all
    // its slots.
    EXPECT_EQ (extender.getRecords (0), arrCurrMode[1][0]);
    EXPECT_EQ (extender.getStoredDigest (1), getFinalDigest (slotDigest (Host::getInstance()->getCurrentMap(), 2, 1)));
}

TEST_F (Editor, UnitChooserRemovesAndRestoresTheButtonFunctions)
{
    // Chooser ids start at 1 and product ids at 0x807, so id 2 is 0x808, the first extender.
    editor->getUnitChooser().setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (g_pid, 0x808);
    EXPECT_EQ (tabNames (editor->getSurfaceTabs()), juce::StringArray ("GENERAL SETTINGS"));
    EXPECT_FALSE (editor->getMixerSection().getFaderSelector().isVisible());
    EXPECT_EQ ((int) Host::getInstance()->getCurrentMap().getProperty (Tags::current), 2);

    editor->getUnitChooser().setSelectedId (1, juce::sendNotificationSync);
    // The master is chosen twice and the tabs are updated once more on purpose: the BUTTON
    // FUNCTIONS tab must be put back a single time, however often the update runs.
    editor->getUnitChooser().setSelectedId (1, juce::sendNotificationSync);
    editor->updTabs (0x807);
    EXPECT_EQ (tabNames (editor->getSurfaceTabs()), juce::StringArray ("GENERAL SETTINGS", "BUTTON FUNCTIONS"));
    EXPECT_TRUE (editor->getMixerSection().getFaderSelector().isVisible());
}

TEST_F (Editor, RightClickMenuItems)
{
    chooseDawOnPage (CtlMode::cubase);
    click (lcd (18));
    liveStore().getControl (18).setProperty (Tags::name, "Mine", nullptr);

    // Choosing the DAW and clicking may have set the flag already; cleared here, it can only come
    // from the menu item.
    bChged[0] = false;
    editor->menuItemChosen (MainComp::clearCurrentButton);
    // A cleared control isn't missing from the document: it stays with the value type "null",
    // given as text.
    EXPECT_EQ (liveStore().getControl (18).getProperty (Tags::vtype).toString(), "null");
    EXPECT_TRUE (bChged[0]);

    editor->menuItemChosen (MainComp::resetToDefaults);
    // For getSlot, -1 stands for the current slot and the unit being edited, so the same call
    // reads another unit once the chooser has changed.
    EXPECT_EQ ((int) liveStore().getSlot (-1, -1).getProperty (Tags::current), (int) CtlMode::cubase);
    EXPECT_NE (liveStore().getControl (18).getProperty (Tags::vtype).toString(), "null");

    // On an extender, "Remove this DAW" is undone by the next refresh: the master's choice holds.
    editor->getUnitChooser().setSelectedId (3, juce::sendNotificationSync);
    editor->menuItemChosen (MainComp::removeThisDaw);
    // The DAW is still there and nothing is left to send, so the attempt on the extender had no
    // lasting effect.
    EXPECT_EQ ((int) liveStore().getSlot (-1, -1).getProperty (Tags::current), (int) CtlMode::cubase);
    EXPECT_FALSE (bChged[0]);

    // On the master it removes the slot's DAW.
    editor->getUnitChooser().setSelectedId (1, juce::sendNotificationSync);
    editor->menuItemChosen (MainComp::removeThisDaw);
    // The global index and the document's property must both fall to 0, as the editor reads the
    // one and the units are sent the other.
    EXPECT_EQ (g_daw_indexes[0], 0);
    EXPECT_EQ ((int) liveStore().getSlot (-1, -1).getProperty (Tags::current), 0);
}

TEST_F (Editor, RightClickOnAControlSelectsItAndNamesItInTheMenu)
{
    // Builds a fresh menu and returns its texts by item id, with " (off)" added to disabled items,
    // so one comparison checks wording and state. The menu is a local variable because the
    // iterator only refers to it.
    const auto menuTexts = [this]
    {
        std::map<int, juce::String> texts;
        const auto menu = editor->createMenu();
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            texts[it.getItem().itemID] = it.getItem().text + (it.getItem().isEnabled ? "" : " (off)");
        return texts;
    };
    // With no control selected the item keeps a general name and can't be chosen.
    EXPECT_EQ (menuTexts()[MainComp::clearCurrentButton], "Clear current button (off)");

    chooseDawOnPage (CtlMode::cubase);
    editor->getSurfaceTabs().setCurrentTabIndex (1);
    const juce::ModifierKeys rightButton (juce::ModifierKeys::rightButtonModifier);
    // The editor listens to the controls' mouse: it gets the control's own event.
    editor->mouseDown (t4atest::mouseAt (lcd (18), { 5.0f, 5.0f }, false, rightButton));
    EXPECT_EQ (g_lastMappable, &lcd (18));
    EXPECT_TRUE (editor->getLockButton().isVisible()) << "the pages show LCD 18";
    // dismissAllActiveMenus returns whether a menu was open, which makes it the check as well as
    // the clean-up.
    ASSERT_TRUE (juce::PopupMenu::dismissAllActiveMenus()) << "a menu opened";

    // Copied while LCD 18 is still selected; the menu opened on the fader then has to name both
    // source and target.
    editor->menuItemChosen (MainComp::copyControlItem);
    auto& fader = editor->getMixerSection().getFaderButton (0);
    editor->mouseDown (t4atest::mouseAt (fader, { 5.0f, 5.0f }, false, rightButton));
    juce::PopupMenu::dismissAllActiveMenus();
    EXPECT_EQ (g_lastMappable, &fader);
    // From here the texts are read with at(), which throws for an item that isn't in the menu
    // instead of giving an empty string.
    const auto texts = menuTexts();
    EXPECT_EQ (texts.at (MainComp::clearCurrentButton), "Clear Fader 1");
    EXPECT_EQ (texts.at (MainComp::copyControlItem), "Copy Fader 1");
    // The item is enabled although an LCD button can't be pasted onto a fader; the refusal comes
    // with its reason when the paste is tried.
    EXPECT_EQ (texts.at (MainComp::pasteControlItem), "Paste LCD 18 onto Fader 1");
    EXPECT_EQ (texts.at (MainComp::copySlotItem), "Copy slot 1");
    // Only a control has been copied, so there is no slot to paste.
    EXPECT_EQ (texts.at (MainComp::pasteSlotItem), "Paste onto this slot (off)");
    EXPECT_EQ (texts.at (MainComp::copyUnitItem), "Copy T4-A");

    // A left press opens nothing (the dismissed menus are gone first).
    t4atest::runMessages (30);
    // If an old menu were still open here, the check after the left press would report that one.
    ASSERT_FALSE (juce::PopupMenu::dismissAllActiveMenus());
    editor->mouseDown (t4atest::mouseAt (lcd (20), { 5.0f, 5.0f }));
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());
    // The press was given to the editor alone, not to LCD 20, so the selection must still be the
    // fader.
    EXPECT_EQ (g_lastMappable, &fader);
}

TEST_F (Editor, KeyboardShortcuts)
{
    SimulatedUnit master (0x807);
    // Calls the editor's handler directly, so the test doesn't depend on which component has the
    // keyboard focus.
    const auto key = [this] (int code, int mods) { editor->keyPressed (juce::KeyPress (code, juce::ModifierKeys (mods), 0)); };

    key ('2', juce::ModifierKeys::ctrlModifier);
    EXPECT_EQ (editor->getSurfaceTabs().getCurrentTabIndex(), 1);
    key ('1', juce::ModifierKeys::ctrlModifier);
    EXPECT_EQ (editor->getSurfaceTabs().getCurrentTabIndex(), 0);

    key ('M', juce::ModifierKeys::ctrlModifier);
    // The same letter with the wrong modifier comes first; once the console's name is in dialogs
    // it stays there, and this check could no longer be made.
    EXPECT_FALSE (dialogs.contains (SysExConsole::StrTitle));
    key ('M', juce::ModifierKeys::shiftModifier);
    EXPECT_TRUE (dialogs.contains (SysExConsole::StrTitle));

    key ('I', 0);
    EXPECT_TRUE (ModalDialogs::lastMessage().startsWith ("|CPU model: "));
}

TEST_F (Editor, TheRoadOfOneEditToASimulatedMaster)
{
    SimulatedUnit master (0x807);
    SimulatedUnit extender (0x808);

    editor->getSurfaceTabs().setCurrentTabIndex (1);
    click (lcd (18));
    chooseDawOnPage (CtlMode::cubase);
    // The function is picked after the control is selected, because the grid offers a different
    // choice for each kind of control.
    auto* function = freeFunctionButton();
    ASSERT_NE (function, nullptr);
    const auto name = function->getButtonText();
    click (*function);
    ASSERT_EQ (liveStore().getControl (18).getProperty (Tags::name).toString(), name);

    // The timer encodes the slot and sends it; the unit then holds what the document says.
    const auto expectedText = Defa::getFormattedSendingText (liveStore().getControl (18)).trim();
    ASSERT_TRUE (t4atest::waitUntil ([&]
    {
        // The flags alone don't prove delivery, so the text and the records are read back from the
        // unit and compared with the document and with the encoded data.
        return ! bChged[0] && ! bToSend[0] && ! MyConf::sendingQ && master.getTexts (0)[17].trim() == expectedText
            && master.getRecords (0) == arrCurrMode[0][0];
    }, 15000)) << master.getTexts (0)[17];
    // A slot without a DAW has the digest 0, so any other value shows that a digest for this slot
    // has reached the unit.
    EXPECT_NE (master.getStoredDigest (0), 0);
    EXPECT_EQ (master.getSlotMode (0), (int) CtlMode::cubase);
}

TEST_F (Editor, TheDisplayPreviewShowsWhatTheUnitIsSent)
{
    SimulatedUnit master (0x807);
    editor->getSurfaceTabs().setCurrentTabIndex (1);
    auto& hotkeys = editor->getHotkeyPage();
    auto& midi = editor->getMidiPage();
    click (lcd (18));
    // The display has two lines of eight characters, so nothing to show is 16 spaces rather than
    // an empty string.
    EXPECT_EQ (hotkeys.getPreview().getDisplayText(), juce::String::repeatedString (" ", 16)) << "a slot without a DAW sends nothing";
    chooseDawOnPage (CtlMode::cubase);
    EXPECT_EQ (hotkeys.getPreview().getDisplayText(), lcdDisplayText (liveStore().getControl (18)));

    // What the simulated T4-A holds for an LCD button once the timer has sent the slot.
    const auto sentText = [&master] (int cid, const juce::String& expected)
    {
        // The result of the wait is left aside on purpose: after a timeout the lambda returns what
        // the unit does hold, and the caller's comparison prints both texts.
        t4atest::waitUntil ([&] { return ! bChged[0] && ! bToSend[0] && ! MyConf::sendingQ && master.getTexts (0)[cid - 1] == expected; }, 15000);
        return master.getTexts (0)[cid - 1];
    };

    // A name: the preview follows every keystroke, before anything is committed. The field
    // keeps its editor only while it has the keyboard focus, so the editor is put in a
    // window of its own for this.
    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible (true);
    editor->getPageTabs().setCurrentTabIndex (1);
    t4atest::runMessages (100);
    click (lcd (18));
    auto& field = hotkeys.getNameEditor();
    field.showEditor();
    auto* typing = field.getCurrentTextEditor();
    ASSERT_NE (typing, nullptr);
    // With the whole text selected, the first character typed replaces the old name instead of
    // being added to it.
    typing->selectAll();
    const juce::String name ("Memory Location");
    // Types one character a round: for n = 1 the substring from 0 to 1 is "M", and the preview
    // must then equal the formatted "M". The 15 characters of the name make 15 rounds.
    for (int n = 1; n <= name.length(); ++n)
    {
        typing->insertTextAtCaret (name.substring (n - 1, n));
        t4atest::runMessages (5); // the field tells of its change as it does a keystroke's
        // The pointer belongs to the label's editor, which is deleted when editing ends; stopping
        // here keeps the next round from using a dead one.
        ASSERT_EQ (field.getCurrentTextEditor(), typing) << "the field is still being edited";
        ASSERT_EQ (hotkeys.getPreview().getDisplayText(), getFormattedText (name.substring (0, n))) << n;
    }
    // Each line is eight wide: "Memory" has six letters and gets a space on both sides, "Location"
    // fills its line exactly.
    EXPECT_EQ (hotkeys.getPreview().getLine (0), " Memory ");
    EXPECT_EQ (hotkeys.getPreview().getLine (1), "Location");
    // false keeps what was typed; it is the step that commits the name, so the unit can be sent
    // it.
    field.hideEditor (false);
    EXPECT_EQ (sentText (18, hotkeys.getPreview().getDisplayText()), hotkeys.getPreview().getDisplayText());
    // The MIDI page shows the same name and display.
    EXPECT_EQ (midi.getNameEditor().getText(), name);
    EXPECT_EQ (midi.getPreview().getDisplayText(), hotkeys.getPreview().getDisplayText());

    // A hotkey recorded for another LCD button.
    click (lcd (19));
    // Kept to show below that the recording changed the display, whatever LCD 19 showed before.
    const auto before = hotkeys.getPreview().getDisplayText();
    // Plays the user in the key window: presses Shift+F5, clicks OK and returns 1 for accepted.
    // Any other dialog is answered with 0.
    ModalDialogs::setAnswererForTesting ([] (juce::Component* dialog)
    {
        auto* entry = dynamic_cast<KeyEntryWindow*> (dialog);
        if (entry == nullptr)
            return 0;
        entry->keyPressed (juce::KeyPress (juce::KeyPress::F5Key, juce::ModifierKeys::shiftModifier, 0));
        entry->buttonClicked (&entry->getOkButton());
        return 1;
    });
    hotkeys.getChangeButton().triggerClick();
    t4atest::runMessages (30);
    const auto hotkeyText = hotkeys.getPreview().getDisplayText();
    EXPECT_NE (hotkeyText, before);
    EXPECT_TRUE (hotkeyText.containsIgnoreCase ("F5")) << hotkeyText;
    EXPECT_EQ (sentText (19, hotkeyText), hotkeyText);

    // A MIDI message for a third, on the MIDI page.
    click (lcd (20));
    midi.getTypeBox().setSelectedItemIndex (MsgType::cc, juce::sendNotificationSync);
    // Item indexes count from 0 here, so index 74 is controller 74 and the display reads "CC 74".
    midi.getValueBox().setSelectedItemIndex (74, juce::sendNotificationSync);
    t4atest::runMessages (30);
    const auto midiText = midi.getPreview().getDisplayText();
    EXPECT_TRUE (midiText.contains ("CC 74")) << midiText;
    EXPECT_EQ (sentText (20, midiText), midiText);
    EXPECT_TRUE (midi.getPreview().isVisible());
}

TEST_F (Editor, ASysExDumpComesBackAsOneStepOrIsRefusedWithItsReason)
{
    // The flags that ask for a transfer are read below: no timer tick may send and clear them.
    NsT4a::stopDeviceLink();

    // A dump of the T4-A as the encoder writes it: Cubase in slot 1, LCD 18 named.
    chooseDawOnPage (CtlMode::cubase);
    // A ValueTree is a handle on the shared node, so writing through lcd18, here and further down,
    // changes the live document.
    auto lcd18 = liveStore().getControl (18);
    lcd18.setProperty (Tags::vtype, CtlValueType::slugForType (CtlValueType::hotkey), nullptr);
    lcd18.setProperty (Tags::name, "Loop It", nullptr);
    lcd18.setProperty (Tags::diyNameQ, 1, nullptr);
    const t4atest::TempFolder folder;
    // Encodes one unit of the live document and writes the raw messages of a full transfer one
    // after another into a file, with nothing in between.
    const auto writeDump = [&] (const juce::File& file, int pid)
    {
        const auto document = Host::getInstance()->getCurrentMap();
        // The messages are built from the encoded arrays, so these must be brought up to date
        // first; units count from 1 here, 1 for 0x807 and 2 for the extender.
        updateArrayOfDataAndTexts (document, pid == 0x807 ? 1 : 2); // as the timer encodes before it sends
        juce::MemoryBlock bytes;
        for (const auto& m : messagesOfFullTransfer (document, pid))
            bytes.append (m.getRawData(), (size_t) m.getRawDataSize());
        return file.replaceWithData (bytes.getData(), bytes.getSize());
    };
    const auto master = folder.file ("t4a.syx"), extender = folder.file ("t4b.syx"), broken = folder.file ("broken.syx");
    ASSERT_TRUE (writeDump (master, 0x807) && writeDump (extender, 0x808));
    juce::MemoryBlock cut;
    master.loadFileAsData (cut);
    // Half the bytes make a dump that starts correctly and stops before its end.
    cut.setSize (cut.getSize() / 2);
    ASSERT_TRUE (broken.replaceWithData (cut.getData(), cut.getSize()));

    editor->menuItemChosen (MainComp::removeThisDaw);
    // The document is moved away from the dump in both DAW and name, so a successful import has
    // something visible to bring back, and a refused one something to leave alone.
    lcd18.setProperty (Tags::name, "Other", nullptr);
    ASSERT_FALSE (liveStore().getCtlMode().isValid());
    // A copy, since getCurrentMap gives a handle that would follow every later change and always
    // equal itself.
    const auto before = Host::getInstance()->getCurrentMap().createCopy();

    // Captured by reference, so each call of importFrom decides what the same answerer returns.
    juce::File chosen;
    ModalDialogs::setFileAnswererForTesting ([&chosen] (const juce::String& title) { return title == StrImportSysExTitle ? chosen : juce::File(); });
    const auto importFrom = [&] (const juce::File& file)
    {
        chosen = file;
        editor->menuItemChosen (MainComp::importSysExItem);
        t4atest::runMessages (50);
        return ModalDialogs::lastMessage();
    };

    // Refused, each with its reason, and the document as it was.
    EXPECT_TRUE (importFrom (broken).contains ("refused")) << ModalDialogs::lastMessage();
    EXPECT_TRUE (importFrom (extender).contains (StrSysExOfExtender)) << ModalDialogs::lastMessage();
    // Checked after both refusals together: neither the broken dump nor the extender's may have
    // left a part of itself in the document.
    EXPECT_TRUE (Host::getInstance()->getCurrentMap().isEquivalentTo (before));

    // Even a successful import gives a message, because a dump doesn't carry everything the
    // document holds.
    const auto told = importFrom (master);
    EXPECT_TRUE (told.contains (StrNotInDump)) << told;
    EXPECT_EQ (liveStore().getCtlMode(), CtlMode::cubase);
    EXPECT_EQ (g_daw_indexes[0], CtlMode::cubase);
    EXPECT_EQ (liveStore().getControl (18).getProperty (Tags::name).toString(), "Loop It");
    EXPECT_TRUE (bChged[0]) << "the units are sent what was imported";

    // One undo has to take back the DAW, the name and everything else imported, down to the state
    // before the import.
    editor->undoEdit();
    EXPECT_FALSE (liveStore().getCtlMode().isValid());
    EXPECT_TRUE (Host::getInstance()->getCurrentMap().isEquivalentTo (before));
}

TEST_F (Editor, TheMenuTurnsFollowingTheDawInFrontOnAndKeepsTheChoice)
{
    // A focus source that is available, with no reason against it, and never reports a window. The
    // follower can thus be switched on and off without any window deciding what it does.
    struct NoFocus final : vexa::FocusSource
    {
        std::optional<vexa::ActiveWindowInfo> activeWindow() override { return std::nullopt; }
        juce::String unavailableWhy() const override { return {}; }
    };
    // Builds the menu anew at each call, so every check sees the state of that moment. The item is
    // returned as a copy, which outlives the menu; if the id is missing, a default item comes
    // back.
    const auto item = [this]
    {
        const auto menu = editor->createMenu();
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (it.getItem().itemID == MainComp::followDawItem)
                return it.getItem();
        return juce::PopupMenu::Item();
    };
    EXPECT_EQ (item().text, StrFollowDawUnavailable) << "no follower, nothing to turn on";
    EXPECT_FALSE (item().isEnabled);

    g_dawFollower = std::make_unique<DawFollower> (std::make_unique<NoFocus>(), DawWindowTable::builtIn());
    EXPECT_EQ (item().text, StrFollowDaw);
    EXPECT_TRUE (item().isEnabled);
    EXPECT_FALSE (item().isTicked);

    editor->menuItemChosen (MainComp::followDawItem);
    EXPECT_TRUE (g_dawFollower->isEnabled());
    EXPECT_TRUE (item().isTicked);
    // The default handed in is the opposite of what is expected, so a preference that was never
    // written fails the check. The same holds for the true further down.
    EXPECT_TRUE (Settings().getPreference (DawFollower::preferenceKey, false));
    editor->menuItemChosen (MainComp::followDawItem);
    EXPECT_FALSE (g_dawFollower->isEnabled());
    EXPECT_FALSE (Settings().getPreference (DawFollower::preferenceKey, true));
    // The follower is a global and would otherwise still be there for the next test, whose menu
    // should find none.
    g_dawFollower.reset();
}

TEST_F (Editor, TheStatusLineShowsWhatEachUnitHolds)
{
    // The test calls refresh itself at each point it checks, so the result doesn't hang on when
    // the line would next update.
    auto& line = editor->getUnitStatusLine();
    line.refresh();
    EXPECT_EQ (line.getText(), StrNoUnitConnected);

    SimulatedUnit master (0x807);
    SimulatedUnit extender (0x808);
    // The names are read once and kept, so the expected texts can be put together after a unit's
    // ports have gone.
    const auto masterPort = master.getPortName (4), extenderPort = extender.getPortName (4);
    // The extender refuses the data; the master answers slowly, so a transfer lasts a while.
    extender.setReply (SysExLayout::cmdDataPart, SimulatedUnit::Reply::refusal);
    master.setReplyDelayMs (8);
    line.refresh();
    EXPECT_EQ (line.getText(), "T4-A (" + masterPort + "): " + StrUnitNotSent + "   T4-B (" + extenderPort + "): " + StrUnitNotSent);

    juce::StringArray seen;
    // Collects each text the line passes through; the sending state is too short to be caught by
    // looking at the line after a wait. The function refers to local variables and is taken off
    // again before the test ends.
    line.onChange = [&] { seen.add (line.getText()); };

    editor->getSurfaceTabs().setCurrentTabIndex (1);
    click (lcd (18));
    chooseDawOnPage (CtlMode::cubase);
    ASSERT_NE (freeFunctionButton(), nullptr);
    click (*freeFunctionButton());
    line.refresh(); // an edit waits to be sent
    EXPECT_TRUE (line.getText().contains ("T4-A (" + masterPort + "): " + StrUnitNotSent)) << line.getText();

    ASSERT_TRUE (t4atest::waitUntil ([&]
    {
        // Waits for slot 1 and the master only. The extender refuses its data, so waiting for a
        // digest from it would run into the timeout.
        return ! bChged[0] && ! bToSend[0] && ! MyConf::sendingQ && master.getStoredDigest (0) != 0;
    }, 15000));
    line.refresh();
    ASSERT_EQ (line.getEntries().size(), 2);
    EXPECT_EQ (line.getEntries()[0].kind, UnitStatusEntry::holdsMapping);
    EXPECT_EQ (line.getEntries()[0].text, "T4-A (" + masterPort + "): " + StrUnitHolds);
    EXPECT_EQ (line.getEntries()[1].kind, UnitStatusEntry::failed);
    // Only the beginning is compared, because the seconds to the next attempt follow and keep
    // changing.
    EXPECT_TRUE (line.getEntries()[1].text.startsWith ("T4-B (" + extenderPort + "): " + StrUnitFailed + "Failed to send data! (trying again in "))
        << line.getEntries()[1].text;
    // While the master was sent to, the line said so (the transfer tells the line at once).
    EXPECT_TRUE (seen.joinIntoString ("|").contains ("T4-A (" + masterPort + "): " + StrUnitSending)) << seen.joinIntoString ("\n");
    t4atest::writePicture (editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f), "editor-pictures",
                           "status-line-sent-and-refused");

    // Unplugged, the extender leaves the line.
    extender.setPortsPresent (false);
    line.refresh();
    ASSERT_EQ (line.getEntries().size(), 1);
    EXPECT_EQ (line.getEntries()[0].port, masterPort);

    // Another edit: the master no longer holds the mapping until the timer has sent it.
    editor->menuItemChosen (MainComp::clearCurrentButton);
    line.refresh();
    // The master held a mapping before this edit, so the text is the waiting one and no longer the
    // one for a unit that was never sent anything.
    EXPECT_EQ (line.getEntries()[0].text, "T4-A (" + masterPort + "): " + StrUnitWaiting);
    line.onChange = nullptr;
}

TEST_F (Editor, EveryEditIsOneStepThatCanBeTakenBackAndAppliedAgain)
{
    g_timer->stopTimer(); // the change flags stay as the edits and undos leave them
    chooseDawOnPage (CtlMode::cubase);
    editor->getSurfaceTabs().setCurrentTabIndex (1);
    auto& history = Host::getInstance()->getHistory();
    const auto key = [this] (int code, int mods) { editor->keyPressed (juce::KeyPress (code, juce::ModifierKeys (mods), 0)); };
    constexpr int ctrl = juce::ModifierKeys::ctrlModifier, shift = juce::ModifierKeys::shiftModifier;

    const t4atest::TempFolder folder;
    const auto file = folder.file ("undo.rivo");
    // Written before the first edit, so that the last case loads a state which the earlier cases
    // have since changed.
    ASSERT_TRUE (writeMappingFile (Host::getInstance()->getCurrentMap(), file).wasOk());
    ModalDialogs::setFileAnswererForTesting ([file] (const juce::String&) { return file; });

    // Holds the name of the function assigned last. It is shared by the edits and the expected
    // undo names, which include it.
    juce::String chosen;
    // Selects the control, then clicks the first function offered. A failed ASSERT leaves only
    // this lambda, so the caller goes on to its own checks.
    const auto assignFree = [&] (juce::Button& control)
    {
        click (control);
        auto* function = freeFunctionButton();
        ASSERT_NE (function, nullptr);
        chosen = function->getButtonText();
        click (*function);
    };
    // Plays a drag event by event. The source receives the press, the drag and the release, all in
    // its own coordinates, even though the pointer is over the target by then. The target gets
    // mouseEnter after the release.
    const auto dragOnto = [] (MappableDragButton& source, MappableDragButton& target)
    {
        const juce::Point<float> grip (10.0f, 10.0f);
        const auto dropAt = target.getScreenPosition().toFloat() + grip;
        // Turns a screen position into one relative to the source by subtracting the source's own
        // position; over another button the result may be negative or beyond its size.
        const auto local = [&source] (juce::Point<float> screen) { return screen - source.getScreenPosition().toFloat(); };
        source.mouseDown (t4atest::mouseAt (source, grip));
        source.mouseDrag (t4atest::mouseAt (source, local (dropAt), true));
        source.mouseUp (t4atest::mouseAt (source, local (dropAt), true));
        target.mouseEnter (t4atest::mouseAt (target, dropAt - target.getScreenPosition().toFloat()));
        t4atest::runMessages (30);
    };

    // The undo name is a function rather than a string, because the name of the assigned function
    // is known only after the edit has run.
    struct Case
    {
        const char* what;
        std::function<void()> edit;
        std::function<juce::String()> undoName;
    };
    // The rows share one document and run in order, each leaving its edit applied for the next.
    // Naming a control, for example, relies on LCD 18 still being selected by the hotkey row, so
    // rows can't be moved freely.
    const Case cases[] {
        { "assign a function to LCD 18", [&] { assignFree (lcd (18)); }, [&] { return "assign " + chosen + " to LCD 18"; } },
        { "assign a function to knob push 3 (all five layers)", [&] { assignFree (editor->getMixerSection().getKnobPushButton (2)); },
          [&] { return "assign " + chosen + " to Knob push 3"; } },
        { "record a hotkey", [&]
          {
              click (lcd (18));
              ModalDialogs::setAnswererForTesting ([] (juce::Component* dialog)
              {
                  if (auto* entry = dynamic_cast<KeyEntryWindow*> (dialog))
                  {
                      entry->keyPressed (juce::KeyPress (juce::KeyPress::F5Key, juce::ModifierKeys::shiftModifier, 0));
                      entry->buttonClicked (&entry->getOkButton());
                  }
                  return 1;
              });
              editor->getHotkeyPage().getChangeButton().triggerClick();
              t4atest::runMessages (30);
          }, [] { return juce::String ("set the hotkey of LCD 18"); } },
        { "name a control", [&] { editor->getHotkeyPage().getNameEditor().setText ("Mine", juce::sendNotificationSync); },
          [] { return juce::String ("name LCD 18"); } },
        { "a MIDI message for knob 3", [&]
          {
              click (editor->getMixerSection().getKnobButton (2));
              editor->getMidiPage().getTypeBox().setSelectedItemIndex (1, juce::sendNotificationSync);
              editor->getMidiPage().getValueBox().setSelectedItemIndex (7, juce::sendNotificationSync);
          }, [] { return juce::String ("set the MIDI message of Knob 3"); } },
        { "clear a control", [&] { click (lcd (18)); editor->menuItemChosen (MainComp::clearCurrentButton); },
          [] { return juce::String ("clear LCD 18"); } },
        { "lock a column of five", [&] { click (lcd (18)); click (editor->getLockButton()); },
          [] { return juce::String ("lock the column of LCD 18"); } },
        { "drag-swap two LCD buttons", [&] { dragOnto (lcd (5), lcd (9)); }, [] { return juce::String ("swap LCD 5 and LCD 9"); } },
        { "choose another DAW", [&] { chooseDawOnPage (CtlMode::live); },
          [] { return "choose " + CtlMode (CtlMode::live).getName().removeCharacters ("\n") + " for slot 1"; } },
        { "a slot-send flag", [&] { click (editor->getMixerSection().getSlotSendButton (1)); },
          [] { return juce::String ("switch sending to slot 2"); } },
        { "remove the DAW", [&] { editor->menuItemChosen (MainComp::removeThisDaw); },
          [] { return juce::String ("remove the DAW of slot 1"); } },
        { "reset to defaults", [&] { editor->menuItemChosen (MainComp::resetToDefaults); },
          [] { return juce::String ("reset to defaults"); } },
        { "load a mapping file", [&]
          {
              editor->getLoadButton().triggerClick();
              ASSERT_TRUE (t4atest::waitUntil ([&] { return history.getUndoName().startsWith ("load ") && ! editor->isFileJobRunning(); }, 20000));
          }, [] { return juce::String ("load undo.rivo"); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Put in just before the snapshot and without an undo step, so undoing the load has to
        // bring back a value that no other step could restore.
        if (juce::String (c.what) == "load a mapping file")
            liveStore().getControl (18).setProperty (Tags::name, "Not in the file", nullptr);
        // The edited unit as the edit finds it (all three slots: DAWs and flags live there too).
        const auto rootBefore = Host::getInstance()->getCurrentMap();
        // A deep copy to compare contents with later. rootBefore is only a handle: comparing it
        // with == asks whether the very same root node is in place again after a load has been
        // undone.
        const auto unitBefore = liveStore().getModel (-1).createCopy();
        // Gathers what the editor keeps outside the document, the DAW of each slot and the send
        // row of slot 1, so it can be compared in one go.
        const auto editorState = [] { return std::array<int, 6> { g_daw_indexes[0], g_daw_indexes[1], g_daw_indexes[2],
                                                                  g_slotSendSettings[0][0], g_slotSendSettings[0][1], g_slotSendSettings[0][2] }; };
        const auto stateBefore = editorState();
        c.edit();
        const auto rootAfter = Host::getInstance()->getCurrentMap();
        const auto unitAfter = liveStore().getModel (-1).createCopy();
        const auto stateAfter = editorState();
        // An edit that changed nothing would pass all the undo checks below without testing them.
        ASSERT_FALSE (unitAfter.isEquivalentTo (unitBefore));
        EXPECT_EQ (history.getUndoName(), c.undoName());

        // One Ctrl+Z takes the whole edit back and marks the slot changed, so the units follow.
        for (auto& flag : bChged)
            flag = false;
        // The flags were cleared just before, so bChged[0] can only have been set by the undo.
        key ('Z', ctrl);
        EXPECT_TRUE (liveStore().getModel (-1).isEquivalentTo (unitBefore));
        EXPECT_TRUE (Host::getInstance()->getCurrentMap() == rootBefore);
        EXPECT_EQ (editorState(), stateBefore); // the slots' DAWs and slot-send flags too
        EXPECT_TRUE (bChged[0]);

        // Ctrl+Shift+Z and Ctrl+Y apply it again, as the edit left the document.
        for (auto& flag : bChged)
            flag = false;
        // Redo must mark the slot as well, or the units would keep the mapping from before it.
        key ('Z', ctrl | shift);
        EXPECT_TRUE (liveStore().getModel (-1).isEquivalentTo (unitAfter));
        EXPECT_TRUE (Host::getInstance()->getCurrentMap() == rootAfter);
        EXPECT_EQ (editorState(), stateAfter);
        EXPECT_TRUE (bChged[0]);
        // One more undo makes room to test the second redo key, which also leaves the edit applied
        // as the start of the next row.
        key ('Z', ctrl);
        key ('Y', ctrl);
        EXPECT_TRUE (liveStore().getModel (-1).isEquivalentTo (unitAfter));
    }

    // The right-click menu names the step; an undo there is the same as Ctrl+Z.
    const auto menuText = [this] (int id)
    {
        const auto menu = editor->createMenu(); // the iterator only refers to it
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (it.getItem().itemID == id)
                return it.getItem().text;
        return juce::String();
    };
    chooseDawOnPage (CtlMode::cubase); // the last steps left the slot without a DAW
    // The step below the coming assignment; once that is undone, the menu must offer this one
    // again.
    const auto beforeDaw = history.getUndoName();
    assignFree (lcd (18));
    EXPECT_EQ (menuText (MainComp::undoItem), "Undo assign " + chosen + " to LCD 18");
    key ('Z', ctrl);
    EXPECT_EQ (menuText (MainComp::redoItem), "Redo assign " + chosen + " to LCD 18");
    EXPECT_EQ (menuText (MainComp::undoItem), "Undo " + beforeDaw);
    editor->menuItemChosen (MainComp::undoItem);
    // After the undo from the menu the step has moved to the redo side, and its name stays there
    // as a marker for the checks that follow.
    EXPECT_EQ (history.getRedoName(), beforeDaw);
    // Ctrl+1, Ctrl+2 and Ctrl+Q keep their meaning; Shift+M is not an undo.
    key ('2', ctrl);
    EXPECT_EQ (editor->getSurfaceTabs().getCurrentTabIndex(), 1);
    key ('M', shift);
    // A further undo or a new edit would have changed the redo name, so the same name shows that
    // neither key caused one.
    EXPECT_EQ (history.getRedoName(), beforeDaw);
}

TEST_F (Editor, UndoWithNothingDoneChangesNothing)
{
    g_timer->stopTimer();
    // Copied, since the live node compared with itself would be equal whatever the keys did.
    const auto before = liveStore().getModel (-1).createCopy();
    editor->keyPressed (juce::KeyPress ('Z', juce::ModifierKeys::ctrlModifier, 0));
    editor->keyPressed (juce::KeyPress ('Y', juce::ModifierKeys::ctrlModifier, 0));
    EXPECT_TRUE (liveStore().getModel (-1).isEquivalentTo (before));
    EXPECT_FALSE (bChged[0] || bChged[1] || bChged[2]);
    // The empty history is still empty: the two keys must not have recorded a step of their own.
    EXPECT_FALSE (Host::getInstance()->getHistory().canUndo());

    // Without an editor nothing is recorded (the command-line tool, the benchmarks).
    editor.reset();
    // Code that passes documentUndo() to setProperty then passes null, which JUCE takes as a
    // change that isn't recorded.
    EXPECT_EQ (documentUndo(), nullptr);
}

TEST_F (Editor, CopyAndPasteAControlASlotAndAUnit)
{
    g_timer->stopTimer();
    chooseDawOnPage (CtlMode::cubase);
    editor->getSurfaceTabs().setCurrentTabIndex (1);
    auto& history = Host::getInstance()->getHistory();
    const auto key = [this] (int code) { editor->keyPressed (juce::KeyPress (code, juce::ModifierKeys::ctrlModifier, 0)); };
    // Takes the id out so that mappings of different controls can be compared. The copy comes
    // first: the parameter shares its node with the document, and removing the property there
    // would damage the document.
    const auto mapping = [] (juce::ValueTree node) { node = node.createCopy(); node.removeProperty (Tags::cid, nullptr); return node; };

    // A control: Ctrl+C on LCD 18, Ctrl+V on LCD 20; one step, undone by Ctrl+Z.
    click (lcd (18));
    ASSERT_NE (freeFunctionButton(), nullptr);
    click (*freeFunctionButton());
    key ('C');
    click (lcd (20));
    const auto before20 = liveStore().getControl (20).createCopy();
    // Cleared, so that the check after Ctrl+V sees the mark made by the paste and not the one left
    // by the assignment.
    bChged[0] = false;
    key ('V');
    EXPECT_TRUE (mapping (liveStore().getControl (20)).isEquivalentTo (mapping (liveStore().getControl (18))));
    // The id is the control's identity and not part of the mapping; copied along, it would leave
    // two nodes with id 18.
    EXPECT_EQ ((int) liveStore().getControl (20).getProperty (Tags::cid), 20);
    EXPECT_EQ (lcd (20).getButtonText(), lcd (18).getButtonText());
    EXPECT_TRUE (bChged[0]);
    EXPECT_EQ (history.getUndoName(), "paste LCD 18 onto LCD 20");
    key ('Z');
    EXPECT_TRUE (liveStore().getControl (20).isEquivalentTo (before20));

    // Refusals: the document stays, and one line says why.
    struct Refusal { const char* what; std::function<void()> setUp; juce::String reason; };
    // The rows build on each other. The first three paste LCD 18 as copied above, the last two
    // copy anew in Pro Tools. The lock on the column of LCD 21, set in the second row, stays and
    // is needed by the slot paste further down.
    const Refusal refusals[] {
        { "a fader is another kind", [&] { click (editor->getMixerSection().getFaderButton (0)); },
          "LCD 18 and Fader 1 are different kinds of control." },
        { "a locked target", [&] { click (lcd (21)); click (editor->getLockButton()); },
          "LCD 21 is locked to its column: unlock it first." },
        { "another DAW", [&] { chooseDawOnPage (CtlMode::live); click (lcd (22)); },
          "The control was copied in Cubase; this slot runs another DAW." },
        { "a fixed Pro Tools target", [&] { chooseDawOnPage (CtlMode::proTools); click (lcd (20)); key ('C'); click (lcd (11)); },
          "LCD 11 has a fixed function in Pro Tools." },
        { "a fixed Pro Tools source", [&] { click (lcd (2)); key ('C'); click (lcd (20)); },
          "LCD 2 has a fixed function in Pro Tools." },
    };
    for (const auto& r : refusals)
    {
        SCOPED_TRACE (r.what);
        r.setUp();
        // Taken after the set-up and over the whole slot, so a paste that landed on some other
        // control would be noticed too.
        const auto slotBefore = liveStore().getSlot (-1, -1).createCopy();
        key ('V');
        EXPECT_TRUE (liveStore().getSlot (-1, -1).isEquivalentTo (slotBefore));
        EXPECT_EQ (ModalDialogs::lastMessage(), juce::String (StrPasteTitle) + "|" + r.reason);
    }
    // Back to the Cubase mapping, in which LCD 21's column is still locked.
    chooseDawOnPage (CtlMode::cubase);

    // A slot onto another: slot 2 takes slot 1's mapping, its DAW and its send row (its own
    // flag moved to slot 2's place), and the locked column of slot 1 (LCD 21's) is left as
    // slot 2 had it.
    click (editor->getMixerSection().getSlotSendButton (2)); // slot 1 also sends to slot 3
    // Stops here if the flag isn't set, because the send row expected of slot 2 is worked out from
    // it.
    ASSERT_EQ (g_slotSendSettings[0][2], 1);
    editor->menuItemChosen (MainComp::copySlotItem);
    editor->menuItemChosen (MainComp::pasteSlotItem);
    // Slot 1 is still current, so this first paste has the source as its target and is refused
    // with a message.
    EXPECT_EQ (ModalDialogs::lastMessage(), juce::String (StrPasteTitle) + "|" + StrPasteOntoItself);
    const auto slot1 = liveStore().getSlot (1, -1);
    click (editor->getMixerSection().getSlotButton (1));
    // Needed twice: for the controls of the locked column, which the paste leaves alone, and for
    // the undo at the end.
    const auto slot2Before = liveStore().getSlot (2, -1).createCopy();
    bChged[1] = false;
    editor->menuItemChosen (MainComp::pasteSlotItem);
    const auto slot2 = liveStore().getSlot (2, -1);
    EXPECT_EQ (history.getUndoName(), "paste slot 1 onto slot 2");
    EXPECT_TRUE (bChged[1]);
    EXPECT_EQ ((int) slot2.getProperty (Tags::current), (int) CtlMode::cubase);
    EXPECT_EQ (g_daw_indexes[1], (int) CtlMode::cubase);
    EXPECT_EQ ((int) liveStore().getSlot (2, 5).getProperty (Tags::current), (int) CtlMode::cubase) << "every unit's slot 2";
    EXPECT_EQ (editor->getMixerSection().getSlotButton (1).getButtonText(), CtlMode (CtlMode::cubase).getName());
    // The flag for slot 3 comes across unchanged at index 2, while the slot's own flag stands at
    // index 1 for slot 2 instead of index 0, giving 0, 1, 1.
    EXPECT_EQ ((std::vector<int> { g_slotSendSettings[1][0], g_slotSendSettings[1][1], g_slotSendSettings[1][2] }),
               (std::vector<int> { 0, 1, 1 }));
    EXPECT_EQ ((int) slot2.getProperty (Tags::daw3), 1);
    // Slot ids count from 0. Slot 2 keeps its 1, so the paste replaces what the slot holds but not
    // which slot it is.
    EXPECT_EQ ((int) slot2.getProperty (Tags::id), 1);
    // The modes of a slot are its children in order and modes count from 1, hence the minus one;
    // the same goes for the controls below.
    const auto cubase1 = slot1.getChild (CtlMode::cubase - 1), cubase2 = slot2.getChild (CtlMode::cubase - 1);
    for (int cid = 1; cid <= 252; ++cid)
    {
        // LCD 21 gives (21 - 1) % 16 = 4, as do 5 and 37, so this picks out its column. The kind
        // is asked first because the ids of other controls can leave the same remainder.
        const bool lockedColumn = controlIsLcdButton (cid) && (cid - 1) % 16 == 20 % 16;
        // The locked column is expected as slot 2 had it, and every other control as it is in slot
        // 1.
        const auto expected = lockedColumn ? slot2Before.getChild (CtlMode::cubase - 1).getChild (cid - 1) : cubase1.getChild (cid - 1);
        EXPECT_TRUE (mapping (cubase2.getChild (cid - 1)).isEquivalentTo (mapping (expected))) << cid;
    }
    key ('Z');
    EXPECT_TRUE (liveStore().getSlot (2, -1).isEquivalentTo (slot2Before));
    // The expected DAW is read from the copy made before the paste, so the check holds whatever
    // slot 2 started with.
    EXPECT_EQ (g_daw_indexes[1], (int) slot2Before.getProperty (Tags::current));
    EXPECT_EQ (g_slotSendSettings[1][2], 0);

    // A unit onto another: the first extender takes the master's mapping of every slot.
    editor->menuItemChosen (MainComp::copyUnitItem);
    // The unit is changed between copy and paste, since both act on the unit being edited.
    editor->getUnitChooser().setSelectedId (2, juce::sendNotificationSync);
    const auto extenderBefore = liveStore().getModel (-1).createCopy();
    editor->menuItemChosen (MainComp::pasteUnitItem);
    EXPECT_EQ (history.getUndoName(), "paste T4-A onto T4-B");
    // Slot 1 with unit 2 against slot 1 with unit 1; child 17 is LCD 18, the control that was
    // given a function above.
    EXPECT_TRUE (mapping (liveStore().getSlot (1, 2).getChild (CtlMode::cubase - 1).getChild (17))
                     .isEquivalentTo (mapping (liveStore().getSlot (1, 1).getChild (CtlMode::cubase - 1).getChild (17))));
    key ('Z');
    EXPECT_TRUE (liveStore().getModel (-1).isEquivalentTo (extenderBefore));
}

TEST_F (Editor, PicturesOfEachTabAndPage)
{
    // Renders the editor into build/editor-pictures/*.png, to be looked at.
    auto render = [this] (const juce::String& name)
    {
        return t4atest::writePicture (editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f),
                                      "editor-pictures", name);
    };

    chooseDawOnPage (CtlMode::cubase);
    click (editor->getMixerSection().getChannelButton (8));
    const auto general = render ("general-settings");
    // The picture of the unit is drawn under the controls.
    EXPECT_NE (general.getPixelAt (300, 600), bkgGrey);

    editor->getSurfaceTabs().setCurrentTabIndex (1);
    click (lcd (18));
    render ("button-functions-function-page");
    editor->getPageTabs().setCurrentTabIndex (1);
    render ("button-functions-hotkey-page");
    editor->getPageTabs().setCurrentTabIndex (2);
    render ("button-functions-midi-page");
    EXPECT_TRUE (editor->getMidiPage().getNameEditor().isVisible()); // an LCD button has a name
}

TEST_F (Editor, TheFunctionGridFollowsTheSelectedControl)
{
    chooseDawOnPage (CtlMode::cubase);
    auto& page = editor->getFuncPage();
    auto& view = page.getViewport();

    // A knob has no function of the grid: the grid says so, with no scroll bar.
    click (editor->getMixerSection().getKnobButton (0));
    // The reason is checked as well as the missing scroll bar, so that a grid left empty by
    // accident wouldn't pass.
    EXPECT_EQ (page.getFuncLayer().getEmptyReason(), StrGridNoFunctionOfKind);
    EXPECT_FALSE (view.getVerticalScrollBar().isVisible());

    // An LCD button's function shows whole in the grid, wherever it lies in the list.
    editor->getSurfaceTabs().setCurrentTabIndex (1);
    int checked = 0;
    for (const int cid : { 2, 40, 60, 78 })
    {
        click (lcd (cid));
        // A control may have no function in the grid, or one that isn't switched on; such ids are
        // passed over instead of failing.
        if (auto* selected = page.getFuncLayer().getSelectedFuncButton(); selected != nullptr && selected->getToggleState())
        {
            EXPECT_TRUE (view.getViewArea().contains (selected->getBounds())) << selected->getButtonText();
            ++checked;
        }
    }
    // Makes sure the loop has tested something: if every id were passed over, the check on the
    // position would never have run.
    EXPECT_GE (checked, 2);
}

TEST_F (Editor, MessageBoxesTakeTheEditorsLookWhileItStands)
{
    // The default look and feel is global to the process, which is how message boxes that JUCE
    // creates itself come to use the editor's.
    EXPECT_NE (dynamic_cast<DialogLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
    // Keeps the order of TearDown, the link before the editor, as the editor is taken down early
    // here.
    NsT4a::stopDeviceLink();
    editor.reset();
    EXPECT_EQ (dynamic_cast<DialogLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
}

TEST_F (Editor, TheLogoOpensTheAboutBox)
{
    editor->getVexaLogo().mouseDown (t4atest::mouseAt (editor->getVexaLogo(), { 5.0f, 5.0f }));
    EXPECT_TRUE (ModalDialogs::lastMessage().startsWith ("About|T4-A Rivo ")) << ModalDialogs::lastMessage();
}

TEST_F (Editor, ClosingWithAnUnwritableSettingsFileOffersAMappingFile)
{
    const t4atest::TempFolder folder;
    const auto blocker = folder.file ("blocker");
    // A folder can't be made below something that is a plain file, so saving the settings fails
    // without relying on access rights.
    blocker.replaceWithText ("a file where the settings folder would have to be");

    // Per case: whether the settings can be written, the answers to the question
    // (1 save, 0 close without), the files the chooser gives in turn (empty: cancel).
    struct Case { bool writable; std::vector<int> answers; juce::StringArray files; int questions; bool saved; };
    // The first row can write its settings and is never asked. In the last row the chooser is
    // cancelled once, so the question comes again: two questions, two answers, and the file is
    // saved at the second try.
    const std::vector<Case> cases {
        { true, { 1 }, { "kept.rivo" }, 0, false },
        { false, { 1 }, { "kept.rivo" }, 1, true },
        { false, { 0 }, { "kept.rivo" }, 1, false },
        { false, { 1, 1 }, { "", "kept.rivo" }, 2, true },
    };
    for (size_t n = 0; n < cases.size(); ++n)
    {
        const auto& c = cases[n];
        SCOPED_TRACE (n);
        const auto target = folder.file ("kept.rivo");
        // Every row uses the same file name, so a file left by the row before would count as saved
        // here.
        target.deleteFile();
        liveStore().getControl (18).setProperty (Tags::name, "Keep me", nullptr);
        Settings::setFolderForTesting (c.writable ? folder.file ("settings") : blocker.getChildFile ("settings"));

        int questions = 0, chosen = 0;
        // Hands out the answers in turn and counts the questions with the expected title; other
        // dialogs get 0 and aren't counted.
        ModalDialogs::setAnswererForTesting ([&] (juce::Component* dialog) {
            if (dialog == nullptr || dialog->getName() != StrSettingsNotSavedTitle)
                return 0;
            return questions < (int) c.answers.size() ? c.answers[(size_t) questions++] : 0;
        });
        // An empty name in the list becomes an empty File, which is what a cancelled chooser
        // returns.
        ModalDialogs::setFileAnswererForTesting ([&] (const juce::String& title) {
            EXPECT_EQ (title, StrSaveMapping);
            const auto name = chosen < c.files.size() ? c.files[chosen++] : juce::String();
            return name.isEmpty() ? juce::File() : folder.file (name);
        });

        // Destroying the editor is the closing under test: the questions are asked and the file is
        // written before this line returns.
        editor.reset();
        // Set back before the next editor is built, so that it starts with a settings folder it
        // can use.
        Settings::setFolderForTesting (t4atest::sessionSettingsFolder());
        EXPECT_EQ (questions, c.questions);
        ASSERT_EQ (target.existsAsFile(), c.saved);
        if (c.saved)
        {
            juce::ValueTree kept;
            RepairReport repairs;
            ASSERT_TRUE (loadMappingFile (target, kept, repairs).wasOk());
            // Reads the name from the saved file rather than the live document, to show that the
            // edit itself was rescued.
            EXPECT_EQ (CtlStore (kept).getControl (18).getProperty (Tags::name).toString(), "Keep me");
        }
        editor = std::make_unique<MainComp> (0x807);
        t4atest::runMessages (30);
    }
    // The answerers in place refer to variables of the finished loop, and TearDown closes an
    // editor that may still ask. They are replaced before that can happen.
    ModalDialogs::setAnswererForTesting ([] (juce::Component*) { return 0; });
    ModalDialogs::setFileAnswererForTesting ({});
}

TEST_F (Editor, TellsOnceWhereAStoredMappingOfAnotherVersionWasKept)
{
    // The editor goes before the settings folder is switched, so what it stores on closing lands
    // in the session's folder and not in the one prepared here.
    editor.reset();
    const t4atest::TempFolder folder;
    Settings::setFolderForTesting (folder.getFolder());
    auto old = t4atest::defaultDocumentCopy();
    old.getState().setProperty (Tags::version, "0.31", nullptr);
    ASSERT_TRUE (Settings().storeDurably (Settings::stateKey.toString(), documentToXml (old.getState(), XmlLayout::singleLine)));
    // Restores by hand from the prepared folder; the old document is met and set aside here, and
    // the editor built next has to report it.
    Host::getInstance()->getImpl().restoreSettings();

    dialogs.clear();
    editor = std::make_unique<MainComp> (0x807);
    // Exactly one entry, the name the fixture gives to a plain message box.
    EXPECT_EQ (dialogs, juce::StringArray ("message"));
    EXPECT_TRUE (ModalDialogs::lastMessage().startsWith (juce::String (StrStartupNoticeTitle) + "|"));
    // The message must give the full path, since the user has to find the kept file again; its
    // name carries the version stored in the old document.
    EXPECT_TRUE (ModalDialogs::lastMessage().contains (folder.file ("T4A version 0.31.rivo").getFullPathName()));

    // A second editor on the same settings must stay silent, so the notice is used up once it has
    // been shown.
    editor.reset();
    dialogs.clear();
    editor = std::make_unique<MainComp> (0x807);
    EXPECT_TRUE (dialogs.isEmpty()) << "told once";
    Settings::setFolderForTesting (t4atest::sessionSettingsFolder());
}

// Started with the edited unit read ahead of the rest of the stored document, the editor
// shows that unit at once and takes no input until the whole document is restored; what
// waits for the whole document (the device link, in the application) starts then.
TEST_F (Editor, ShowsTheUnitReadAheadAndTakesNoInputUntilTheWholeDocumentIsRestored)
{
    // Closed before the folder is switched, so that its own settings can't overwrite the document
    // prepared below.
    editor.reset();
    NsT4a::stopDeviceLink();
    const t4atest::TempFolder folder;
    Settings::setFolderForTesting (folder.getFolder());
    auto stored = t4atest::defaultDocumentCopy();
    for (int unit = 1; unit <= MyConf::numModels; ++unit) // a slot's DAW is the same on every unit
        stored.getSlot (1, unit).setProperty (Tags::current, (int) CtlMode::cubase, nullptr);
    // Two marks tell the stages apart: "First" is on unit 1, which is read ahead, and "Last" on
    // unit 8, which arrives only with the whole document.
    stored.getControlOfSlot (18, 1, 1).setProperty (Tags::name, "First", nullptr);
    stored.getControlOfSlot (18, 1, 8).setProperty (Tags::name, "Last", nullptr);
    ASSERT_TRUE (Settings().storeDurably (Settings::stateKey.toString(), documentToXml (stored.getState(), XmlLayout::singleLine)));
    StoredDocumentPrefetch::start (Settings().getSettingsFile(), StoredDocumentPrefetch::FirstUnit::ahead);
    auto& impl = Host::getInstance()->getImpl();
    impl.restoreSettings();
    // Everything below checks the time before the restore is complete; were it finished already,
    // the test would have nothing to show.
    ASSERT_TRUE (impl.isRestoring());
    int waited = 0;
    // Counts the calls, because work waiting for the document must start neither too early nor
    // twice.
    impl.whenRestored ([&waited] { ++waited; });

    editor = std::make_unique<MainComp> (0x807);
    EXPECT_EQ (editor->getFuncPage().getModeBox().getSelectedId(), (int) CtlMode::cubase);
    editor->mainUpdate();
    EXPECT_TRUE (lcd (18).getButtonText().contains ("First")) << "the slot's own DAW mode, read ahead";
    EXPECT_FALSE (editor->isEnabled());
    // The editor already shows the unit, but that must not be mistaken for a restored document.
    EXPECT_EQ (waited, 0);

    // The condition runs messages itself while it polls, so work posted by the restore can be
    // carried out.
    EXPECT_TRUE (t4atest::pollUntil ([&] { t4atest::runMessages (20); return ! impl.isRestoring(); }, 10000, 1));
    t4atest::runMessages (30);
    EXPECT_TRUE (editor->isEnabled());
    EXPECT_EQ (waited, 1);
    EXPECT_EQ (liveStore().getControlOfSlot (18, 1, 8).getProperty (Tags::name).toString(), "Last");
    // The unit read ahead must still hold its own values after the rest has been put in place
    // around it.
    EXPECT_EQ (liveStore().getControlOfSlot (18, 1, 1).getProperty (Tags::name).toString(), "First");
    EXPECT_EQ (editor->getFuncPage().getModeBox().getSelectedId(), (int) CtlMode::cubase);
    EXPECT_EQ (g_daw_indexes[0], (int) CtlMode::cubase);

    // Closed while the temporary folder is still set and still exists, so its settings are stored
    // there and the session's stay untouched.
    editor.reset();
    Settings::setFolderForTesting (t4atest::sessionSettingsFolder());
    NsT4a::startDeviceLink(); // as the fixture stops it
}

TEST_F (Editor, PrintSheetSavesTheCurrentSlotOfTheEditedUnit)
{
    // Returns the text of the item, with " (off)" if it is disabled, or an empty string if the
    // menu doesn't have it.
    const auto printItem = [this]
    {
        const auto menu = editor->createMenu();
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (it.getItem().itemID == MainComp::printSheetItem)
                return it.getItem().text + (it.getItem().isEnabled ? "" : " (off)");
        return juce::String();
    };
    // The three bytes are the UTF-8 form of one ellipsis character; juce::String has to be told,
    // as its plain constructor expects ASCII.
    const auto itemText = juce::String::fromUTF8 ("Print sheet\xe2\x80\xa6");
    EXPECT_EQ (printItem(), itemText + " (off)") << "a slot without a DAW has nothing to print";

    chooseDawOnPage (CtlMode::cubase);
    // Eight wide letters fill a display line and leave plenty of dark pixels to count in the
    // picture.
    liveStore().getControl (18).setProperty (Tags::name, "WWWWWWWW", nullptr);
    EXPECT_EQ (printItem(), itemText);

    const t4atest::TempFolder folder;
    const auto png = folder.file ("slot.png");
    juce::String asked;
    ModalDialogs::setFileAnswererForTesting ([&] (const juce::String& title) { asked = title; return png; });
    editor->menuItemChosen (MainComp::printSheetItem);
    // The sheet is written in the background like the mapping files, so the message marks the
    // moment from which the file can be read.
    ASSERT_TRUE (t4atest::waitUntil ([] { return ModalDialogs::lastMessage().startsWith ("|Sheet saved: "); }, 20000));
    EXPECT_EQ (asked, "Print Sheet");
    EXPECT_EQ (ModalDialogs::lastMessage(), "|Sheet saved: " + png.getFullPathName());

    // The picture is of the edited unit's current slot: the name just given shows in LCD 18.
    const auto image = juce::ImageFileFormat::loadFrom (png);
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getWidth(), 2480);
    EXPECT_EQ (image.getHeight(), 3508);
    CheatSheet sheet;
    // The same unit and slot are laid out again, only to learn where on the page each LCD button
    // lies.
    ASSERT_TRUE (layoutCheatSheet (Host::getInstance()->getCurrentMap(), 1, 1, juce::Time::getCurrentTime(), sheet).wasOk());
    // Counts the pixels darker than half brightness inside one area of the sheet.
    const auto dark = [&image] (const CheatSheet::Area& a)
    {
        // Areas are given in page units and the picture is 2480 pixels wide, so this factor turns
        // the one into the other.
        const float k = 2480.0f / CheatSheet::pageWidth;
        int n = 0;
        // Two page units are left out on every side, so the frame around a button isn't counted as
        // text.
        for (int y = (int) ((a.y + 2) * k); y < (int) ((a.y + a.h - 2) * k); ++y)
            for (int x = (int) ((a.x + 2) * k); x < (int) ((a.x + a.w - 2) * k); ++x)
                n += image.getPixelAt (x, y).getBrightness() < 0.5f ? 1 : 0;
        return n;
    };
    // Areas count from 0: entry 17 is LCD 18 with the new name.
    EXPECT_GT (dark (sheet.lcdAreas[17]), 600);
    // LCD 45 is the counter-check: without any dark pixel there, the count above must come from
    // the name and not from the background.
    EXPECT_EQ (dark (sheet.lcdAreas[44]), 0);

    // A name without an extension is saved as a PDF.
    ModalDialogs::setFileAnswererForTesting ([&] (const juce::String&) { return folder.file ("slot"); });
    editor->menuItemChosen (MainComp::printSheetItem);
    ASSERT_TRUE (t4atest::waitUntil ([&] { return ModalDialogs::lastMessage().endsWith ("slot.pdf"); }, 20000));
    // Every PDF file begins with these characters, so the content is checked along with the
    // extension.
    EXPECT_TRUE (folder.file ("slot.pdf").loadFileAsString().startsWith ("%PDF-"));
}
