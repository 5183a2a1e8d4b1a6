#pragma once
// The editor: the header with the maker's logo, the unit's picture and the unit chooser;
// the surface tabs on the left and the page tabs on the right; the toolbar at the bottom.
// It routes the user's clicks between the surface, the pages, the files and the units.

#include "FuncPage.h"
#include "FuncSection.h"
#include "HotkeyPage.h"
#include "Logos.h"
#include "MidiPage.h"
#include "MixerSection.h"
#include "MyTabComp.h"
#include "UnitStatusLine.h"
#include "EditorTexts.h"
#include "editor/EditorState.h"
#include "editor/dialogs/DialogLookAndFeel.h"
#include "link/Autosaver.h"
#include "link/MappingPaste.h"

#include <atomic>
#include <memory>
#include <thread>

namespace NsT4a
{
class MainComp : public juce::Component, public juce::Button::Listener, public juce::ComboBox::Listener, public EditorView
{
public:
    /** The editor's area (850 × 720) and the unit status line below it. */
    static constexpr int windowWidth = 850, windowHeight = 720 + UnitStatusLine::height;
    /** The right-click menu's items. */
    enum MenuItem : int
    {
        resetToDefaults = 1, removeThisDaw = 2, clearCurrentButton = 3, undoItem = 10, redoItem = 11,
        copyControlItem = 20, pasteControlItem, copySlotItem, pasteSlotItem, copyUnitItem, pasteUnitItem,
        exportDawItem = 30, importDawItem = 31, printSheetItem = 32, importSysExItem = 33, followDawItem = 40
    };

    explicit MainComp (int productId);
    /** Stores the document in the settings file and releases the input port. */
    ~MainComp() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;

    // What the views and the device link ask of the editor.
    void stabilizeControls() override;
    void mainUpdate() override;
    void showMenu() override;
    void showNotice (const juce::String& text) override { unitStatusLine.showNotice (text); }
    void updWith (MappableButton& control, juce::ComboBox& box);
    void setEnaForFuncBtn (const juce::String& funcName, bool enabled) override;

    /** The right-click menu as it would open now. */
    juce::PopupMenu createMenu() const;
    /** Acts on an item of the right-click menu. */
    void menuItemChosen (int itemId);
    /** Adapts the surface tabs and the unit chooser to a unit; always true. */
    bool updTabs (int productId);
    /** Adapts the page tabs to a control; false outside cids 1..252. */
    bool updSubTabs (int cid);
    /** Shows and labels the LOCK button for a control. */
    void updLockBtn (int cid, int lock);
    void clearToggleStates();
    void setToggleStates (MappableButton& control);
    /** Sends the edited unit's mapping over the current output port. */
    juce::Result doSending (int);
    void doFwug();

    /** Takes back the last edit (Ctrl+Z) or applies it again (Ctrl+Shift+Z, Ctrl+Y); the
        views, the slots' DAWs and the slot-send flags follow the document. */
    void undoEdit();
    void redoEdit();

    /** Copies the selected control (Ctrl+C), the current slot or the current unit; pastes
        it onto the selected control (Ctrl+V), the current slot or the current unit as one
        undo step, or says in one line why it may not. */
    void copyClip (MappingClip::Kind kind);
    void pasteClip (MappingClip::Kind kind);
    const MappingClip& getClip() const noexcept { return clip; }

    /** Writes the current slot's DAW mapping of the edited unit to a DAW file the user
        chooses; reads a DAW file into the current slot as one undo step (into another DAW
        of the same protocol only when the user agrees), or says why it may not. */
    void exportDaw();
    void importDaw();

    /** Reads a SysEx dump (*.syx) the user chooses into the unit it was taken from (an
        extender's into the edited T4-B) as one undo step, like a load, and says what the
        dump could not give back; or says why it is refused. */
    void importSysEx();
    void importSysExFrom (const juce::File& chosen);

    /** A save or load of a mapping file is running (the editor is disabled meanwhile). */
    bool isFileJobRunning() const noexcept { return fileJobRunning; }
    /** Title of the window: the product, the version and the processor. */
    static juce::String windowTitle();

    juce::ComboBox& getUnitChooser() { return *unitChooser; }
    MyTabComp& getSurfaceTabs() { return surfaceTabs; }
    DistinctTabComp& getPageTabs() { return pageTabs; }
    MixerSection& getMixerSection() { return mixerSection; }
    FuncSection& getFuncSection() { return funcSection; }
    FuncPage& getFuncPage() { return *funcPage; }
    HotkeyPage& getHotkeyPage() { return hotkeyPage; }
    MidiPage& getMidiPage() { return midiPage; }
    juce::TextButton& getFwugButton() { return *fwugButton; }
    juce::TextButton& getLockButton() { return *lockButton; }
    juce::TextButton& getConnButton() { return *connButton; }
    juce::TextButton& getSendButton() { return *sendButton; }
    juce::TextButton& getSaveButton() { return *saveButton; }
    juce::TextButton& getLoadButton() { return *loadButton; }
    VexaLogo& getVexaLogo() { return vexaLogo; }
    ProdLogo& getProdLogo() { return prodLogo; }
    UnitStatusLine& getUnitStatusLine() { return unitStatusLine; }

private:
    /** The look of every message box while the editor stands (first made, last gone). */
    DialogLookAndFeel dialogLook;
    std::unique_ptr<juce::ComboBox> unitChooser;
    MyTabComp surfaceTabs { juce::TabbedButtonBar::TabsAtTop };
    MixerSection mixerSection;
    FuncSection funcSection;
    DistinctTabComp pageTabs { juce::TabbedButtonBar::TabsAtTop };
    std::unique_ptr<FuncPage> funcPage;
    HotkeyPage hotkeyPage;
    MidiPage midiPage;
    juce::TooltipWindow tooltipWindow { nullptr, 700 };
    juce::Image logoImage, productImage;
    VexaLogo vexaLogo;
    ProdLogo prodLogo;
    std::unique_ptr<juce::TextButton> fwugButton, saveAsDefaButton, lockButton, connButton, sendButton, saveButton, loadButton;
    UnitStatusLine unitStatusLine;
    MappingClip clip;

    bool fileJobRunning = false;
    std::thread fileWorker;
    std::unique_ptr<Autosaver> autosaver; // writes the document to the settings file after each edit

    void selectControl (MappableButton& control);
    void followDocument();
    void toggleLock();
    void importDawFrom (const juce::File& chosen);
    void saveFile();
    void loadFile();
    /** Asks where to save the printable sheet of the edited unit's current slot (PNG or
        PDF by the file's extension) and writes it. */
    void printSheet();
    /** Runs work off the message thread with the editor disabled and a busy cursor; done
        runs on the message thread afterwards. A second job while one runs is refused. */
    void runFileJob (std::function<juce::Result()> work, std::function<void (juce::Result)> done);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComp)
};
} // namespace NsT4a
