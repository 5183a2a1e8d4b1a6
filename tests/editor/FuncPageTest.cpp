// The function page: the DAW choice of the slot, the grid of the DAW's functions, and
// assigning a function to the selected control.

#include "PagesFixture.h"
#include "editor/EditorColours.h"
#include "editor/MyTabComp.h"
#include "model/ControlIds.h"
#include "model/FunctionCatalogue.h"

using namespace NsT4a;
using Rect = juce::Rectangle<int>;

namespace
{
// Chooses DAWs, functions and search texts on the function page and checks the grid, the document
// and the change flags after each step. Most tests call start with a DAW and a control, click a
// function through choose, and then read the control's node. The grid's contents are shared
// globals: g_funcs holds the names, g_funcVals the matching function values, and g_usedFuncStrings
// the names to grey out. Clicks and typed text take effect through the message loop, so
// runMessages comes before the checks. Two tests at the end cover the colour constants and the
// page tabs.
class FuncPageTest : public t4atest::PagesTest
{
protected:
    /** Clicks the function button of a name, as the user does. */
    void choose (const juce::String& name)
    {
        auto* b = funcButton (name);
        // A failed ASSERT leaves this helper alone; the calling test goes on.
        ASSERT_NE (b, nullptr) << name;
        // triggerClick posts the click, so nothing has happened until the message loop has run.
        b->triggerClick();
        t4atest::runMessages (30);
    }
};
} // namespace

TEST_F (FuncPageTest, LayoutAndDawList)
{
    EXPECT_EQ (funcPage.getModeLabel().getBounds(), Rect (22, 5, 177, 28));
    EXPECT_EQ (funcPage.getModeBox().getBounds(), Rect (22, 33, 177, 28));
    EXPECT_EQ (funcPage.getFunctionLabel().getBounds(), Rect (22, 67, 177, 28));
    EXPECT_EQ (funcPage.getSearchField().getBounds(), Rect (4, 97, 214, 26));
    EXPECT_EQ (funcPage.getTabs().getBounds(), Rect (0, 125, 222, 472));
    EXPECT_EQ (funcPage.getFuncLayer().getWidth(), 212);
    // No DAW yet: the grid is only as tall as the words that say so.
    EXPECT_LE (funcPage.getFuncLayer().getHeight(), funcPage.getViewport().getHeight());
    // Three columns, 69 pixels apart from x = 2, in rows 30 apart from y = 3. Button 4 is in
    // column 1, row 1: 69 + 2 = 71 and 30 + 3 = 33. Button 127 is in column 1, row 42: 42 * 30 + 3
    // = 1263.
    EXPECT_EQ (funcPage.getFuncLayer().getFuncButton (4).getBounds(), Rect (71, 33, 70, 27));
    EXPECT_EQ (funcPage.getFuncLayer().getFuncButton (127).getBounds(), Rect (71, 1263, 70, 27));

    auto& box = funcPage.getModeBox();
    ASSERT_EQ (box.getNumItems(), 18);
    EXPECT_EQ (box.getItemText (0), "1) Bitwig");
    // Item ids are the mode numbers and count from 1, because a combo box uses 0 for "nothing
    // selected".
    EXPECT_EQ (box.getItemId (17), 18);
    EXPECT_FALSE (box.getItemText (2).containsChar ('\n'));
    EXPECT_EQ (box.getSelectedId(), 0); // no DAW yet
}

TEST_F (FuncPageTest, ChoosingTheSlotsDaw)
{
    funcPage.getModeBox().setSelectedId (CtlMode::cubase, juce::sendNotificationSync);
    // With -1 for slot and unit, the store gives the slot that the page has just changed.
    EXPECT_EQ ((int) liveStore().getSlot (-1, -1).getProperty (Tags::current), (int) CtlMode::cubase);
    EXPECT_EQ (g_daw_indexes[0], (int) CtlMode::cubase);
    EXPECT_TRUE (bChged[0]);
    // Counts the DAW changes that were carried out; it must still be 1 after the repeated choice
    // below.
    EXPECT_EQ (stabilized, 1);
    EXPECT_FALSE (g_funcs.isEmpty()); // the grid follows the new DAW

    // The DAW the slot already has: nothing happens.
    bChged[0] = false;
    // A combo box sends no notification for the id it already shows. Clearing it silently first
    // makes the next line reach the page's handler, which then has to notice that the slot runs
    // Cubase already.
    funcPage.getModeBox().setSelectedId (0, juce::dontSendNotification);
    funcPage.getModeBox().setSelectedId (CtlMode::cubase, juce::sendNotificationSync);
    EXPECT_FALSE (bChged[0]);
    EXPECT_EQ (stabilized, 1);
}

TEST_F (FuncPageTest, GridListsTheNamedFunctionsOfTheDaw)
{
    // first and last bound the function values on offer. For mode 0 the last is below the first,
    // which makes an empty range.
    struct Case { int mode; int first, last; };
    for (const auto c : { Case { 0, 0, -1 }, Case { CtlMode::cubase, 0, 127 }, Case { CtlMode::live, 0, 127 },
                          Case { CtlMode::proTools, 1, 121 } })
    {
        SCOPED_TRACE (c.mode);
        chooseDaw (0, c.mode);
        // chooseDaw sets up the slot; the grid and its globals are rebuilt by this call.
        funcPage.updDawBtnNames();

        juce::StringArray expected;
        juce::Array<int> values;
        // Mode 0 is no DAW and has no table: mode - 1 would index before the first one.
        if (c.mode > 0)
            for (int v = c.first; v <= c.last; ++v)
                if (const auto name = juce::String ((*DAWs()[(size_t) c.mode - 1])[(size_t) v]).trim(); name.isNotEmpty())
                {
                    // Functions without a name are skipped, so a grid position is not a function
                    // value. The values are collected beside the names for that reason.
                    expected.add (name);
                    values.add (v);
                }
        EXPECT_EQ (g_funcs, expected);
        EXPECT_EQ (g_funcVals, values);

        int visible = 0;
        for (int i = 0; i < FuncLayer::numFuncButtons; ++i)
        {
            auto& b = funcPage.getFuncLayer().getFuncButton (i);
            if (! b.isVisible())
                continue;
            // Counted by visible buttons, so both the order and the pairing of name and value are
            // checked.
            EXPECT_EQ (b.getButtonText(), expected[visible]);
            EXPECT_EQ (b.getIntValue(), values[visible]);
            ++visible;
        }
        EXPECT_EQ (visible, expected.size());
        // No button beyond them keeps an earlier DAW's name.
        for (int i = expected.size(); i < FuncLayer::numFuncButtons; ++i)
            EXPECT_TRUE (funcPage.getFuncLayer().getFuncButton (i).getButtonText().isEmpty()) << i;
    }
    // Pro Tools never offers "(blank)" nor the user pair.
    EXPECT_FALSE (g_funcVals.contains (0));
    // Pro Tools was the last case, so the globals still hold its list. Values 122 to 127 must not
    // be in it.
    EXPECT_LE (g_funcVals.getLast(), 121);
}

TEST_F (FuncPageTest, AssigningAFunctionWritesTheNodeAndMarksTheSlot)
{
    start (CtlMode::cubase, 18);
    const auto chosen = freeFunction (2);
    choose (chosen);
    // The value is the index into the DAW's function table, as the lookup in cbFuncs below
    // confirms, and the note message carries the same number.
    const int v = prop (18, Tags::value);
    EXPECT_EQ (prop (18, Tags::name).toString(), chosen);
    EXPECT_EQ (prop (18, Tags::vtype).toString(), "func");
    EXPECT_EQ (prop (18, Tags::type).toString(), "note");
    EXPECT_EQ ((int) prop (18, Tags::msgValue), v);
    EXPECT_EQ ((int) prop (18, Tags::chan), 0);
    // A function's own name replaces a name typed by the user, so the mark for the latter is off.
    EXPECT_EQ ((int) prop (18, Tags::diyNameQ), 0);
    EXPECT_EQ (juce::String (cbFuncs()[(size_t) v]).trim(), chosen);
    EXPECT_TRUE (bChged[0]);
    EXPECT_EQ (lcdButtons.getButtonSection().getLcdButton (17).getButtonText(), chosen);

    // The chosen function is selected and disabled: a second click changes nothing.
    auto* marker = funcButton (chosen);
    EXPECT_FALSE (marker->isEnabled());
    // Cleared so that a flag set after this can only come from the second click.
    bChged[0] = false;
    marker->triggerClick();
    t4atest::runMessages (30);
    EXPECT_FALSE (bChged[0]);
}

TEST_F (FuncPageTest, KnobAndPushButtonAssignmentsReachEveryLayer)
{
    // The targets are 16 ids apart, one for each layer. Control 191 is the first of its own
    // targets, while 118 is not among its four.
    struct Case { int cid; std::array<int, 4> layers; };
    for (const auto c : { Case { 118, { 199, 215, 231, 247 } }, Case { 191, { 191, 207, 223, 239 } } })
    {
        SCOPED_TRACE (c.cid);
        start (CtlMode::live, c.cid);
        choose (freeFunction (3));
        const auto source = node (c.cid);
        for (const int target : c.layers)
        {
            auto copy = node (target).createCopy();
            EXPECT_EQ ((int) copy.getProperty (Tags::id), target);
            // The id is the one property that must differ between the layers. It is checked, then
            // set to the source's in the copy, so that everything else can be compared at once.
            copy.setProperty (Tags::id, c.cid, nullptr);
            EXPECT_TRUE (copy.isEquivalentTo (source)) << target;
        }
    }
    EXPECT_NE (prop (118, Tags::name), prop (120, Tags::name)); // only the same knob
}

TEST_F (FuncPageTest, ALockedLcdButtonEditsItsLockTarget)
{
    start (CtlMode::cubase, 4);
    for (const int cid : lcdColumnCids (4))
        node (cid).setProperty (Tags::lockedBy, 20, nullptr);
    // Copied after lockedBy was written, so a difference later means that the assignment touched
    // the locked button itself.
    const auto ownBefore = node (4).createCopy();
    // start had selected the control before it was locked; selecting it again lets the page see
    // the lock.
    select (4);
    const auto chosen = freeFunction (1);
    choose (chosen);
    // The function goes to control 20, the one named by lockedBy, and control 4 keeps its own
    // mapping underneath.
    EXPECT_EQ (prop (20, Tags::name).toString(), chosen);
    EXPECT_TRUE (node (4).isEquivalentTo (ownBefore));
    // Every button of the linked column shows the new function.
    EXPECT_EQ (lcdButtons.getButtonSection().getLcdButton (35).getButtonText(), chosen);
    EXPECT_EQ (lcdButtons.getButtonSection().getLcdButton (3).getButtonText(), chosen);
}

TEST_F (FuncPageTest, FunctionsInUseAreDisabled)
{
    start (CtlMode::cubase, 30);
    // Transport functions always count as used; a name in use in the slot too,
    // whatever its case or blanks.
    const auto inUse = freeFunction (0), free = freeFunction (1);
    g_usedFuncStrings.add ("  " + inUse.toUpperCase() + " ");
    // Adding to the global list does not touch the buttons, so they are refreshed here.
    funcPage.getFuncLayer().disableFuncBtns();
    for (const auto& name : { juce::String ("Play"), juce::String ("Stop"), inUse })
    {
        ASSERT_NE (funcButton (name), nullptr) << name;
        EXPECT_FALSE (funcButton (name)->isEnabled()) << name;
    }
    // The counterpart: a function that is not in use stays enabled.
    EXPECT_TRUE (funcButton (free)->isEnabled());

    // Names are matched without regard to case here as well.
    funcPage.setEnaForFuncBtn (inUse.toLowerCase(), true);
    EXPECT_TRUE (funcButton (inUse)->isEnabled());
    funcPage.setEnaForFuncBtn ("no such function", false); // nothing happens
}

TEST_F (FuncPageTest, FixedProToolsButtonsAndNoSelectionAreLeftAlone)
{
    start (CtlMode::proTools, 11);
    const auto before = liveStore().getSlot (-1, -1).createCopy();
    // Clicked by index, since it does not matter which function it is: control 11 is fixed in Pro
    // Tools and takes none.
    funcPage.getFuncLayer().getFuncButton (5).triggerClick();
    t4atest::runMessages (30);
    EXPECT_TRUE (liveStore().getSlot (-1, -1).isEquivalentTo (before));

    // With no control selected there is no node to write to, and the click must leave the slot as
    // it is.
    g_lastMappable = nullptr;
    funcPage.getFuncLayer().getFuncButton (6).triggerClick();
    t4atest::runMessages (30);
    EXPECT_TRUE (liveStore().getSlot (-1, -1).isEquivalentTo (before));
    EXPECT_FALSE (bChged[0]);
}

TEST_F (FuncPageTest, SelectingAControlMarksItsFunction)
{
    start (CtlMode::cubase, 18);
    const auto chosen = freeFunction (4);
    choose (chosen);
    // A control that holds a hotkey has no function to mark, so selecting it must also take the
    // mark off the earlier button.
    node (5).setProperty (Tags::vtype, "hotkey", nullptr);
    select (5);
    EXPECT_FALSE (funcButton (chosen)->getToggleState());
    select (18);
    ASSERT_NE (funcPage.getFuncLayer().getSelectedFuncButton(), nullptr);
    EXPECT_EQ (funcPage.getFuncLayer().getSelectedFuncButton()->getButtonText(), chosen);
    EXPECT_TRUE (funcPage.getFuncLayer().getSelectedFuncButton()->getToggleState());
}

TEST_F (FuncPageTest, TheSearchFieldNarrowsTheGridAndLeavesTheDocumentAlone)
{
    start (CtlMode::cubase, 18);
    const auto chosen = freeFunction (3);
    choose (chosen);
    const auto slotBefore = liveStore().getSlot (-1, -1).createCopy();
    // Cleared after the assignment, so the check near the end sees changes made by searching.
    bChged[0] = false;
    // A copy of the full list, kept as the reference for each filtered grid.
    const auto allFunctions = g_funcs;
    auto& field = funcPage.getSearchField();
    auto& layer = funcPage.getFuncLayer();

    const auto visibleNames = [&]
    {
        juce::StringArray names;
        for (int i = 0; i < FuncLayer::numFuncButtons; ++i)
            if (auto& b = layer.getFuncButton (i); b.isVisible())
                names.add (b.getButtonText());
        return names;
    };

    // Typed as the user types it; the case of the text does not matter.
    for (const auto& typed : juce::StringArray { "PLA", "play", chosen.substring (1).toUpperCase() })
    {
        SCOPED_TRACE (typed);
        // Cleared without a change message; the insertion that follows sends one, as typing does.
        field.setText ({}, false);
        field.insertTextAtCaret (typed);
        t4atest::runMessages (30);
        // The text may stand anywhere in a name. The third case leaves out the first letter of the
        // chosen function and is still expected to find it.
        juce::StringArray expected;
        for (const auto& name : allFunctions)
            if (name.containsIgnoreCase (typed))
                expected.add (name);
        // Without a hit, two empty lists would compare equal and prove nothing.
        ASSERT_FALSE (expected.isEmpty());
        EXPECT_EQ (visibleNames(), expected);

        // Packed from the top left, in grid order.
        int k = 0;
        for (int i = 0; i < FuncLayer::numFuncButtons; ++i)
            if (auto& b = layer.getFuncButton (i); b.isVisible())
            {
                // The place follows k, the number of buttons shown so far, and not the button's
                // index, so hidden buttons leave no gaps. The sixth hit, k = 5, stands at (2 * 69
                // + 2, 30 + 3) = (140, 33).
                EXPECT_EQ (b.getPosition(), juce::Point<int> ((k % 3) * 69 + 2, (k / 3) * 30 + 3)) << b.getButtonText();
                ++k;
            }
    }
    // "Play" is in use: still greyed out among the found ones; the chosen function stays marked.
    field.setText ("pla");
    t4atest::runMessages (30);
    ASSERT_NE (funcButton ("Play"), nullptr);
    EXPECT_FALSE (funcButton ("Play")->isEnabled());
    field.setText (chosen);
    t4atest::runMessages (30);
    ASSERT_NE (funcButton (chosen), nullptr);
    EXPECT_TRUE (funcButton (chosen)->getToggleState());

    // Text that no function has leaves the grid empty; Escape clears the field and brings all back.
    field.setText ("zzzz");
    t4atest::runMessages (30);
    EXPECT_TRUE (visibleNames().isEmpty());
    // Handed straight to the field, so the test needs no keyboard focus.
    field.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    t4atest::runMessages (30);
    EXPECT_TRUE (field.getText().isEmpty());
    EXPECT_EQ (visibleNames(), allFunctions);

    // The field itself wrote nothing.
    EXPECT_TRUE (liveStore().getSlot (-1, -1).isEquivalentTo (slotBefore));
    EXPECT_FALSE (bChged[0] || bChged[1] || bChged[2]);

    // A knob shows no functions, whatever the field holds; a DAW change keeps the filter.
    field.setText ("pla");
    t4atest::runMessages (30);
    layer.showFunctions (false);
    EXPECT_TRUE (visibleNames().isEmpty());
    // The handler runs within this call, so the grid can be read without running messages. It
    // shows functions again, still filtered by the text in the field.
    funcPage.getModeBox().setSelectedId (CtlMode::live, juce::sendNotificationSync);
    for (const auto& name : visibleNames())
        EXPECT_TRUE (name.containsIgnoreCase ("pla")) << name;
    // The loop above passes on an empty grid, so this check is needed as well.
    EXPECT_FALSE (visibleNames().isEmpty());
}

namespace
{
// Copied while this file's statics are made, when the framework's may not be made yet.
const std::array<juce::Colour, 6> earlyColours { g_layerColors[0], g_layerColors[1], g_layerColors[2],
                                                 g_layerColors[3], g_layerColors[4], commonTabColor };
} // namespace

TEST (EditorColours, TheNamedColoursHoldTheirValuesBeforeAnyViewIsMade)
{
    // C++ does not fix the order in which the statics of different source files are made. A colour
    // built from another file's object could have been copied into earlyColours while still blank,
    // and the comparison would show it.
    const std::array<juce::Colour, 6> named { juce::Colours::lightskyblue, juce::Colours::green, juce::Colours::yellow,
                                              juce::Colours::mediumpurple, juce::Colours::red, juce::Colours::cadetblue };
    EXPECT_EQ (earlyColours, named);
}

TEST (TabComponents, ThePageTabsShowTheCurrentOneInSkyBlue)
{
    DistinctTabComp tabs (juce::TabbedButtonBar::TabsAtTop);
    // The last argument hands each page over to the tab component, which deletes it.
    for (const auto* name : { "FUNCTION", "HOTKEY", "MIDI" })
        tabs.addTab (name, commonTabColor, new juce::Component(), true);
    tabs.setCurrentTabIndex (2);
    EXPECT_EQ (tabs.getTabBackgroundColour (2), juce::Colours::skyblue);
    tabs.setCurrentTabIndex (1);
    EXPECT_EQ (tabs.getTabBackgroundColour (1), juce::Colours::skyblue);
    // The tab that was left gets back the colour it was added with; the highlight must not stay on
    // two tabs.
    EXPECT_EQ (tabs.getTabBackgroundColour (2), juce::Colours::cadetblue);
    EXPECT_EQ (tabs.getHighlightedIndex(), 1);
}
