// What a control shows in the editor and on its LCD.

#include "model/ControlText.h"
#include "model/TextFormat.h"
#include "support/DefaultDocument.h"
#include "support/ProcessState.h"

#include <gtest/gtest.h>

using namespace NsT4a;

namespace
{
// Every test starts from a fresh copy of the default document with Bitwig as the current slot's
// DAW, so its edits to control nodes can't reach another test.
class ControlTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        t4atest::resetProcessWideState();
        store = t4atest::defaultDocumentCopy();
        useMode (CtlMode::bitwig);
    }

    // Controls are looked up in the node of the current mode, so after this call the same cid
    // reads another mapping: 116 is "CC 16" in Bitwig and "Pan 1" in Pro Tools.
    void useMode (int mode) { store.getSlot().setProperty (Tags::current, mode, nullptr); }

    // Only a placeholder, which SetUp replaces with the document copy.
    CtlStore store { juce::ValueTree (Tags::store) };
};
} // namespace

TEST_F (ControlTextTest, DefaultsShowTheirNames)
{
    EXPECT_EQ (getLabelText (store, 1), "Track");
    EXPECT_EQ (getLabelText (store, 54), "Rename");
    EXPECT_EQ (getLabelText (store, 116), "CC 16");
    EXPECT_EQ (getLabelText (store, 136), "PB 1");
    EXPECT_EQ (getLabelText (store, 41), ""); // nothing
    // The LCD text is two lines of eight characters in one string, here " Dupli- " and "  cate  ".
    EXPECT_EQ (Defa::getFormattedSendingText (store.getControl (56)), " Dupli-   cate  ");
    EXPECT_EQ (Defa::getFormattedSendingText (store.getControl (116)), " CC 16          ");
    EXPECT_EQ (Defa::getFormattedSendingText (store.getControl (41)), juce::String::repeatedString (" ", 16));

    useMode (CtlMode::proTools);
    EXPECT_EQ (getLabelText (store, 11), "Insert*");
    EXPECT_EQ (getLabelText (store, 116), "Pan 1");
    EXPECT_EQ (getLabelText (store, 144), "VolumeM");
}

TEST_F (ControlTextTest, NoDawOrNothingShowsNothing)
{
    // Without a DAW the lookup still finds Bitwig's nodes, so the empty text must come from the
    // mode and not from a missing control.
    useMode (0);
    for (int cid : { 1, 54, 116, 136 })
        EXPECT_EQ (getLabelText (store, cid), "") << cid;

    useMode (CtlMode::cubase);
    clearProps (store.getControl (7));
    EXPECT_EQ (getLabelText (store, 7), "");
}

TEST_F (ControlTextTest, LockedButtonShowsTheOtherMappingWithItsOwnKind)
{
    useMode (CtlMode::proTools);
    auto target = store.getControl (37);
    target.setProperty (Tags::vtype, "hui", nullptr);
    target.setProperty (Tags::value, 3, nullptr);
    target.setProperty (Tags::diyNameQ, 0, nullptr);
    // The lock makes button 5 show the mapping of control 37, while its own mapping stays in its
    // node.
    store.getControl (5).setProperty (Tags::lockedBy, 37, nullptr);

    // Button 5 shows button function 3; the same node seen from a knob names knob function 3.
    EXPECT_EQ (getLabelText (store, 5), "Rewind");
    EXPECT_EQ (labelTextOfControl (target, 116, CtlMode (CtlMode::proTools)), "Pan 4");

    // With this flag set, the node's own name wins over the name of the function.
    target.setProperty (Tags::diyNameQ, 1, nullptr);
    target.setProperty (Tags::name, "My Own", nullptr);
    EXPECT_EQ (getLabelText (store, 5), "My Own");
}

TEST_F (ControlTextTest, HotkeyAndMouseTexts)
{
    auto node = store.getControl (60);
    // The name has to be empty, or it would be shown instead of the text built from modifiers and
    // key.
    node.setProperty (Tags::name, "", nullptr);
    node.setProperty (Tags::ctrl, true, nullptr);
    node.setProperty (Tags::keyname, "page up", nullptr);
    // The editor text has no blanks around it; the LCD keeps its two lines.
    EXPECT_EQ (getLabelText (store, 60), "Ctrl   pageup");
    // The label above has 13 characters without its outer blanks, and the LCD text keeps all 16.
    EXPECT_EQ (Defa::getFormattedSendingText (node).length(), 16);

    node.setProperty (Tags::vtype, "mouse", nullptr);
    // With Ctrl cleared the mouse action's name stands alone, and it keeps its inner blank, unlike
    // the "page up" key above.
    node.setProperty (Tags::ctrl, false, nullptr);
    node.setProperty (Tags::keyname, "Wheel Up", nullptr);
    EXPECT_EQ (getLabelText (store, 60), "Wheel Up");

    node.setProperty (Tags::vtype, "midi", nullptr);
    node.setProperty (Tags::type, "program", nullptr);
    // The program number is shown as stored, so 5 gives "PC 5" and not "PC 6".
    node.setProperty (Tags::msgValue, 5, nullptr);
    EXPECT_EQ (getLabelText (store, 60), "PC 5");
    EXPECT_EQ (Defa::getFormattedSendingText (node), getFormattedText ("PC 5"));
}
