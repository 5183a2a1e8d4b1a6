// The MIDI page: plain MIDI messages in a Mackie mode, HUI functions in the Pro Tools mode.

#include "PagesFixture.h"
#include "editor/EditorTexts.h"
#include "model/ControlIds.h"
#include "model/FunctionCatalogue.h"
#include "model/MsgType.h"

using namespace NsT4a;
using Rect = juce::Rectangle<int>;

namespace
{
// Drives the MIDI page through its boxes and name field, then reads the result back from the
// control's node in the live document. start chooses the DAW of the first slot, sets the captions
// and selects a control; pick changes a box, and prop shows what was stored. The mode decides what
// a pick means: a part of a MIDI message in a Mackie mode, a function or one of its two values in
// Pro Tools mode. Tests that write nodes directly call update or select before the next pick, so
// that the page reads them.
class MidiPageTest : public t4atest::PagesTest
{
protected:
    /** Picks an item of a box by its index, as the user does. */
    static void pick (juce::ComboBox& box, int index)
    {
        // The index counts from zero and is not the item id. The synchronous notification runs the
        // page's handler before the call returns, and the message loop then delivers whatever was
        // posted. Picking the item already selected notifies nobody.
        box.setSelectedItemIndex (index, juce::sendNotificationSync);
        t4atest::runMessages (20);
    }
};
} // namespace

TEST_F (MidiPageTest, LayoutAndCaptions)
{
    start (CtlMode::cubase, 118); // a knob: the rotation pair shows
    midiPage.resized();
    for (auto [label, box, k] : { std::tuple { &midiPage.getTypeLabel(), (juce::Component*) &midiPage.getTypeBox(), 0 },
                                  std::tuple { &midiPage.getChanLabel(), (juce::Component*) &midiPage.getChanBox(), 1 },
                                  std::tuple { &midiPage.getValueLabel(), (juce::Component*) &midiPage.getValueBox(), 2 },
                                  std::tuple { &midiPage.getRotaLabel(), (juce::Component*) &midiPage.getRotaBox(), 3 } })
    {
        // Each box starts one caption height below its caption: 33 + 28 = 61, 302 + 28 = 330.
        const int captionY[] = { 33, 123, 212, 302 }, boxY[] = { 61, 151, 240, 330 };
        EXPECT_EQ (label->getBounds(), Rect (22, captionY[k], 177, 28)) << k;
        EXPECT_EQ (box->getBounds(), Rect (22, boxY[k], 177, 28)) << k;
    }
    EXPECT_TRUE (midiPage.getRotaBox().isVisible());
    EXPECT_EQ (midiPage.getRotaBox().getItemText (1), "2) Numerical");
    EXPECT_EQ (midiPage.getTypeLabel().getText(), StrTypeBox);

    select (136); // a fader: no rotation
    EXPECT_FALSE (midiPage.getRotaBox().isVisible());
    EXPECT_FALSE (midiPage.getNameEditor().isVisible());

    start (CtlMode::proTools, 30);
    EXPECT_EQ (midiPage.getTypeLabel().getText(), "Function");
    EXPECT_EQ (midiPage.getChanLabel().getText(), "Value 1");
    EXPECT_EQ (midiPage.getValueLabel().getText(), "Value 2");
    EXPECT_TRUE (midiPage.getNameEditor().isVisible());
}

TEST_F (MidiPageTest, MackieMessageBecomesMidiOnceComplete)
{
    start (CtlMode::cubase, 30);
    // Starts from an empty message: channel 0 and value -1 must leave both boxes without a
    // selection. Otherwise the first pick could already complete a message.
    node (30).setProperty (Tags::chan, 0, nullptr);
    node (30).setProperty (Tags::value, -1, nullptr);
    node (30).setProperty (Tags::msgValue, -1, nullptr);
    node (30).setProperty (Tags::vtype, "null", nullptr);
    midiPage.update();
    ASSERT_EQ (midiPage.getChanBox().getSelectedItemIndex(), -1);
    ASSERT_EQ (midiPage.getValueBox().getSelectedItemIndex(), -1);

    // The type alone turns channel 0 into 1, but with the value still at -1 the control must stay
    // "null" and the slot unmarked in bChged.
    pick (midiPage.getTypeBox(), MsgType::cc);
    EXPECT_EQ (prop (30, Tags::type).toString(), "cc");
    EXPECT_EQ ((int) prop (30, Tags::chan), 1);
    EXPECT_EQ (midiPage.getChanBox().getSelectedId(), 1);
    EXPECT_EQ (prop (30, Tags::vtype).toString(), "null"); // no value yet
    EXPECT_FALSE (bChged[0]);

    pick (midiPage.getValueBox(), 74);
    EXPECT_EQ ((int) prop (30, Tags::msgValue), 74);
    EXPECT_EQ ((int) prop (30, Tags::value), 74);
    EXPECT_EQ (prop (30, Tags::vtype).toString(), "midi");
    EXPECT_EQ (prop (30, Tags::name).toString(), "CC 74");
    EXPECT_TRUE (bChged[0]);

    pick (midiPage.getChanBox(), 9);
    EXPECT_EQ ((int) prop (30, Tags::chan), 10);
}

TEST_F (MidiPageTest, KnobMessagesReachEveryLayer)
{
    start (CtlMode::live, 117);
    pick (midiPage.getTypeBox(), MsgType::note);
    pick (midiPage.getValueBox(), 60);
    pick (midiPage.getRotaBox(), 1);
    EXPECT_EQ ((int) prop (117, Tags::rota), 2);
    // Knob 117 is the second of its row; its counterparts on layers 2 to 5 lie 16 apart. They take
    // over the message but must keep their own id.
    for (const int cid : { 198, 214, 230, 246 })
    {
        EXPECT_EQ (prop (cid, Tags::vtype).toString(), "midi") << cid;
        EXPECT_EQ ((int) prop (cid, Tags::msgValue), 60) << cid;
        EXPECT_EQ ((int) prop (cid, Tags::id), cid);
    }
}

TEST_F (MidiPageTest, HuiButtonFunctionsZonesAndPorts)
{
    start (CtlMode::proTools, 30);

    // A catalogue function: its zone and port are selected with it.
    pick (midiPage.getTypeBox(), 5);
    EXPECT_EQ ((int) prop (30, Tags::v1), PtBtnValuePair[5].zone);
    EXPECT_EQ ((int) prop (30, Tags::v2), PtBtnValuePair[5].port);
    EXPECT_EQ ((int) prop (30, Tags::value), 5);
    EXPECT_EQ (prop (30, Tags::vtype).toString(), "hui");

    // A pair no function has: the user function 122 with a name of its pair.
    int zone = -1, portIndex = -1;
    // Finds the first pair for which v1v2toFnIndex gives a negative index. Setting zone ends both
    // loops, since each of them tests zone < 0.
    for (int z = 0; z < 30 && zone < 0; ++z)
        for (int p = 0; p < (int) PtBtnV2.size() && zone < 0; ++p)
            if (v1v2toFnIndex (z, PtBtnV2[(size_t) p]) < 0)
                zone = z, portIndex = p;
    ASSERT_GE (zone, 0);
    const int port = PtBtnV2[(size_t) portIndex];
    // The zone is its own index in the box, while the port is picked by its position in PtBtnV2.
    // So v2 must hold port, not portIndex.
    pick (midiPage.getChanBox(), zone);
    pick (midiPage.getValueBox(), portIndex);
    EXPECT_EQ ((int) prop (30, Tags::v1), zone);
    EXPECT_EQ ((int) prop (30, Tags::v2), port);
    EXPECT_EQ ((int) prop (30, Tags::value), 122);
    EXPECT_EQ (midiPage.getTypeBox().getSelectedItemIndex(), 122);

    // "(blank)": no zone, no port, a HUI control at once.
    pick (midiPage.getTypeBox(), 0);
    EXPECT_EQ ((int) prop (30, Tags::v1), -1);
    EXPECT_EQ ((int) prop (30, Tags::v2), -1);
    EXPECT_EQ (prop (30, Tags::vtype).toString(), "hui");
    EXPECT_EQ (midiPage.getChanBox().getSelectedItemIndex(), -1);
}

TEST_F (MidiPageTest, HuiFadersAndKnobsTakeTheirAxisValue)
{
    struct Case { int cid, axis, function; const char* name; };
    // The stored function counts from zero and the name from one: function 3 gives "Volume 4". The
    // name follows the function and not the control, as 138 is the third fader and 121 the sixth
    // knob.
    for (const auto& c : { Case { 138, 32, 3, "Volume 4" }, Case { 121, 64, 6, "Pan 7" } })
    {
        SCOPED_TRACE (c.cid);
        start (CtlMode::proTools, c.cid);
        EXPECT_FALSE (midiPage.getChanBox().isVisible());
        pick (midiPage.getTypeBox(), c.function);
        EXPECT_EQ ((int) prop (c.cid, Tags::v1), c.axis);
        EXPECT_EQ ((int) prop (c.cid, Tags::v2), c.function);
        EXPECT_EQ (prop (c.cid, Tags::vtype).toString(), "hui");
        EXPECT_EQ (prop (c.cid, Tags::name).toString(), c.name);
    }
}

TEST_F (MidiPageTest, NamingAMessage)
{
    start (CtlMode::cubase, 40);
    pick (midiPage.getTypeBox(), MsgType::cc);
    pick (midiPage.getChanBox(), 2);
    pick (midiPage.getValueBox(), 61);
    auto& field = midiPage.getNameEditor();
    // A typed name sets diyNameQ and leaves the message value alone; emptying the field clears the
    // flag.
    field.setText ("Cue", juce::sendNotificationSync);
    EXPECT_EQ (prop (40, Tags::vtype).toString(), "midi");
    EXPECT_EQ (prop (40, Tags::name).toString(), "Cue");
    EXPECT_EQ ((int) prop (40, Tags::diyNameQ), 1);
    EXPECT_EQ ((int) prop (40, Tags::msgValue), 61);
    field.setText ("", juce::sendNotificationSync);
    EXPECT_EQ ((int) prop (40, Tags::diyNameQ), 0);
}

TEST_F (MidiPageTest, ALockedButtonEditsItsOwnNode)
{
    start (CtlMode::cubase, 23);
    for (const int cid : lcdColumnCids (7))
        node (cid).setProperty (Tags::lockedBy, 7, nullptr);
    // Selects again because the locks were written after start had refreshed the page. The picks
    // must land in node 23, and node 7, which lockedBy names, must not get the 62.
    select (23);
    pick (midiPage.getTypeBox(), MsgType::cc);
    pick (midiPage.getChanBox(), 3);
    pick (midiPage.getValueBox(), 62);
    EXPECT_EQ ((int) prop (23, Tags::msgValue), 62);
    EXPECT_NE ((int) prop (7, Tags::msgValue), 62);
}
