/*
 * Lets the user choose the DAW of the current slot and assign one of its functions to the selected
 * control. The page rebuilds the grid from the DAW's name table: it blanks the buttons, hands
 * names and numbers to the first ones, then has the layer fit, filter and pack them. A click in
 * the grid writes the function to the document under one named edit. The slot and the selected
 * control come from the globals g_iSlot and g_lastMappable, not from parameters. The buttons are
 * made once and reused, so their text and visibility tell whether they stand for a function at the
 * moment.
 */
#include "FuncPage.h"

#include "link/DocumentHistory.h"
#include "EditorColours.h"
#include "EditorTexts.h"
#include "LabelFit.h"
#include "ViewportTab.h"
#include "SurfaceState.h"
#include "editor/EditorState.h"
#include "link/Host.h"
#include "link/HostState.h"
#include "link/SlotState.h"
#include "model/ControlIds.h"
#include "model/ControlText.h"
#include "model/CtlValueType.h"
#include "model/FunctionCatalogue.h"
#include "model/Indexes.h"
#include "model/MsgType.h"

#include <algorithm>

// Entry i of both arrays belongs to grid button i, because updDawBtnNames clears and fills them
// together. A search filter hides buttons but leaves these arrays whole.
juce::StringArray g_funcs;
juce::Array<int> g_funcVals;

namespace NsT4a
{
namespace
{
constexpr int funcColumns = 3;
/** The HUI button functions the grid offers: 0 is "(blank)", 122 the user-defined pair. */
constexpr int firstHuiGridFunc = 1, lastHuiGridFunc = 121;
/** Mackie functions are note numbers: status nibble of a note. */
constexpr int noteNibble = 9;
/** How many entries of the in-use list are compared. */
constexpr int maxUsedFuncsCompared = 252;
/** The row of the search field above the grid. */
constexpr int searchHeight = 30;
/** The grid's cells: three columns, overlapping by one pixel. */
constexpr int cellWidth = 70, cellHeight = 27, cellPitchX = 69, cellPitchY = 30, gridX = 2, gridY = 3;
/** The room the reason for an empty grid takes, and its font height. */
constexpr int reasonHeight = 90;
constexpr float reasonFontHeight = 15.0f;
} // namespace

void ModeComboBox::mouseDown (const juce::MouseEvent& e)
{
    // Id 0 is JUCE's value for no selection. In that case the flag stays as it was and only the
    // base class handles the click.
    if (const int id = getSelectedId(); id != 0)
    {
        g_updDawText = true;
        setSelectedId (id, juce::sendNotification);
    }
    juce::ComboBox::mouseDown (e);
}

//==============================================================================
FuncLayer::FuncLayer()
{
    style.setCornerRadius (2.0f);
    // addChildComponent leaves the buttons hidden; layoutFuncButtons shows those in use.
    for (int i = 0; i < numFuncButtons; ++i)
    {
        auto& button = funcButtons[(size_t) i];
        button = std::make_unique<MappableButton> (juce::String());
        button->setColour (juce::TextButton::buttonColourId, buttonGrey);
        button->setColour (juce::TextButton::buttonOnColourId, buttonGrey);
        button->setLookAndFeel (&style);
        // buttonClicked acts on group 0 only, so this number marks a button as part of the grid.
        button->setGroupId (0);
        button->setControlId (i);
        button->setComponentID ("GOTCHA");
        addChildComponent (*button);
        button->addListener (this);
    }
}

FuncLayer::~FuncLayer()
{
    // style is declared after funcButtons and is therefore destroyed first. The buttons must let
    // go of it here, since a JUCE look-and-feel must not die while a component still uses it.
    for (auto& button : funcButtons)
        button->setLookAndFeel (nullptr);
}

void FuncLayer::paint (juce::Graphics& g)
{
    g.fillAll (bkgGrey);
    const auto reason = getEmptyReason();
    if (reason.isEmpty())
        return;
    juce::AttributedString text;
    text.setJustification (juce::Justification::centred);
    text.append (reason, juce::Font (reasonFontHeight), textWhite);
    juce::TextLayout layout;
    // The same reasonHeight that getContentHeight returns for an empty grid, so the text fits the
    // layer: 90 pixels less 8 above and 8 below leaves 74.
    const auto area = getLocalBounds().withHeight (reasonHeight).reduced (12, 8).toFloat();
    layout.createLayout (text, area.getWidth());
    layout.draw (g, area);
}

juce::Rectangle<int> FuncLayer::cellBounds (int k)
{
    // For k = 4 the column is 1 and the row is 1, which gives x = 69 + 2 = 71 and y = 30 + 3 = 33.
    return { (k % funcColumns) * cellPitchX + gridX, (k / funcColumns) * cellPitchY + gridY, cellWidth, cellHeight };
}

juce::String FuncLayer::getEmptyReason() const
{
    // numShown dates from the last layoutFuncButtons, so the answer is right only after the grid
    // has been laid out.
    if (numShown > 0)
        return {};
    // The slot is clamped so that the array is read within its bounds whatever g_iSlot holds.
    const bool dawChosen = CtlMode (g_daw_indexes[juce::jlimit (0, MyConf::numSlots - 1, g_iSlot)]).isValid();
    if (! dawChosen)
        return StrGridNoDaw;
    // The names are tested without regard to the filter. If some exist and functions are switched
    // on, only the filter can have hidden them all, which leaves the last reason below.
    const bool anyNamed = std::any_of (funcButtons.begin(), funcButtons.end(),
                                       [] (const auto& b) { return b->getButtonText().isNotEmpty(); });
    if (! functionsShown || ! anyNamed)
        return StrGridNoFunctionOfKind;
    return StrGridNoMatch;
}

int FuncLayer::getContentHeight() const
{
    // Zero must be handled first, as the formula below would ask for a cell in row -1.
    if (numShown == 0)
        return reasonHeight;
    // Rounds up to whole rows: 4 buttons give (4 + 2) / 3 = 2 rows. Cell 3 then ends at y = 33 +
    // 27 = 60, and the margin makes the height 63.
    const int rows = (numShown + funcColumns - 1) / funcColumns;
    return cellBounds ((rows - 1) * funcColumns).getBottom() + gridY;
}

void FuncLayer::fitNames()
{
    std::vector<LabelFit::Placed> names;
    // All cells have the same size, so the text area of cell 0 serves for every name. Names hidden
    // by the filter are measured too, which keeps the font height steady while the user types a
    // search.
    const auto area = LabelFit::textArea (cellBounds (0));
    for (auto& button : funcButtons)
        if (button->getButtonText().isNotEmpty())
            names.push_back ({ button->getButtonText(), area });
    style.setTextHeight (LabelFit::fittedHeight (names, LabelFit::Sizes::functionName));
}

void FuncLayer::resized()
{
    layoutFuncButtons();
}

void FuncLayer::layoutFuncButtons()
{
    int shown = 0;
    for (int i = 0; i < numFuncButtons; ++i)
    {
        auto& button = *funcButtons[(size_t) i];
        const auto text = button.getButtonText();
        const bool show = functionsShown && text.isNotEmpty() && (filter.isEmpty() || text.containsIgnoreCase (filter));
        // Only shown buttons use up a cell: if just buttons 5 and 9 pass the filter, they take
        // cells 0 and 1. A hidden button is parked at its own index, where it does not show.
        button.setBounds (cellBounds (show ? shown++ : i));
        button.setVisible (show);
    }
    // Must be stored before setSize, because getContentHeight reads it. A changed size calls
    // resized and so comes back here once more; that pass finds the same height and the recursion
    // ends.
    numShown = shown;
    // As tall as its rows: the viewport scrolls only when they do not all fit.
    setSize (getWidth(), getContentHeight());
    // An unchanged size causes no repaint by itself, yet the reason drawn by paint may differ: two
    // empty grids are equally tall.
    repaint();
}

void FuncLayer::showFunctions (bool shown)
{
    functionsShown = shown;
    // The names may have changed since the last call, so the common font height is worked out
    // again before the layout.
    fitNames();
    layoutFuncButtons();
}

void FuncLayer::setFilter (const juce::String& text)
{
    // Blanks at the ends do not count, so typing a space after a word causes no new layout.
    if (text.trim() == filter)
        return;
    filter = text.trim();
    layoutFuncButtons();
    // Has to follow the layout, since update marks visible buttons only and the selected function
    // may just have come into view or left it.
    update();
}

void FuncLayer::buttonClicked (juce::Button* clicked)
{
    auto* button = dynamic_cast<MappableButton*> (clicked);
    if (button == nullptr || button->getGroupId() != 0 || g_lastMappable == nullptr)
        return;

    const auto store = Host::getInstance()->getCtlStore();
    const int cid = g_lastMappable->getControlId();
    if (controlIsHuiConstButton (cid, store.getCtlMode()))
        return;

    const int slotIndex = store.getSlotIndex();
    const CtlMode mode ((int) store.getModel (-1).getChild (slotIndex).getProperty (Tags::current, 0));
    auto modeNode = store.getModel (-1).getChild (slotIndex).getChild (base0 (mode));
    // Every check that can refuse the click stands before the first change, so a refused click
    // leaves both the marked button and the document as they were.
    if (! modeNode.isValid() || ! checkCid (cid))
        return;

    // The assigned function's button is on and disabled; the one before it is released here. It
    // may already be off, because update clears the mark but keeps the pointer.
    if (selectedFuncButton != nullptr && selectedFuncButton->getToggleState())
    {
        selectedFuncButton->setToggleState (false, juce::dontSendNotification);
        selectedFuncButton->setEnabled (true);
    }
    selectedFuncButton = button;
    button->setToggleState (true, juce::dontSendNotification);
    button->setEnabled (false);

    const auto node = modeNode.getChild (base0 (cid));
    const int lock = node.getProperty (Tags::lockedBy, MyConf::CidNil);
    const int v = button->getIntValue();
    // The name is looked up from the function number and the kind of message, not taken from the
    // button's text.
    const auto name = Defa::getNamedFuncForMidi (mode, mode.isMack() ? noteNibble : ctlTypeForCid (cid).getType(), v, 0).trim();

    // Opens the named edit before any property is written; all the writes below then go through
    // the same undo manager.
    beginDocumentEdit (juce::String (StrActAssign).replace ("%FUNC%", name).replace ("%CTL%", controlDisplayName (cid)));
    auto* um = documentUndo();
    auto target = effectiveNodeInMode (modeNode, cid);
    // Clearing comes first, or it would take away the properties written next.
    clearProps (target, um);
    target.setProperty (Tags::type, MsgType::slugForType (MsgType::note), um);
    target.setProperty (Tags::chan, 0, um);
    // update finds the button to mark by this value, and only when vtype is that of a function.
    target.setProperty (Tags::value, v, um);
    target.setProperty (Tags::msgValue, v, um);
    target.setProperty (Tags::name, name, um);
    // 0 says that the name was not typed by the user. The hotkey page sets 1 for a typed name, and
    // blanks the name of a control at 0 when it records keys.
    target.setProperty (Tags::diyNameQ, 0, um);
    target.setProperty (Tags::vtype, CtlValueType::slugForType (CtlValueType::func), um);

    copyToKnobLayers (modeNode, cid, um);

    if (lock > MyConf::CidNil)
        refreshLcdColumn (cid, lock);

    ::mainUpdate();
    g_lastMappable->updateText();
    bChged[slotIndex] = true;
}

void FuncLayer::update()
{
    // The old mark goes before the checks, so a control without a function leaves none. The
    // pointer itself stays, which is why users of it must also look at the toggle state.
    if (selectedFuncButton != nullptr)
        selectedFuncButton->setToggleState (false, juce::dontSendNotification);
    if (g_lastMappable == nullptr)
        return;

    const auto text = g_lastMappable->getLabelText();
    const auto node = Host::getInstance()->getCtlStore().getControl (g_lastMappable->getControlId());
    if (node.getProperty (Tags::vtype).toString() != CtlValueType::slugForType (CtlValueType::func) || text.isEmpty())
        return;

    const int v = node.getProperty (Tags::value, 0);
    // Hidden buttons still hold the numbers of an earlier DAW: only the grid's own count.
    for (auto& button : funcButtons)
        if (button->isVisible() && button->getIntValue() == v)
        {
            selectedFuncButton = button.get();
            button->setToggleState (true, juce::dontSendNotification);
        }
}

void FuncLayer::disableFuncBtns()
{
    // With an empty list the buttons keep the state they have, including those disabled earlier.
    if (g_usedFuncStrings.isEmpty())
        return;

    const int compared = juce::jmin (maxUsedFuncsCompared, g_usedFuncStrings.size());
    for (auto& button : funcButtons)
    {
        const auto text = button->getButtonText().trim();
        if (text.isEmpty())
            continue;
        // Enabled first and disabled again on a match, so that a function no longer in the list
        // becomes available.
        button->setEnabled (true);
        for (int i = 0; i < compared; ++i)
            if (text.equalsIgnoreCase (g_usedFuncStrings[i].trim()))
                button->setEnabled (false);
    }
}

void FuncLayer::setEnaForFuncBtn (const juce::String& funcName, bool enabled)
{
    // Hidden buttons are searched too, so a function filtered out of view still gets its new
    // state.
    for (auto& button : funcButtons)
        if (button->getButtonText().equalsIgnoreCase (funcName))
        {
            button->setEnabled (enabled);
            return;
        }
}

//==============================================================================
FuncPage::FuncPage()
{
    modeBox = std::make_unique<ModeComboBox>();
    // Item ids are the mode numbers and start at 1, because JUCE keeps 0 for no selection. The
    // item index is thus one less than the mode.
    for (int m = 1; m <= numModes; ++m)
        modeBox->addItem (juce::String (m) + ") " + CtlMode (m).getName().removeCharacters ("\n"), m);
    // Set silently: showing the stored DAW must not run comboBoxChanged as if the user had chosen
    // it.
    modeBox->setSelectedId (g_daw_indexes[juce::jlimit (0, MyConf::numSlots - 1, g_iSlot)], juce::dontSendNotification);
    modeBox->addListener (this);

    tabs = std::make_unique<juce::TabbedComponent> (juce::TabbedButtonBar::TabsAtTop);
    funcLayer = new FuncLayer();
    viewport = addViewportTab (*tabs, "Functions", bkgGrey, 1, funcLayer);

    modeLabel = std::make_unique<juce::Label> (juce::String(), JstrMode);
    modeLabel->setJustificationType (juce::Justification::centred);
    functionLabel = std::make_unique<juce::Label> (juce::String(), "Function");
    functionLabel->setJustificationType (juce::Justification::centred);

    searchField = std::make_unique<juce::TextEditor>();
    searchField->setTextToShowWhenEmpty (StrFindFunction, juce::Colours::grey);
    searchField->setSelectAllWhenFocused (true);
    searchField->onTextChange = [this] { searchChanged(); };
    // searchChanged is called outright, so the grid resets whether or not clear reports a change.
    // A repeated call with the same text ends early in setFilter.
    searchField->onEscapeKey = [this] { searchField->clear(); searchChanged(); };
    searchField->onReturnKey = [this] { searchChanged(); };

    addAndMakeVisible (*modeBox);
    addAndMakeVisible (*searchField);
    addAndMakeVisible (*tabs);
    addAndMakeVisible (*modeLabel);
    addAndMakeVisible (*functionLabel);
}

void FuncPage::paint (juce::Graphics& g)
{
    g.fillAll (buttonGrey);
}

void FuncPage::resized()
{
    const int w = (int) (0.8 * getWidth());
    const int rowHeight = 28;
    // The gap is 5.6, and each sum is cut to whole pixels: the rows start at y = 5, 33 and 67, the
    // search field's strip at 95 and the tabs at 125.
    const double gap = rowHeight * 0.2;
    const int x = (getWidth() - w) / 2;
    modeLabel->setBounds (x, (int) gap, w, rowHeight);
    modeBox->setBounds (x, (int) (gap + rowHeight), w, rowHeight);
    functionLabel->setBounds (x, (int) (2 * gap + 2 * rowHeight), w, rowHeight);

    auto rest = getLocalBounds();
    rest.removeFromTop ((int) (2 * gap + 3 * rowHeight));
    searchField->setBounds (rest.removeFromTop (searchHeight).reduced (4, 2));
    tabs->setBounds (rest);
    // The layer sets its own height from its rows; the viewport places it.
    funcLayer->setSize (rest.getWidth() - 10, funcLayer->getContentHeight());
}

void FuncPage::revealSelectedFunction()
{
    auto* selected = funcLayer->getSelectedFuncButton();
    // Only a button that stands for the selected control's function is on.
    if (selected == nullptr || ! selected->isVisible() || ! selected->getToggleState())
        return;
    const auto shown = viewport->getViewArea();
    // A button that shows whole causes no scrolling. Otherwise one at y = 153 moves the view to
    // 153 - 30 - 3 = 120, just above the row before it at 123, while the first row stops at 0.
    if (shown.getY() <= selected->getY() && selected->getBottom() <= shown.getBottom())
        return;
    // From the top of the row above the selected one, so that both show whole.
    viewport->setViewPosition (0, juce::jmax (0, selected->getY() - cellPitchY - gridY));
}

void FuncPage::searchChanged()
{
    funcLayer->setFilter (searchField->getText());
    // Matches are packed from the top left, so a view left scrolled down could miss them.
    viewport->setViewPosition (0, 0);
}

void FuncPage::comboBoxChanged (juce::ComboBox* box)
{
    if (box != modeBox.get())
        return;
    // The index is -1 while no item is selected.
    const int n = modeBox->getSelectedItemIndex();
    if (n < 0)
        return;

    const int newMode = n + 1;
    const auto* live = Host::getInstance();
    // The slot already has this DAW, so no edit is begun and the undo history gains no empty step.
    if ((int) live->getCtlModeOfSlot (g_iSlot + 1, modelIndexForPid (g_pid) + 1) == newMode)
        return;

    beginDocumentEdit (juce::String (StrActDaw).replace ("%DAW%", CtlMode (newMode).getName().removeCharacters ("\n"))
                           .replace ("%SLOT%", juce::String (g_iSlot + 1)));
    live->getCtlStore().getSlot (-1, -1).setProperty (Tags::current, newMode, documentUndo());
    // Every unit's slot runs the slot's DAW: recorded in the same step, so an undo takes it back everywhere.
    setSlotDaw (live->getCurrentMap(), g_iSlot, newMode, documentUndo());
    stabilizeControls();
    ::mainUpdate();
    // The new list starts at its first row, or shows the selected control's function.
    revealSelectedFunction();
    bChged[g_iSlot] = true;
}

void FuncPage::updDawBtnNames()
{
    // Emptied too: a button beyond this DAW's functions must not keep an earlier DAW's
    // name, which selecting a control would show again.
    for (int i = 0; i < FuncLayer::numFuncButtons; ++i)
    {
        auto& button = funcLayer->getFuncButton (i);
        button.setVisible (false);
        button.setEnabled (true);
        button.setButtonText ({});
    }
    g_funcs.clear();
    g_funcVals.clear();

    const CtlMode mode (g_daw_indexes[juce::jlimit (0, MyConf::numSlots - 1, g_iSlot)]);
    if (! mode.isValid())
    {
        funcLayer->showFunctions (true); // empty, and says why
        return;
    }

    const auto& table = *DAWs()[(size_t) base0 (mode)];
    // Mackie modes offer their whole table from 0, HUI modes only 1 to 121.
    const int first = mode.isMack() ? 0 : firstHuiGridFunc;
    const int last = mode.isMack() ? (int) table.size() - 1 : lastHuiGridFunc;
    int k = 0;
    for (int v = first; v <= last; ++v)
    {
        const auto name = juce::String (table[(size_t) v]).trim();
        if (name.isEmpty())
            continue;
        // k advances for named entries only: if 0 and 2 have names and 1 has none, buttons 0 and 1
        // carry the numbers 0 and 2. At most numFuncButtons entries may be named, as getFuncButton
        // does not check its index.
        auto& button = funcLayer->getFuncButton (k++);
        button.setIntValue (v);
        button.setButtonText (name);
        g_funcs.add (name);
        g_funcVals.add (v);
    }
    // Called once all names are set, since the font height depends on every one of them.
    funcLayer->showFunctions (true);
    // A new list starts at its first row.
    viewport->setViewPosition (0, 0);
}

void FuncPage::setEnaForFuncBtn (const juce::String& funcName, bool enabled)
{
    funcLayer->setEnaForFuncBtn (funcName, enabled);
}

// The leading :: reaches the free function; without it the method would call itself.
void FuncPage::stabilizeControls()
{
    ::stabilizeControls();
}
} // namespace NsT4a
