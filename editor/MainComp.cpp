/*
 * Ties the two surfaces, the mapping pages and the toolbar to the live document held by Host. A
 * click on a control goes to selectControl, which records it in g_lastMappable and refills the
 * pages from its node. Edits such as a paste or an import open a step with beginDocumentEdit,
 * change the tree, then refresh with stabilizeControls followed by selectControl or mainUpdate.
 * Undo, redo and loading go through followDocument, which first takes the slot state from the
 * document. Slower file work runs in runFileJob on a worker thread while the editor is disabled.
 */
#include "MainComp.h"

#include "firmware/platform/CpuName.h"
#include "DocumentAtExit.h"
#include "EditorColours.h"
#include "EditorTexts.h"
#include "editor/dialogs/ModalDialogs.h"
#include "SurfaceState.h"
#include "editor/Assets.h"
#include "firmware/ui/FirmwareUpgradeComponent.h"
#include "firmware/platform/SleepMs.h"
#include "link/ui/DeviceSelectComponent.h"
#include "link/DawFollower.h"
#include "link/DawPresetFile.h"
#include "link/DocumentHistory.h"
#include "link/protocol/EncoderState.h"
#include "link/CheatSheet.h"
#include "link/CheatSheetRender.h"
#include "link/Host.h"
#include "link/HostState.h"
#include "link/MappingFile.h"
#include "link/MyConf.h"
#include "link/MyTimer.h"
#include "link/SlotState.h"
#include "link/StoredDocumentPrefetch.h"
#include "link/SysExImport.h"
#include "link/ui/SysExConsoleWindow.h"
#include "model/ControlIds.h"
#include "model/ControlText.h"
#include "model/CtlValueType.h"
#include "model/Indexes.h"
#include "model/SlotSendSettings.h"

namespace NsT4a
{
namespace
{
constexpr int headerHeight = 42, toolbarHeight = 31, tabDepth = 27;
constexpr int fwugWidth = 162, toolWidth = 108;
constexpr const char* editorVersion = "1.06";

// The store is fetched again by each method rather than kept as a member, because a reset swaps
// the whole document tree and a kept store could go on working with the old one.
CtlStore liveStore() { return Host::getInstance()->getCtlStore(); }

// Unit numbers start at 1 while model indexes start at 0, so index 0 gives unit 1. The unit
// chooser uses the same numbers as item ids, where the framework reserves 0 for no selection; an
// index of -1 would therefore clear the chooser.
int unitNumberOf (int pid) { return modelIndexForPid (pid) + 1; }

std::unique_ptr<juce::TextButton> makeToolButton (const char* text, juce::Button::Listener* listener, bool visible)
{
    auto button = std::make_unique<juce::TextButton> (text);
    button->setColour (juce::TextButton::buttonColourId, buttonGrey);
    button->addListener (listener);
    button->setVisible (visible);
    return button;
}
} // namespace

MainComp::MainComp (int productId)
{
    g_app = this;
    if (! inRangeOfTargetPidP (g_pid))
        g_pid = productId;
    resetDragState();

    unitChooser = std::make_unique<juce::ComboBox> (juce::String());
    tooltipWindow.setMillisecondsBeforeTipAppears (0);

    // Message boxes take the framework's default look: the editor's, while it stands.
    juce::LookAndFeel::setDefaultLookAndFeel (&dialogLook);

    // Header.
    logoImage = getImageFromAssets ("Vexa Logo.png");
    productImage = getImageFromAssets ("t4-a.png");
    vexaLogo.setImage (logoImage);
    vexaLogo.setTooltip ("About..");
    prodLogo.setImage (productImage);
    for (int i = 0; i < MyConf::numModels; ++i)
        unitChooser->addItem (MyConf::names[(size_t) i], i + 1);
    unitChooser->addListener (this);
    // Sent asynchronously, so comboBoxChanged runs from the message loop after the constructor has
    // ended. It lays out the window and refreshes the pages, and funcPage and the toolbar buttons
    // are still null at this point.
    unitChooser->setSelectedId (unitNumberOf (g_pid), juce::sendNotificationAsync);

    // Surface tabs.
    surfaceTabs.setTabBarDepth (tabDepth);
    surfaceTabs.setOutline (1);
    surfaceTabs.setIndent (2);
    surfaceTabs.setColour (juce::TabbedComponent::outlineColourId, outlineGrey);
    surfaceTabs.setColour (juce::TabbedComponent::backgroundColourId, juce::Colours::lightgrey);
    // The last argument tells the tab component not to delete the page with its tab. The sections
    // and pages belong to this class, so updTabs and updSubTabs can remove a tab and add it again
    // with the same component.
    surfaceTabs.addTab ("GENERAL SETTINGS", juce::Colours::skyblue, &mixerSection, false);
    surfaceTabs.addTab ("BUTTON FUNCTIONS", juce::Colours::orange, &funcSection, false);
    surfaceTabs.setCurrentTabIndex (0);

    // Page tabs.
    funcPage = std::make_unique<FuncPage>();
    pageTabs.setTabBarDepth (tabDepth);
    pageTabs.setOutline (1);
    pageTabs.setIndent (1);
    pageTabs.setColour (juce::TabbedComponent::outlineColourId, outlineGrey);
    pageTabs.addTab ("FUNCTION", commonTabColor, funcPage.get(), false);
    pageTabs.addTab (StrHotkeyTab, commonTabColor, &hotkeyPage, false);
    pageTabs.addTab (StrMidiTab, commonTabColor, &midiPage, false);
    pageTabs.setCurrentTabIndex (0);

    // Toolbar.
    fwugButton = makeToolButton (StrFwugBtn, this, true);
    saveAsDefaButton = makeToolButton (StrSaveAsDefa, this, false);
    lockButton = makeToolButton (StrLockBtn, this, false);
    connButton = makeToolButton (StrConnBtn, this, false);
    sendButton = makeToolButton (StrSendBtn, this, false);
    saveButton = makeToolButton (StrSaveBtn, this, true);
    loadButton = makeToolButton (StrLoadBtn, this, true);

    addAndMakeVisible (*unitChooser);
    addAndMakeVisible (surfaceTabs);
    addAndMakeVisible (pageTabs);
    addAndMakeVisible (vexaLogo);
    addAndMakeVisible (prodLogo);
    addAndMakeVisible (unitStatusLine);
    // addChildComponent leaves the visibility as makeToolButton set it, so the buttons made with
    // false stay hidden; addAndMakeVisible would show them.
    for (auto* b : { fwugButton.get(), saveAsDefaButton.get(), lockButton.get(), connButton.get(), sendButton.get(),
                     saveButton.get(), loadButton.get() })
        addChildComponent (*b);

    // The editor selects the control the user clicks on either surface, and opens its
    // menu for the control the user right-clicks.
    for (auto* child : mixerSection.getChildren())
        if (auto* mappable = dynamic_cast<MappableButton*> (child); mappable != nullptr && mappable->getGroupId() == 1)
        {
            // Two registrations for each control: as a button listener this class gets the click
            // in buttonClicked, as a mouse listener it gets the right-click in mouseDown. The LCD
            // buttons below are registered in the same way.
            mappable->addListener (this);
            mappable->addMouseListener (this, false);
        }
    for (int i = 0; i < numLcdButtons; ++i)
    {
        funcSection.getButtonSection().getLcdButton (i).addListener (this);
        funcSection.getButtonSection().getLcdButton (i).addMouseListener (this, false);
    }

    Host::getInstance()->getHistory().setRecording (true);
    setWantsKeyboardFocus (true);
    setSize (windowWidth, windowHeight);

    // When the host shows the edited unit read ahead of the rest of the stored document,
    // the editor takes no input until the rest is read and restored.
    auto& impl = Host::getInstance()->getImpl();
    if (impl.isRestoring())
        runFileJob ([]
                    {
                        StoredDocumentPrefetch::waitUntilEnded();
                        return juce::Result::ok();
                    },
                    [safe = juce::Component::SafePointer<MainComp> (this)] (juce::Result)
                    {
                        // A window closed meanwhile leaves the host as it is: the settings
                        // file holds the stored document, and nothing else is to start.
                        if (safe == nullptr)
                            return;
                        Host::getInstance()->getImpl().finishRestore();
                        safe->followDocument();
                    });
    // The autosaver is created in this callback and not in the constructor body, so that
    // autosaving starts with the restored document. The SafePointer covers a window that is closed
    // before the callback comes.
    impl.whenRestored ([safe = juce::Component::SafePointer<MainComp> (this)]
    {
        if (safe == nullptr)
            return;
        auto& restored = Host::getInstance()->getImpl();
        safe->autosaver = std::make_unique<Autosaver> (restored);
        // What restoring the settings has to tell the user (a stored mapping it could not use).
        if (const auto notice = restored.takeStartupNotice(); notice.isNotEmpty())
            ModalDialogs::showMessageAsync (juce::MessageBoxIconType::InfoIcon, StrStartupNoticeTitle, notice);
    });
}

// The order matters. The file worker is joined first, so closing waits for a running job; the
// autosaver goes next, before the document is kept for the exit. g_lastMappable is cleared because
// it would otherwise point at a button that dies with this window.
MainComp::~MainComp()
{
    if (fileWorker.joinable())
        fileWorker.join();
    autosaver = nullptr; // its write, if one is under way, ends first
    keepDocumentAtExit();
    MyConf::willConn = false;
    connInputOrNot (g_pid, false);
    Host::getInstance()->getHistory().setRecording (false);
    g_lastMappable = nullptr;
    // Tested, since another editor window may have put itself into g_app meanwhile, and that
    // pointer must survive. The default look is tested for the same reason; leaving dialogLook
    // installed would make the framework use a destroyed object.
    if (g_app == this)
        g_app = nullptr;
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == &dialogLook)
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

juce::String MainComp::windowTitle()
{
    return juce::String ("T4-A/B Rivo V") + editorVersion + " - " + getCpuName();
}

void MainComp::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::lightgrey);
}

void MainComp::resized()
{
    if (auto* top = getTopLevelComponent(); top != nullptr && top != this)
    {
        top->setSize (windowWidth, windowHeight);
        top->setName (windowTitle());
    }

    auto area = getLocalBounds();
    unitStatusLine.setBounds (area.removeFromBottom (UnitStatusLine::height));
    area = area.reduced (8);
    auto header = area.removeFromTop (headerHeight);
    // The cell's width depends on the picture so that the picture's centre stays put: the picture
    // starts at 16 + (windowWidth - 200 - width) / 2, which puts its centre at windowWidth / 2 -
    // 84 whatever its width, apart from integer rounding.
    auto logoCell = header.removeFromLeft ((windowWidth - 200 - productImage.getWidth()) / 2 + 8);
    vexaLogo.setBounds (logoCell.removeFromLeft (100).removeFromTop (28));
    prodLogo.setBounds (header.getX(), header.getY(), productImage.getWidth(), productImage.getHeight());
    unitChooser->setBounds (640, 14, 170, 28);

    auto toolbar = area.removeFromBottom (toolbarHeight);
    // Makes the surface page square: the tab bar takes tabDepth pixels of the tab component's
    // height, so the width is set that much smaller. At a height of 627 the width is 600. The page
    // tabs take what is left.
    const int surfaceWidth = area.getHeight() - tabDepth;
    surfaceTabs.setBounds (area.removeFromLeft (surfaceWidth).reduced (2));
    pageTabs.setBounds (area.reduced (2));

    fwugButton->setBounds (toolbar.removeFromLeft (fwugWidth).reduced (4));
    for (auto* b : { loadButton.get(), saveButton.get(), lockButton.get(), sendButton.get(), connButton.get() })
        b->setBounds (toolbar.removeFromRight (toolWidth).reduced (4));
}

// Receives presses on this component and, through the mouse listeners set in the constructor, on
// the mappable controls; eventComponent tells which. A right-click beside the controls opens the
// menu for the current selection.
void MainComp::mouseDown (const juce::MouseEvent& e)
{
    if (! e.mods.isPopupMenu())
        return;
    // A right-click on a control selects it and opens the menu for it.
    if (auto* control = dynamic_cast<MappableButton*> (e.eventComponent); control != nullptr && control->getGroupId() == 1)
        selectControl (*control);
    showMenu();
}

bool MainComp::keyPressed (const juce::KeyPress& key)
{
    // Keeps just the keyboard modifier bits, since the raw flags also hold mouse button bits that
    // would spoil the exact comparisons below.
    const int mods = key.getModifiers().getRawFlags()
                   & (juce::ModifierKeys::shiftModifier | juce::ModifierKeys::ctrlModifier
                      | juce::ModifierKeys::altModifier | juce::ModifierKeys::commandModifier);
    const auto upper = juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) key.getKeyCode());

    // The comparisons are exact, so Ctrl+Shift+Z does not match the undo line and reaches redo.
    // Ctrl with a key not named before enters the branch for 1, 2 and Q; Ctrl+M ends there without
    // effect, while Shift+M or Ctrl+Shift+M goes on to the SysEx console.
    const int ctrlShift = juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier;
    if (mods == juce::ModifierKeys::ctrlModifier && upper == 'Z')
        undoEdit();
    else if ((mods == ctrlShift && upper == 'Z') || (mods == juce::ModifierKeys::ctrlModifier && upper == 'Y'))
        redoEdit();
    else if (mods == juce::ModifierKeys::ctrlModifier && upper == 'C')
        copyClip (MappingClip::control);
    else if (mods == juce::ModifierKeys::ctrlModifier && upper == 'V')
        pasteClip (MappingClip::control);
    else if (mods == 0 && upper == 'I')
        ModalDialogs::showMessage (juce::MessageBoxIconType::NoIcon, {}, "CPU model: " + getCpuName());
    else if (mods == juce::ModifierKeys::ctrlModifier)
    {
        if (upper == '1')
            surfaceTabs.setCurrentTabIndex (0);
        else if (upper == '2' && surfaceTabs.getNumTabs() > 1)
            surfaceTabs.setCurrentTabIndex (1);
        else if (upper == 'Q')
            quit();
    }
    else if (mods != 0 && mods != juce::ModifierKeys::altModifier && upper == 'M')
        openSysExConsole (g_pid);

    return juce::Component::keyPressed (key);
}

void MainComp::buttonClicked (juce::Button* button)
{
    // Selecting a control is handled before the job check and the toolbar buttons after it, so
    // during a file job no second job, sending or lock change starts from here.
    if (auto* mappable = dynamic_cast<MappableButton*> (button); mappable != nullptr && mappable->getGroupId() == 1)
    {
        selectControl (*mappable);
        return;
    }
    if (fileJobRunning)
        return;

    if (button == fwugButton.get())
        doFwug();
    else if (button == saveAsDefaButton.get())
        MyConf::toSendCmdOfSaveToRom = true;
    else if (button == connButton.get())
        DeviceSelectComponent::chooseOutputPort (this);
    else if (button == sendButton.get())
    {
        const auto result = doSending (0);
        for (auto& changed : bChged)
            changed = false;
        ModalDialogs::showMessageAsync (juce::MessageBoxIconType::InfoIcon, "Send Mapping",
                                        result.wasOk() ? juce::String ("Done!") : result.getErrorMessage());
    }
    else if (button == saveButton.get())
        saveFile();
    else if (button == loadButton.get())
        loadFile();
    else if (button == lockButton.get())
        toggleLock();
}

// The steps build on each other: the highlight and g_lastMappable are set first because mainUpdate
// reads the latter, then come the tabs, the page contents and the refresh. An id that checkCid
// rejects leaves the control highlighted and the pages as they were.
void MainComp::selectControl (MappableButton& control)
{
    clearToggleStates();
    setToggleStates (control);

    const int cid = control.getControlId();
    if (! updSubTabs (cid))
        return;

    // own is the control's own node, source the node that effectiveControlNode gives for the same
    // id. The choice of page content follows source, while the lock button reads lockedBy from
    // own.
    const auto store = liveStore();
    const auto own = store.getControl (cid);
    const auto source = effectiveControlNode (store, cid);

    if (store.getCtlMode().isValid())
        funcPage->getFuncLayer().showFunctions (controlIsButton (cid));

    for (auto* box : { &midiPage.getTypeBox(), &midiPage.getChanBox(), &midiPage.getValueBox(), &midiPage.getRotaBox() })
        updWith (control, *box);

    const auto kind = CtlValueType (source.getProperty (Tags::vtype).toString());
    if (kind == CtlValueType::hotkey)
        hotkeyPage.updWith (control);
    else
        hotkeyPage.clear();

    // updLockBtn comes after mainUpdate: mainUpdate settles whether the lock button shows,
    // updLockBtn also sets its text. revealSelectedFunction likewise waits until the function
    // layer has been refreshed.
    mainUpdate();
    if (kind == CtlValueType::func)
        funcPage->revealSelectedFunction();
    updLockBtn (cid, own.getProperty (Tags::lockedBy, MyConf::CidNil));
}

// An LCD button has three page tabs; other controls have two, without the hotkey page. Going from
// three to two removes indexes 2 and 1 and puts MIDI back at 1; going from two to three removes
// MIDI at 1 and adds hotkey and MIDI at 1 and 2. When the count already fits, the tabs are left
// alone, which keeps the open one.
bool MainComp::updSubTabs (int cid)
{
    if (! checkCid (cid))
        return false;
    if (controlIsLcdButton (cid))
    {
        if (pageTabs.getNumTabs() < 3)
        {
            pageTabs.removeTab (1);
            pageTabs.addTab (StrHotkeyTab, commonTabColor, &hotkeyPage, false, 1);
            pageTabs.addTab (StrMidiTab, commonTabColor, &midiPage, false, 2);
        }
    }
    else if (pageTabs.getNumTabs() > 2)
    {
        pageTabs.removeTab (2);
        pageTabs.removeTab (1);
        pageTabs.addTab (StrMidiTab, commonTabColor, &midiPage, false, 1);
    }
    return true;
}

void MainComp::updLockBtn (int cid, int lock)
{
    if (controlIsLcdButton (cid))
    {
        lockButton->setButtonText (lock > 0 ? StrUnlockBtn : StrLockBtn);
        lockButton->setVisible (true);
    }
    else
    {
        lockButton->setVisible (false);
    }
}

void MainComp::clearToggleStates()
{
    if (g_lastMappable != nullptr)
        g_lastMappable->setToggleState (false, juce::dontSendNotification);
}

// Keeps one control highlighted at a time: clearToggleStates must run first, while g_lastMappable
// still names the previous one. dontSendNotification keeps the change from arriving in
// buttonClicked as another click.
void MainComp::setToggleStates (MappableButton& control)
{
    control.setToggleState (true, juce::dontSendNotification);
    g_lastMappable = &control;
}

void MainComp::updWith (MappableButton& control, juce::ComboBox& box)
{
    fillMidiPageBox (midiPage, control, box);
}

void MainComp::setEnaForFuncBtn (const juce::String& funcName, bool enabled)
{
    funcPage->setEnaForFuncBtn (funcName, enabled);
}

// Brings the widgets, the document and the globals that depend on slot and DAW into line. It
// starts by writing the slots' DAWs into the document, which is why followDocument takes the slot
// state from the document before calling it: otherwise older globals would go into the tree just
// restored.
void MainComp::stabilizeControls()
{
    auto* live = Host::getInstance();
    putSlotDawsIntoDocument (live->getCurrentMap());
    for (int i = 0; i < MyConf::numSlots; ++i)
    {
        // A slot without a DAW has an empty name and shows its number instead: slot index 2 reads
        // "3".
        const auto name = CtlMode (g_daw_indexes[i]).getName();
        auto& slotButton = mixerSection.getSlotButton (i);
        slotButton.setButtonText (name.isNotEmpty() ? name.removeCharacters ("\n") : juce::String (i + 1));
        slotButton.setToggleState (false, juce::dontSendNotification);
    }
    for (int unit = 1; unit <= MyConf::numModels; ++unit)
        live->setSlotIndex (g_iSlot, unit);

    if (g_iSlot >= 0 && g_iSlot < MyConf::numSlots)
        mixerSection.setCurrentSlot (g_iSlot);

    // The fader selector shows for the master unit in modes other than Pro Tools. Otherwise it is
    // hidden and put back to its first item, so that no other choice stays in force unseen; the
    // notification arrives later, from the message loop.
    const auto mode = liveStore().getCtlMode();
    auto& selector = mixerSection.getFaderSelector();
    if (mode == CtlMode::proTools || ! inRangeOfMainPidP (g_pid))
    {
        selector.setVisible (false);
        selector.setSelectedId (1, juce::sendNotificationAsync);
    }
    else
    {
        selector.setVisible (true);
    }

    // Modes count from 1 and box items from 0, so mode 1 picks item 0. Id 0 leaves the box with
    // nothing selected. Neither call notifies, since the box is following the document here and
    // not a choice by the user.
    if (mode.isValid())
        funcPage->getModeBox().setSelectedItemIndex (mode - 1, juce::dontSendNotification);
    else
        funcPage->getModeBox().setSelectedId (0, juce::dontSendNotification);
    midiPage.setCaptions (mode.isMack());

    funcPage->updDawBtnNames();
    live->updGroupForUsedFuncs();
    funcPage->getFuncLayer().disableFuncBtns();
}

// Refreshes the surfaces and pages from the state as it stands; callers that changed a slot or its
// DAW run stabilizeControls before it. The lock button is also hidden here when nothing is
// selected, a case updLockBtn does not cover.
void MainComp::mainUpdate()
{
    mixerSection.update();
    funcSection.update();
    funcPage->getFuncLayer().update();
    hotkeyPage.update();
    midiPage.update();
    lockButton->setVisible (g_lastMappable != nullptr && controlIsLcdButton (g_lastMappable->getControlId()));
}

juce::PopupMenu MainComp::createMenu() const
{
    // The editor's first three items, then taking edits back and copying mappings. The
    // items name the control, slot and unit they act on.
    const auto store = liveStore();
    const bool selected = g_lastMappable != nullptr;
    const auto control = selected ? controlDisplayName (g_lastMappable->getControlId()) : juce::String();
    const auto slot = juce::String (store.getSlotIndex() + 1);
    const auto unitName = [] (int index) { return juce::String (MyConf::names[(size_t) juce::jlimit (0, MyConf::numModels - 1, index)]); };
    const auto unit = unitName (modelIndexForPid (g_pid));

    juce::PopupMenu menu;
    menu.addItem (resetToDefaults, "Reset to defaults");
    menu.addItem (removeThisDaw, "Remove this DAW");
    menu.addItem (clearCurrentButton, selected ? juce::String (StrClearControl).replace ("%CTL%", control) : juce::String (StrClearCurrentButton),
                  selected);
    menu.addSeparator();
    const auto& history = Host::getInstance()->getHistory();
    menu.addItem (undoItem, history.canUndo() ? StrUndoPrefix + history.getUndoName() : juce::String (StrNothingToUndo), history.canUndo());
    menu.addItem (redoItem, history.canRedo() ? StrRedoPrefix + history.getRedoName() : juce::String (StrNothingToRedo), history.canRedo());
    menu.addSeparator();
    menu.addItem (copyControlItem, selected ? juce::String (StrCopyControl).replace ("%CTL%", control) : juce::String (StrCopyNoControl), selected);
    // clip holds one copied thing at a time, and its kind enables at most one of the three paste
    // items: copying a slot turns pasting a control off. Pasting a control needs a selected target
    // as well.
    const bool controlCopied = clip.kind == MappingClip::control;
    menu.addItem (pasteControlItem,
                  selected && controlCopied ? juce::String (StrPasteControl).replace ("%CTL2%", control).replace ("%CTL%", controlDisplayName (clip.cid))
                                            : juce::String (StrPasteNoControl),
                  selected && controlCopied);
    menu.addItem (copySlotItem, juce::String (StrCopySlot).replace ("%SLOT%", slot));
    const bool slotCopied = clip.kind == MappingClip::slot;
    menu.addItem (pasteSlotItem,
                  slotCopied ? juce::String (StrPasteSlot).replace ("%SLOT2%", slot).replace ("%SLOT%", juce::String (clip.slotIndex + 1))
                             : juce::String (StrPasteNoSlot),
                  slotCopied);
    menu.addItem (copyUnitItem, juce::String (StrCopyUnit).replace ("%UNIT%", unit));
    const bool unitCopied = clip.kind == MappingClip::unit;
    menu.addItem (pasteUnitItem,
                  unitCopied ? juce::String (StrPasteUnit).replace ("%UNIT2%", unit).replace ("%UNIT%", unitName (clip.unitIndex))
                             : juce::String (StrPasteNoUnit),
                  unitCopied);
    menu.addSeparator();
    menu.addItem (exportDawItem, juce::String::fromUTF8 (StrExportDaw), store.getCtlMode().isValid());
    menu.addItem (importDawItem, juce::String::fromUTF8 (StrImportDaw));
    menu.addItem (importSysExItem, juce::String::fromUTF8 (StrImportSysEx));
    menu.addItem (printSheetItem, juce::String::fromUTF8 (StrPrintSheet), store.getCtlMode().isValid());
    menu.addSeparator();
    // Following needs a follower object that gives no reason against it; a null g_dawFollower
    // counts as unavailable. The last argument of the item ticks it while following is on.
    const bool canFollow = g_dawFollower != nullptr && g_dawFollower->unavailableWhy().isEmpty();
    menu.addItem (followDawItem, canFollow ? StrFollowDaw : StrFollowDawUnavailable, canFollow, followingDaw());
    return menu;
}

void MainComp::showMenu()
{
    // At the pointer, so that a menu opened over a control stands beside it.
    createMenu().showMenuAsync (juce::PopupMenu::Options().withMousePosition(),
                                [safe = juce::Component::SafePointer<MainComp> (this)] (int id)
    {
        // The menu outlives the call that opened it, and the window may be gone when it closes.
        // Dismissing it gives 0, which matches no item and ends in the default case.
        if (safe != nullptr)
            safe->menuItemChosen (id);
    });
}

void MainComp::menuItemChosen (int itemId)
{
    auto store = liveStore();
    const int slotIndex = store.getSlotIndex();
    switch (itemId)
    {
        case undoItem:
            undoEdit();
            break;

        case redoItem:
            redoEdit();
            break;

        case copyControlItem: copyClip (MappingClip::control); break;
        case pasteControlItem: pasteClip (MappingClip::control); break;
        case copySlotItem: copyClip (MappingClip::slot); break;
        case pasteSlotItem: pasteClip (MappingClip::slot); break;
        case copyUnitItem: copyClip (MappingClip::unit); break;
        case pasteUnitItem: pasteClip (MappingClip::unit); break;
        case followDawItem: setFollowDaw (! followingDaw()); break;
        case exportDawItem: exportDaw(); break;
        case importDawItem: importDaw(); break;
        case printSheetItem: printSheet(); break;
        case importSysExItem: importSysEx(); break;

        case resetToDefaults:
            // The whole document is rebuilt: one step that swaps the whole tree.
            beginDocumentEdit (StrActReset);
            // A default CtlStore supplies the fresh document. After the swap the code asks
            // liveStore() again rather than use store, which was fetched before it. The slot is
            // marked as changed when it has a valid mode.
            Host::getInstance()->replaceDocument (CtlStore().getState());
            stabilizeControls();
            mainUpdate();
            if (liveStore().getCtlMode().isValid())
                bChged[liveStore().getSlotIndex()] = true;
            break;

        case removeThisDaw:
        {
            beginDocumentEdit (juce::String (StrActRemoveDaw).replace ("%SLOT%", juce::String (slotIndex + 1)));
            // The master unit's slot DAW is every unit's; an extender's slot follows it again
            // at the refresh below.
            if (inRangeOfMainPidP (g_pid))
                setSlotDaw (Host::getInstance()->getCurrentMap(), slotIndex, 0, documentUndo());
            else
                store.getSlot (-1, -1).setProperty (Tags::current, 0, documentUndo());
            if (const int unit = modelIndexForPid (g_pid); unit >= 0 && slotIndex >= 0 && slotIndex < MyConf::numSlots)
                g_currDigests[unit][slotIndex] = 0;
            stabilizeControls();
            mainUpdate();
            if (slotIndex >= 0 && slotIndex < MyConf::numSlots)
                bChged[slotIndex] = false;
            break;
        }

        case clearCurrentButton:
        {
            if (g_lastMappable == nullptr)
                break;
            const int cid = g_lastMappable->getControlId();
            // Controls for which controlIsHuiConstButton holds in this mode are left alone, and
            // the check comes before beginDocumentEdit so that no undo step is opened for nothing.
            // toggleLock refuses them in the same way.
            if (controlIsHuiConstButton (cid, store.getCtlMode()))
                break;
            // Read before clearProps, because the refresh replaces the label. setEnaForFuncBtn
            // needs the old text to make the button of the function that was mapped here available
            // again.
            const auto old = g_lastMappable->getLabelText();
            beginDocumentEdit (juce::String (StrActClear).replace ("%CTL%", controlDisplayName (cid)));
            clearProps (store.getControl (cid), documentUndo());
            bChged[slotIndex] = true;
            setEnaForFuncBtn (old, true);
            stabilizeControls();
            mainUpdate();
            break;
        }

        default:
            break;
    }
}

// Fits the surface tabs to the unit: an extender has no BUTTON FUNCTIONS tab, the master has one.
// The number of tabs is tested first, so switching between two extenders leaves them alone.
bool MainComp::updTabs (int productId)
{
    if (inRangeOfSubPidP (productId))
    {
        if (surfaceTabs.getNumTabs() > 1)
        {
            // Asked before the removal, which can itself change the current index. The first tab
            // is then chosen explicitly, since the page on show has gone.
            const bool wasCurrent = surfaceTabs.getCurrentTabIndex() == 1;
            surfaceTabs.removeTab (1);
            if (wasCurrent)
                surfaceTabs.setCurrentTabIndex (0);
        }
    }
    else if (surfaceTabs.getNumTabs() <= 1)
    {
        surfaceTabs.addTab ("BUTTON FUNCTIONS", juce::Colours::orange, &funcSection, false, 1);
    }

    // No notification, because comboBoxChanged calls this method and would be called again. The
    // unit is written with a null undo manager: switching units is no edit, so undo does not step
    // through it.
    unitChooser->setSelectedId (unitNumberOf (productId), juce::dontSendNotification);
    Host::getInstance()->getCurrentMap().setProperty (Tags::current, unitNumberOf (productId), nullptr);
    return true;
}

void MainComp::comboBoxChanged (juce::ComboBox* box)
{
    if (box != unitChooser.get())
        return;
    // The index is -1 with nothing selected, and g_pid then stays as it is. g_pid has to be set
    // before the rest, since updTabs is given it and stabilizeControls reads it.
    const int index = unitChooser->getSelectedItemIndex();
    if (index < 0)
        return;

    g_pid = MyConf::pids[(size_t) index];
    if (inRangeOfMainPidP (g_pid))
    {
        productImage = getImageFromAssets ("t4-a.png");
        // Scales the picture to a height of 40 at its own proportions: 300 x 60 becomes 300 * 40 /
        // 60 = 200 wide. The height test guards the division.
        if (productImage.isValid() && productImage.getHeight() > 0)
            productImage = productImage.rescaled (productImage.getWidth() * 40 / productImage.getHeight(), 40);
    }
    else
    {
        productImage = getImageFromAssets ("t4-b.png");
    }
    prodLogo.setImage (productImage);
    // Called directly, since the header depends on the picture's width, but the component's own
    // size has not changed and the framework would not call it.
    resized();

    updTabs (g_pid);
    stabilizeControls();
    mainUpdate();
}

juce::Result MainComp::doSending (int)
{
    return Host::getInstance()->sendCurrMappings (g_pid);
}

// Closes the input connection for the firmware wizard and opens it again afterwards. The static
// flag stops a second start: the wizard runs modally, so messages are still delivered and this
// method could be entered again while the first call is open.
void MainComp::doFwug()
{
    static bool running = false;
    if (running)
        return;
    running = true;

    // Gives a sending under way up to 10 * 100 ms, one second, to end. After that sendingQ is
    // cleared whether or not it has ended. The wait blocks the message thread.
    for (int i = 0; i < 10 && MyConf::sendingQ; ++i)
        vexa::sleep_ms (100);
    MyConf::willConn = false;
    MyConf::sendingQ = false;
    connInputOrNot (g_pid, false);
    vexa::FirmwareUpgrade::runWizardDialogModal (g_pid, this, true, true, false);
    MyConf::willConn = true;
    connInputOrNot (g_pid, true);

    running = false;
}

void MainComp::undoEdit()
{
    Host::getInstance()->getHistory().undo ([this] { followDocument(); });
}

void MainComp::redoEdit()
{
    Host::getInstance()->getHistory().redo ([this] { followDocument(); });
}

// The slot state is taken from the document before stabilizeControls, which writes the slots' DAWs
// into the document: in the other order an undone DAW change would be put straight back. Undo,
// redo, loading, SysEx import and the finished restore end here.
void MainComp::followDocument()
{
    takeSlotStateFromDocument (Host::getInstance()->getCurrentMap());
    g_updDawText = true;
    stabilizeControls();
    if (g_lastMappable != nullptr)
        selectControl (*g_lastMappable); // the pages show the selected control as it is now
    else
        mainUpdate();
}

void MainComp::copyClip (MappingClip::Kind kind)
{
    const auto store = liveStore();
    if (kind == MappingClip::control)
    {
        if (g_lastMappable != nullptr)
            clip = copyControl (store, g_lastMappable->getControlId());
    }
    else
    {
        clip = kind == MappingClip::slot ? copySlot (store) : copyUnit (store);
    }
}

// Ctrl+V comes here without the menu's test that a control was copied, so a refusal has to come
// back in the paste function's Result. It is then shown and the refresh skipped. After a paste the
// selected control is selected again, because its own mapping may have changed.
void MainComp::pasteClip (MappingClip::Kind kind)
{
    const auto store = liveStore();
    const auto unitOf = [] (int index) { return juce::String (MyConf::names[(size_t) juce::jlimit (0, MyConf::numModels - 1, index)]); };
    juce::Result result = juce::Result::ok();
    if (kind == MappingClip::control)
    {
        if (g_lastMappable == nullptr)
            return;
        const int target = g_lastMappable->getControlId();
        beginDocumentEdit (juce::String (StrActPasteControl).replace ("%CTL2%", controlDisplayName (target))
                               .replace ("%CTL%", controlDisplayName (clip.cid)));
        result = pasteControl (store, clip, target, documentUndo());
    }
    else if (kind == MappingClip::slot)
    {
        beginDocumentEdit (juce::String (StrActPasteSlot).replace ("%SLOT2%", juce::String (store.getSlotIndex() + 1))
                               .replace ("%SLOT%", juce::String (clip.slotIndex + 1)));
        result = pasteSlot (store, clip, documentUndo());
    }
    else
    {
        beginDocumentEdit (juce::String (StrActPasteUnit).replace ("%UNIT2%", unitOf (modelIndexForPid (g_pid)))
                               .replace ("%UNIT%", unitOf (clip.unitIndex)));
        result = pasteUnit (store, clip, documentUndo());
    }

    if (result.failed())
    {
        ModalDialogs::showMessageAsync (juce::MessageBoxIconType::WarningIcon, StrPasteTitle, result.getErrorMessage());
        return;
    }
    stabilizeControls();
    if (g_lastMappable != nullptr)
        selectControl (*g_lastMappable);
    else
        mainUpdate();
}

void MainComp::exportDaw()
{
    // The DAW the slot runs when the item was chosen, its mapping as it is once the file is chosen.
    const auto store = liveStore();
    const auto mode = store.getCtlMode();
    if (! mode.isValid())
        return;
    // Unit and slot are captured by value, so switching either while the file window is open does
    // not change what is exported. Both count from 1; base0 turns the unit back into an index for
    // its name.
    const int unit = unitNumberOf (g_pid), slotId = store.getSlotIndex() + 1;
    ModalDialogs::chooseFileAsync (StrExportDawTitle, dawFilePattern, true,
                                   [safe = juce::Component::SafePointer<MainComp> (this), unit, slotId, mode] (const juce::File& chosen)
    {
        if (safe == nullptr || chosen == juce::File() || safe->fileJobRunning)
            return;
        // A name typed without an extension gets the DAW files' own, so that import finds it.
        const auto file = chosen.getFileExtension().isEmpty() ? chosen.withFileExtension (dawFileExtension) : chosen;
        const auto result = NsT4a::exportDaw (Host::getInstance()->getCurrentMap(), unit, slotId, mode, file);
        ModalDialogs::showMessageAsync (juce::MessageBoxIconType::InfoIcon, StrExportDawTitle,
                                        result.wasOk() ? juce::String (StrDawExported)
                                                             .replace ("%DAW%", mode.getName().removeCharacters ("\n"))
                                                             .replace ("%UNIT%", MyConf::names[(size_t) base0 (unit)])
                                                             .replace ("%FILE%", file.getFullPathName())
                                                       : "Error: " + result.getErrorMessage() + "\n" + file.getFullPathName());
    });
}

void MainComp::importDaw()
{
    ModalDialogs::chooseFileAsync (StrImportDawTitle, dawFilePattern, false,
                                   [safe = juce::Component::SafePointer<MainComp> (this)] (const juce::File& chosen)
    {
        if (safe != nullptr && chosen != juce::File() && ! safe->fileJobRunning)
            safe->importDawFrom (chosen);
    });
}

// The edit is opened after the file has been read, the plan made and, for another DAW, the
// question answered, so a failure or Cancel leaves no undo step behind. Planning is skipped when
// reading failed, and result keeps the first error.
void MainComp::importDawFrom (const juce::File& chosen)
{
    const auto document = Host::getInstance()->getCurrentMap();
    const int unit = unitNumberOf (g_pid), slotId = liveStore().getSlotIndex() + 1;
    DawFile file;
    DawImport plan;
    auto result = readDawFile (chosen, file);
    if (result.wasOk())
        result = planDawImport (document, file, unit, slotId, {}, plan);
    if (result.failed())
    {
        // The document stays as it was; say why.
        ModalDialogs::showMessageAsync (juce::MessageBoxIconType::WarningIcon, StrImportDawTitle,
                                        result.getErrorMessage() + "\n" + chosen.getFullPathName());
        return;
    }

    const auto target = plan.target.getName().removeCharacters ("\n");
    if (plan.otherDaw)
    {
        juce::AlertWindow question (StrImportDawTitle,
                                    otherDawText (file, plan) + "\n" + juce::String (StrImportIntoOtherDaw).replace ("%DAW%", target),
                                    juce::MessageBoxIconType::QuestionIcon);
        question.addButton (juce::String (StrImportIntoButton).replace ("%DAW%", target), 1, juce::KeyPress (juce::KeyPress::returnKey));
        question.addButton (StrCancelButton, 0, juce::KeyPress (juce::KeyPress::escapeKey));
        if (ModalDialogs::runModal (question) != 1)
            return;
    }

    const auto fileDaw = file.mode.getName().removeCharacters ("\n");
    beginDocumentEdit (juce::String (StrActImportDaw).replace ("%DAW%", fileDaw).replace ("%FILE%", chosen.getFileName()));
    applyDawImport (document, file, plan, documentUndo());
    g_updDawText = true;
    stabilizeControls();
    if (g_lastMappable != nullptr)
        selectControl (*g_lastMappable); // the pages show the selected control as imported
    else
        mainUpdate();
    showNotice (juce::String (StrDawImported).replace ("%DAW%", fileDaw).replace ("%FILE%", chosen.getFileName())
                    .replace ("%SLOT%", juce::String (slotId)).replace ("%UNIT%", MyConf::names[(size_t) base0 (unit)]));
}

// A lock concerns a whole display column. Locking writes this control's id into lockedBy of the
// control and its column mates: locking control 5 stores 5 in each. Unlocking writes
// MyConf::CidNil instead. Mates for which controlIsHuiConstButton holds are passed over, and the
// writes share one undo step.
void MainComp::toggleLock()
{
    if (g_lastMappable == nullptr)
        return;
    const int cid = g_lastMappable->getControlId();
    const auto store = liveStore();
    const auto mode = store.getCtlMode();
    if (! controlIsLcdButton (cid) || controlIsHuiConstButton (cid, mode))
        return;

    auto own = store.getControl (cid);
    const bool locking = (int) own.getProperty (Tags::lockedBy, MyConf::CidNil) == MyConf::CidNil;
    const int newLock = locking ? cid : MyConf::CidNil;
    beginDocumentEdit (juce::String (locking ? StrActLock : StrActUnlock).replace ("%CTL%", controlDisplayName (cid)));
    auto* um = documentUndo();
    own.setProperty (Tags::lockedBy, newLock, um);
    updLockBtn (cid, newLock);

    const auto column = lcdColumnCids (cid);
    for (const int mate : column)
    {
        if (mate == cid || controlIsHuiConstButton (mate, mode))
            continue;
        // The mates' labels are read before their lock is written, to make the functions they
        // showed available again. Unlocking does the reverse after mainUpdate, when the labels
        // have been refreshed, and disables those functions' buttons. LCD ids start at 1, so id 1
        // sits at index 0; null entries are skipped.
        if (locking)
            if (auto* button = g_LcdMappable[(size_t) mate - 1])
                setEnaForFuncBtn (button->getLabelText(), true);
        store.getControl (mate).setProperty (Tags::lockedBy, newLock, um);
    }

    mainUpdate();
    if (! locking)
        for (const int mate : column)
            if (auto* button = g_LcdMappable[(size_t) mate - 1])
                setEnaForFuncBtn (button->getLabelText(), false);

    bChged[store.getSlotIndex()] = true;
}

void MainComp::saveFile()
{
    ModalDialogs::chooseFileAsync (StrSaveMapping, mappingPattern, true,
                                   [safe = juce::Component::SafePointer<MainComp> (this)] (const juce::File& chosen)
    {
        if (safe == nullptr || chosen == juce::File() || safe->fileJobRunning)
            return;
        const auto document = Host::getInstance()->getCurrentMap();
        // document is a handle to the live tree, not a copy, so writing it on the worker thread
        // relies on runFileJob keeping the editor disabled and the timer stopped until the work
        // has ended.
        safe->runFileJob ([document, chosen] { return writeMappingFile (document, chosen); },
                          [] (juce::Result result)
                          {
                              ModalDialogs::showMessageAsync (juce::MessageBoxIconType::NoIcon, {},
                                                              result.wasOk() ? juce::String (StrSaveBtn) + " successfully!"
                                                                             : "Error: " + result.getErrorMessage());
                          });
    });
}

void MainComp::loadFile()
{
    ModalDialogs::chooseFileAsync (StrLoadMapping, mappingPattern, false,
                                   [safe = juce::Component::SafePointer<MainComp> (this)] (const juce::File& chosen)
    {
        if (safe == nullptr || chosen == juce::File() || safe->fileJobRunning)
            return;
        // Shared by both functions: the worker fills it, and the second function reads it on the
        // message thread once the work has ended. The live document is replaced there, so a failed
        // load opens no undo step.
        auto loaded = std::make_shared<juce::ValueTree>();
        safe->runFileJob ([loaded, chosen]
                          {
                              RepairReport repairs;
                              return loadMappingFile (chosen, *loaded, repairs);
                          },
                          [safe, loaded, chosen] (juce::Result result)
                          {
                              if (safe == nullptr)
                                  return;
                              if (result.failed())
                              {
                                  // The document stays as it was; say why.
                                  ModalDialogs::showMessageAsync (juce::MessageBoxIconType::WarningIcon, {},
                                                                  "Error: " + result.getErrorMessage() + "\n" + chosen.getFullPathName());
                                  return;
                              }
                              beginDocumentEdit (juce::String (StrActLoad).replace ("%FILE%", chosen.getFileName()));
                              Host::getInstance()->adoptMapping (*loaded);
                              safe->followDocument();
                          });
    });
}

void MainComp::importSysEx()
{
    ModalDialogs::chooseFileAsync (StrImportSysExTitle, sysExDumpPattern, false,
                                   [safe = juce::Component::SafePointer<MainComp> (this)] (const juce::File& chosen)
    {
        if (safe != nullptr && chosen != juce::File() && ! safe->fileJobRunning)
            safe->importSysExFrom (chosen);
    });
}

void MainComp::importSysExFrom (const juce::File& chosen)
{
    SysExDump dump;
    auto result = readSysExDump (chosen, dump);
    // Every extender is addressed alike: an extender's dump goes into the T4-B edited.
    int unit = result.wasOk() ? unitOfDump (dump) : 0;
    // A master dump names its unit through unitOfDump, whichever unit is being edited. For an
    // extender dump the edited unit must pass unitFitsDump; otherwise the import ends with a
    // message before a copy is made.
    if (result.wasOk() && ! dump.isMaster())
    {
        unit = unitNumberOf (g_pid);
        if (! unitFitsDump (dump, unit))
            result = juce::Result::fail (StrSysExOfExtender);
    }
    if (result.failed())
    {
        // The document stays as it was; say why.
        ModalDialogs::showMessageAsync (juce::MessageBoxIconType::WarningIcon, StrImportSysExTitle, result.getErrorMessage());
        return;
    }

    // Put into a copy, which then becomes the live document as a loaded file does: one
    // undo step, the slots' DAWs and send rows the document's, every slot sent.
    auto imported = Host::getInstance()->getCurrentMap().createCopy();
    const auto report = importSysExDump (dump, imported, unit);
    beginDocumentEdit (juce::String (StrActImportSysEx).replace ("%FILE%", chosen.getFileName()));
    Host::getInstance()->adoptMapping (imported);
    followDocument();

    auto lines = report.restored();
    lines.add ({});
    lines.add (StrNotInDump);
    // A line that starts with a blank belongs to the item above it and is indented by four blanks;
    // the others get a dash. The line's own leading blanks are removed first, so the depth is the
    // same for each.
    for (const auto& line : report.notInDump())
        lines.add ((line.startsWith (" ") ? "    " : "- ") + line.trimStart());
    ModalDialogs::showMessageAsync (juce::MessageBoxIconType::InfoIcon, StrImportSysExTitle, lines.joinIntoString ("\n"));
}

void MainComp::printSheet()
{
    ModalDialogs::chooseFileAsync (StrPrintSheetTitle, StrSheetPattern, true,
                                   [safe = juce::Component::SafePointer<MainComp> (this)] (const juce::File& chosen)
    {
        if (safe == nullptr || chosen == juce::File() || safe->fileJobRunning)
            return;
        // A name without an extension becomes a PDF.
        const auto target = chosen.getFileExtension().isEmpty() ? chosen.withFileExtension ("pdf") : chosen;
        // Laid out here from the live document; drawn and written off the message thread.
        auto sheet = std::make_shared<CheatSheet>();
        // Unit and slot are passed as numbers from 1, so g_iSlot 0 is slot 1. A failed layout is
        // reported here and no job starts; otherwise the shared pointer keeps the sheet alive
        // until the worker has written it.
        const auto laidOut = layoutCheatSheet (Host::getInstance()->getCurrentMap(), unitNumberOf (g_pid), g_iSlot + 1,
                                               juce::Time::getCurrentTime(), *sheet);
        if (laidOut.failed())
        {
            ModalDialogs::showMessageAsync (juce::MessageBoxIconType::WarningIcon, {}, "Error: " + laidOut.getErrorMessage());
            return;
        }
        safe->runFileJob ([sheet, target] { return writeCheatSheet (*sheet, target); },
                          [target] (juce::Result result)
                          {
                              ModalDialogs::showMessageAsync (juce::MessageBoxIconType::NoIcon, {},
                                                              result.wasOk() ? StrSheetSaved + target.getFullPathName()
                                                                             : "Error: " + result.getErrorMessage());
                          });
    });
}

// work runs on a worker thread and must not touch components. done runs on the message thread,
// also when this window has closed meanwhile, so it needs its own SafePointer if it uses the
// window. While a job is running, a further call returns without calling either.
void MainComp::runFileJob (std::function<juce::Result()> work, std::function<void (juce::Result)> done)
{
    if (fileJobRunning)
        return;
    fileJobRunning = true;
    // The last job has ended, but its thread object stays joinable until it is joined, and
    // assigning to a joinable std::thread ends the program.
    if (fileWorker.joinable())
        fileWorker.join();

    // Nothing may change the document while it is read or replaced: the editor takes no
    // input and the transfer timer pauses; the window keeps repainting.
    setEnabled (false);
    setMouseCursor (juce::MouseCursor::WaitCursor);
    // Remembered so that a timer that was stopped before the job stays stopped after it.
    const bool timerWasRunning = g_timer != nullptr && g_timer->isTimerRunning();
    if (g_timer != nullptr)
        g_timer->stopTimer();

    fileWorker = std::thread ([safe = juce::Component::SafePointer<MainComp> (this), work = std::move (work),
                               done = std::move (done), timerWasRunning]
    {
        auto result = work();
        // Components belong to the message thread, so the rest is posted there. The editor is
        // enabled again before done is called, so done can change the document and open dialogs
        // with the input back.
        juce::MessageManager::callAsync ([safe, done, result, timerWasRunning]
        {
            if (safe != nullptr)
            {
                safe->fileJobRunning = false;
                safe->setEnabled (true);
                safe->setMouseCursor (juce::MouseCursor::NormalCursor);
            }
            // Stands outside the window test: the timer is reached through a global and has to go
            // on even when this window has closed.
            if (timerWasRunning && g_timer != nullptr)
                g_timer->startTimer (MyTimer::idlePeriodMs);
            done (result);
        });
    });
}
} // namespace NsT4a
