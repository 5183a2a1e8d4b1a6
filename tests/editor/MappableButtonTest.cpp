// The LCD buttons: a drag onto another LCD button swaps the two mappings, unless a
// lock or the Pro Tools mode forbids it; and the tooltip follows the slot's DAW.

#include "SurfaceFixture.h"
#include "editor/FuncSection.h"
#include "editor/SurfaceState.h"
#include "model/ControlText.h"

using namespace NsT4a;

namespace
{
// Fixture that puts a real FuncSection on top of the store: controls 5, 9 and 11 get known names,
// and the tests then send mouse events straight to the LCD buttons and compare store, button texts
// and the global drag state afterwards.
class LcdDrag : public t4atest::SurfaceTest
{
protected:
    void SetUp() override
    {
        SurfaceTest::SetUp();
        chooseDaw (0, CtlMode::cubase);
        section = std::make_unique<FuncSection>();
        section->setBounds (0, 0, 594, 595);
        for (const int cid : { 5, 9, 11 })
            name (cid, "Fn" + juce::String (cid));
        // Called after the names are written, so that the buttons show them; the tooltip test
        // reads "Fn9" without another update.
        section->update();
    }

    void TearDown() override
    {
        // The section is destroyed before the base fixture is torn down, the reverse of the order
        // in SetUp.
        section.reset();
        SurfaceTest::TearDown();
    }

    static void name (int cid, const juce::String& text)
    {
        auto node = liveStore().getControl (cid);
        node.setProperty (Tags::vtype, "func", nullptr);
        node.setProperty (Tags::name, text, nullptr);
    }
    static juce::String nameOf (int cid) { return liveStore().getControl (cid).getProperty (Tags::name); }

    // Control ids count from 1 but getLcdButton() takes an index from 0, so control 5 is index 4.
    MappableDragButton& lcd (int cid) { return section->getButtonSection().getLcdButton (cid - 1); }

    /** Presses LCD button `from`, drags it onto button `to` and releases it there; then
        the pointer enters `to` at the release position, or 30 pixels beside it. */
    void dragOnto (int from, int to, bool pointerMovedAway = false)
    {
        auto& source = lcd (from);
        auto& target = lcd (to);
        const auto start = source.getPosition();
        const juce::Point<float> grip (10.0f, 10.0f);
        // Where the pointer is on the screen while it holds the button, and where it lets go.
        const auto pressAt = source.getScreenPosition().toFloat() + grip;
        const auto dropAt = target.getScreenPosition().toFloat() + grip;
        // Reads the source's position afresh on each call, because event positions are relative to
        // the button and the button may move during the drag. With a target 200 pixels to the
        // right, the drag event is at x = 210; if the button has followed by 200, the release is
        // at x = 10 again.
        const auto local = [&source] (juce::Point<float> screen) { return screen - source.getScreenPosition().toFloat(); };

        source.mouseDown (t4atest::mouseAt (source, local (pressAt)));
        source.mouseDrag (t4atest::mouseAt (source, local (dropAt), true));
        const auto upEvent = t4atest::mouseAt (source, local (dropAt), true);
        // Taken before mouseUp(), because the event converts through the button's current position
        // and the button is back at its start afterwards.
        releasePosition = upEvent.getScreenPosition();
        source.mouseUp (upEvent);
        EXPECT_EQ (source.getPosition(), start); // back in its place

        // The swap depends on this point: entering exactly where the button was released completes
        // it, while 30 pixels beside it (x = 40 instead of 10 in the target) must leave the
        // mappings alone.
        const auto enterAt = dropAt + (pointerMovedAway ? juce::Point<float> (30.0f, 0.0f) : juce::Point<float>());
        target.mouseEnter (t4atest::mouseAt (target, enterAt - target.getScreenPosition().toFloat()));
    }

    std::unique_ptr<FuncSection> section;
    juce::Point<int> releasePosition;
};

struct ClickCounter final : juce::Button::Listener
{
    int clicks = 0;
    void buttonClicked (juce::Button*) override { ++clicks; }
};
} // namespace

TEST_F (LcdDrag, DraggingFiveOntoNineSwapsTheirMappings)
{
    // A second property besides the name shows that the whole mapping moves, not just its label.
    liveStore().getControl (9).setProperty (Tags::chan, 7, nullptr);
    ClickCounter clicks;
    lcd (9).addListener (&clicks);

    dragOnto (5, 9);
    // Runs the pending messages before the results, including the click count, are checked.
    t4atest::runMessages();

    EXPECT_EQ (nameOf (5), "Fn9");
    EXPECT_EQ (nameOf (9), "Fn5");
    EXPECT_EQ ((int) liveStore().getControl (5).getProperty (Tags::chan), 7);
    // The ids stay with their positions; only the mapping around them is exchanged.
    EXPECT_EQ ((int) liveStore().getControl (5).getProperty (Tags::id), 5);
    EXPECT_EQ ((int) liveStore().getControl (9).getProperty (Tags::id), 9);
    EXPECT_EQ (lcd (5).getButtonText(), "Fn9");
    EXPECT_EQ (lcd (9).getButtonText(), "Fn5");
    EXPECT_TRUE (bChged[0]);
    EXPECT_EQ (clicks.clicks, 1); // the target is selected
    EXPECT_FALSE (g_dragged);
    EXPECT_FALSE (g_dragging);
    // The last button is the source of the drag, although the click went to the target.
    EXPECT_EQ (g_lastBtn, &lcd (5));
    EXPECT_EQ (g_lastMouseUpPosition, releasePosition);
    // The counter is a local, while the button lives until TearDown, so it must be unregistered
    // here.
    lcd (9).removeListener (&clicks);
}

TEST_F (LcdDrag, RefusedSwapsChangeNothing)
{
    struct Case
    {
        const char* why;
        int from, to, mode;
        std::function<void()> prepare;
        bool pointerMoved;
    };
    // Locks are tried on either side, and a lock holding the button's own id (5 on 5) refuses just
    // like a foreign one (37 on 9). The last row has no lock, so only the pointer position can
    // stop the swap.
    const Case cases[] = {
        { "target locked to another button", 5, 9, CtlMode::cubase,
          [] { liveStore().getControl (9).setProperty (Tags::lockedBy, 37, nullptr); }, false },
        { "source locked", 5, 9, CtlMode::cubase,
          [] { liveStore().getControl (5).setProperty (Tags::lockedBy, 5, nullptr); }, false },
        { "fixed Pro Tools button 11 as target", 5, 11, CtlMode::proTools, [] {}, false },
        { "fixed Pro Tools button 11 as source", 11, 5, CtlMode::proTools, [] {}, false },
        { "released over empty space, pointer moved on", 5, 9, CtlMode::cubase, [] {}, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        chooseDaw (0, c.mode);
        for (const int cid : { 5, 9, 11 })
            name (cid, "Fn" + juce::String (cid));
        c.prepare();
        // Cleared after the preparation, so a set flag can only come from the drag.
        bChged[0] = false;
        // A ValueTree is a reference to shared data; without the deep copy the comparison below
        // would compare the slot with itself.
        const auto before = liveStore().getSlot (-1, -1).createCopy();

        dragOnto (c.from, c.to, c.pointerMoved);
        t4atest::runMessages();

        EXPECT_TRUE (liveStore().getSlot (-1, -1).isEquivalentTo (before));
        EXPECT_FALSE (bChged[0]);
        EXPECT_FALSE (g_dragged); // the drag has ended either way
        // Removes the locks for the next case; a leftover 37 on button 9 would refuse the last
        // case for the wrong reason.
        for (const int cid : { 5, 9, 11 })
            liveStore().getControl (cid).setProperty (Tags::lockedBy, 0, nullptr);
    }
}

TEST_F (LcdDrag, FirstEnterWithoutAPressOnlyEndsThePendingRelease)
{
    resetDragState();
    // The reset leaves the flag set, and without that the check after mouseEnter() would prove
    // nothing.
    ASSERT_TRUE (g_dragged);
    const auto before = liveStore().getSlot (-1, -1).createCopy();
    lcd (9).mouseEnter (t4atest::mouseAt (lcd (9), { 5.0f, 5.0f }));
    EXPECT_FALSE (g_dragged);
    EXPECT_TRUE (liveStore().getSlot (-1, -1).isEquivalentTo (before));
}

TEST_F (LcdDrag, TooltipFollowsTheSlotsDaw)
{
    EXPECT_EQ (lcd (9).getTooltip(), "Fn9");
    chooseDaw (0, 0);
    // The section is refreshed by hand after the DAW change, before tooltip and text are expected
    // to be empty.
    section->update();
    EXPECT_TRUE (lcd (9).getTooltip().isEmpty());
    EXPECT_TRUE (lcd (9).getButtonText().isEmpty());
}
