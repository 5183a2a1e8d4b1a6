// The surface view: where every control sits, what it stands for, and what the slot,
// slot-send, layer and fader-selector buttons do.

#include "SurfaceFixture.h"
#include "editor/EditorColours.h"
#include "editor/EditorState.h"
#include "editor/FuncSection.h"
#include "editor/MixerSection.h"
#include "editor/SurfaceState.h"
#include "firmware/product/UpgraderSwitches.h"
#include "link/protocol/EncoderState.h"
#include "link/MyTimer.h"
#include "model/ControlText.h"
#include "model/SlotSendSettings.h"

using namespace NsT4a;
using Rect = juce::Rectangle<int>;

namespace
{
// Builds the mixer and function sections and checks their geometry, the control ids behind their
// buttons, and what clicks and updates do to the view, the globals and the live document. Button
// clicks are posted with triggerClick, so the message loop has to run before their effect can be
// read; the fader selector notifies synchronously instead. Mappings and DAW choices go into the
// document first, and a click or update then brings them into view. Since globals such as g_iSlot
// and g_slotSendSettings outlive a section, the base fixture resets the process-wide state before
// and after each test.
class SurfaceView : public t4atest::SurfaceTest
{
protected:
    std::unique_ptr<MixerSection> makeMixer (int width = 594)
    {
        auto mixer = std::make_unique<MixerSection>();
        mixer->setBounds (0, 0, width, 595);
        return mixer;
    }
};

// Left edges of the eight columns. The step is 65 pixels except between the fifth and sixth, 269
// to 335, where it is 66, so a single formula would not fit.
const int columnX[8] = { 9, 74, 139, 204, 269, 335, 400, 465 };
} // namespace

TEST_F (SurfaceView, ControlsSitWhereThePictureHasThem)
{
    auto mixer = makeMixer();
    auto& m = *mixer;
    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE (i);
        const int x = columnX[i];
        EXPECT_EQ (m.getKnobLabel (i).getBounds(), Rect (x, 32, 52, 25));
        EXPECT_EQ (m.getKnobButton (i).getBounds(), Rect (x + 6, 57, 40, 40));
        EXPECT_EQ (m.getKnobPushButton (i).getBounds(), Rect (x, 99, 52, 25));
        // Channel buttons are numbered row by row: index 19 is row 2, column 3, and sits at x 204,
        // y 130 + 70 = 200.
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ (m.getChannelButton (row * 8 + i).getBounds(), Rect (x, 130 + 35 * row, 52, 32));
        EXPECT_EQ (m.getFaderLabel (i).getBounds(), Rect (x - 1, 301, 52, 25));
        EXPECT_EQ (m.getFaderButton (i).getBounds(), Rect (x + 5, 326, 40, 80));
        EXPECT_EQ (m.getFaderTouchButton (i).getBounds(), Rect (x - 1, 408, 52, 25));
        if (i < numKnobLayers)
        {
            EXPECT_EQ (m.getLayerButton (i).getBounds(), Rect (x, 276, 52, 25));
        }
    }
    for (int j = 0; j < 3; ++j)
    {
        EXPECT_EQ (m.getSlotButton (j).getBounds(), Rect (105 + 136 * j, 2, 112, 24));
        EXPECT_EQ (m.getSlotSendButton (j).getBounds(), Rect (220 + 136 * j, 7, 13, 13));
    }
    EXPECT_EQ (m.getModeLabel().getBounds(), Rect (62, 2, 36, 26));
    EXPECT_EQ (m.getPedalLabel (0).getBounds(), Rect (93, 518, 54, 28));
    EXPECT_EQ (m.getPedalLabel (1).getBounds(), Rect (278, 518, 54, 28));
    EXPECT_EQ (m.getPedalButton (0).getBounds(), Rect (150, 518, 54, 28));
    EXPECT_EQ (m.getPedalButton (1).getBounds(), Rect (335, 518, 54, 28));
    EXPECT_EQ (m.getFaderSelector().getBounds(), Rect (464, 518, 86, 28));

    // A wider section moves only the slot row and the mode label.
    mixer->setSize (700, 595);
    // The slot row stays centred: the extra 700 - 594 = 106 pixels move it by half, 53, so 105
    // becomes 158 and the mode label goes from 62 to 115. The last send toggle lies two slot steps
    // of 136 and another 115 to the right of the first slot button.
    EXPECT_EQ (m.getSlotButton (0).getBounds(), Rect (158, 2, 112, 24));
    EXPECT_EQ (m.getSlotSendButton (2).getBounds(), Rect (158 + 272 + 115, 7, 13, 13));
    EXPECT_EQ (m.getModeLabel().getBounds(), Rect (115, 2, 36, 26));
    EXPECT_EQ (m.getKnobButton (7).getBounds(), Rect (471, 57, 40, 40));
    EXPECT_EQ (m.getFaderSelector().getBounds(), Rect (464, 518, 86, 28));
}

TEST_F (SurfaceView, EachControlKnowsItsCidGroupColourAndCaption)
{
    auto mixer = makeMixer();
    auto& m = *mixer;
    // One entry per run of consecutive cids: get (i) must stand for firstCid + i, and label (i) is
    // the caption the button must point to, or null. Slot, send and layer buttons all count from
    // 1, so only the group tells them apart.
    struct Family
    {
        const char* name;
        std::function<MappableButton&(int)> get;
        int count, firstCid, group;
        juce::Colour colour;
        std::function<juce::Label*(int)> label;
    };
    auto none = [] (int) -> juce::Label* { return nullptr; };
    const Family families[] = {
        { "slot", [&] (int i) -> MappableButton& { return m.getSlotButton (i); }, 3, 1, 3, buttonGrey, none },
        { "send", [&] (int i) -> MappableButton& { return m.getSlotSendButton (i); }, 3, 1, 4, buttonGrey, none },
        { "layer", [&] (int i) -> MappableButton& { return m.getLayerButton (i); }, 5, 1, 2, buttonGrey, none },
        { "knob", [&] (int i) -> MappableButton& { return m.getKnobButton (i); }, 8, 116, 1, transparentGrey,
          [&] (int i) { return &m.getKnobLabel (i); } },
        { "push", [&] (int i) -> MappableButton& { return m.getKnobPushButton (i); }, 8, 189, 1, bkgGrey, none },
        { "record row", [&] (int i) -> MappableButton& { return m.getChannelButton (i); }, 8, 99, 1, buttonGrey, none },
        { "lower rows", [&] (int i) -> MappableButton& { return m.getChannelButton (8 + i); }, 24, 165, 1, buttonGrey, none },
        { "fader", [&] (int i) -> MappableButton& { return m.getFaderButton (i); }, 8, 136, 1, transparentGrey,
          [&] (int i) { return &m.getFaderLabel (i); } },
        { "touch", [&] (int i) -> MappableButton& { return m.getFaderTouchButton (i); }, 8, 127, 1, bkgGrey, none },
        { "pedal", [&] (int i) -> MappableButton& { return m.getPedalButton (i); }, 2, 125, 1, transparentGrey, none },
    };
    for (const auto& f : families)
        for (int i = 0; i < f.count; ++i)
        {
            SCOPED_TRACE (juce::String (f.name) + " " + juce::String (i));
            auto& b = f.get (i);
            EXPECT_EQ (b.getControlId(), f.firstCid + i);
            EXPECT_EQ (b.getGroupId(), f.group);
            EXPECT_EQ (b.findColour (juce::TextButton::buttonColourId), f.colour);
            EXPECT_EQ (b.findColour (juce::TextButton::buttonOnColourId), f.colour);
            EXPECT_EQ (b.getLabel(), f.label (i));
            EXPECT_TRUE (b.isVisible());
        }

    EXPECT_EQ (m.getSlotButton (1).getButtonText(), "2");
    EXPECT_EQ (m.getLayerButton (4).getButtonText(), "5");
    EXPECT_EQ (m.getPedalLabel (1).getText(), "PEDAL B");
    EXPECT_EQ (m.getModeLabel().getText(), "DAW");
    EXPECT_EQ (m.getFaderSelector().getItemText (1), "Master");
    EXPECT_EQ (m.getFaderSelector().getSelectedId(), 1);

    // The styles: the send toggles fill red when on, the layer outlines take their colours.
    auto* send = dynamic_cast<RivoLookAndFeel*> (&m.getSlotSendButton (0).getLookAndFeel());
    ASSERT_NE (send, nullptr);
    EXPECT_TRUE (send->getCenterDot());
    EXPECT_EQ (send->getOutlineOnColor(), juce::Colours::red);
    EXPECT_EQ (send->getCornerRadius(), 7.0f);
    auto* layer3 = dynamic_cast<RivoLookAndFeel*> (&m.getLayerButton (2).getLookAndFeel());
    ASSERT_NE (layer3, nullptr);
    EXPECT_EQ (layer3->getOutlineOnColor(), juce::Colours::yellow);
    auto* channel = dynamic_cast<RivoLookAndFeel*> (&m.getChannelButton (0).getLookAndFeel());
    ASSERT_NE (channel, nullptr);
    EXPECT_EQ (channel->getOutlineColor(), juce::Colours::black);
}

TEST_F (SurfaceView, StartUpDutiesAndInitialToggles)
{
    // Leaves old values in the globals before the section is built. The constructor must clear the
    // version number, the texts and the sending data, but has to take over g_iSlot and the send
    // settings: with slot index 1 current, toggle 0 is off, 1 is on as its own, and 2 is on
    // through the flag set here.
    vexa::_win_major = 7;
    g_flagsTextsForSlot[1].add ("stale");
    g_sendingDataForCurrMode[3][2][5] = 9;
    g_iSlot = 1;
    g_slotSendSettings[1][2] = 1;

    auto mixer = std::make_unique<MixerSection>();
    EXPECT_EQ (host, Host::getInstance());
    EXPECT_EQ (g_timer, nullptr) << "the device link is the shell's to start, not the view's";
    EXPECT_EQ (vexa::_win_major, 0);
    for (int s = 0; s < 3; ++s)
    {
        ASSERT_EQ (g_flagsTextsForSlot[s].size(), 640);
        EXPECT_EQ (g_flagsTextsForSlot[s][79], nilTextEntry());
    }
    EXPECT_EQ (g_sendingDataForCurrMode[3][2][5], 0);

    EXPECT_EQ (mixer->getCurrentSlotButton(), &mixer->getSlotButton (1));
    EXPECT_TRUE (mixer->getSlotButton (1).getToggleState());
    EXPECT_FALSE (mixer->getSlotButton (0).getToggleState());
    EXPECT_TRUE (mixer->getLayerButton (0).getToggleState());
    // Row 1 of the send settings: its own flag and the one set above.
    EXPECT_FALSE (mixer->getSlotSendButton (0).getToggleState());
    EXPECT_TRUE (mixer->getSlotSendButton (1).getToggleState());
    EXPECT_TRUE (mixer->getSlotSendButton (2).getToggleState());
}

TEST_F (SurfaceView, SlotSendToggles)
{
    auto mixer = makeMixer();
    const auto slot = liveStore().getSlot (-1, -1);
    // A ValueTree is a handle to shared data, so slot follows later changes. Only a deep copy
    // keeps the earlier state to compare with.
    const auto before = slot.createCopy();

    // A slot always sends to itself: its own toggle changes nothing.
    const bool ownBefore = mixer->getSlotSendButton (0).getToggleState();
    // triggerClick only posts the click. Without running the message loop the checks below would
    // pass here simply because nothing had happened yet.
    mixer->getSlotSendButton (0).triggerClick();
    t4atest::runMessages();
    EXPECT_EQ (mixer->getSlotSendButton (0).getToggleState(), ownBefore);
    EXPECT_TRUE (slot.isEquivalentTo (before));
    EXPECT_EQ (g_slotSendSettings[0][0], 1);

    // A foreign toggle of a slot without a DAW: flag and property flip, nothing to send.
    mixer->getSlotSendButton (1).triggerClick();
    t4atest::runMessages();
    EXPECT_EQ (g_slotSendSettings[0][1], 1);
    EXPECT_EQ ((int) slot.getProperty (Tags::daw2), 1);
    EXPECT_TRUE (mixer->getSlotSendButton (1).getToggleState());
    EXPECT_FALSE (bChged[0]);

    // With a DAW the slot must be sent again; a second click flips back.
    chooseDaw (0, CtlMode::cubase);
    mixer->getSlotSendButton (1).triggerClick();
    t4atest::runMessages();
    EXPECT_EQ (g_slotSendSettings[0][1], 0);
    EXPECT_EQ ((int) slot.getProperty (Tags::daw2), 0);
    EXPECT_FALSE (mixer->getSlotSendButton (1).getToggleState());
    EXPECT_TRUE (bChged[0]);
}

TEST_F (SurfaceView, SlotButtonMakesItsSlotCurrentAndRefreshesTheEditor)
{
    // Stands in for the editor and counts the calls that reach it through g_app. One slot click
    // must cause exactly one stabilizeControls and one mainUpdate.
    struct Spy final : EditorView
    {
        int stabilized = 0, updated = 0, menus = 0;
        void stabilizeControls() override { ++stabilized; }
        void mainUpdate() override { ++updated; }
        void showMenu() override { ++menus; }
    } spy;
    g_app = &spy;

    auto mixer = makeMixer();
    mixer->getSlotButton (2).triggerClick();
    t4atest::runMessages();
    EXPECT_EQ (g_iSlot, 2);
    EXPECT_EQ ((int) liveStore().getModel (-1).getProperty (Tags::current), 2);
    EXPECT_EQ (mixer->getCurrentSlotButton(), &mixer->getSlotButton (2));
    EXPECT_TRUE (mixer->getSlotButton (2).getToggleState());
    EXPECT_FALSE (mixer->getSlotButton (0).getToggleState());
    EXPECT_EQ (spy.stabilized, 1);
    EXPECT_EQ (spy.updated, 1);

    // A right click anywhere on the section opens the editor's menu; a left click does not.
    mixer->mouseDown (t4atest::mouseAt (*mixer, { 300.0f, 590.0f }));
    EXPECT_EQ (spy.menus, 0);
    mixer->mouseDown (t4atest::mouseAt (*mixer, { 300.0f, 590.0f }, false,
                                        juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier)));
    EXPECT_EQ (spy.menus, 1);
    // spy is a local object, so the global pointer must be cleared before it goes out of scope.
    g_app = nullptr;
}

TEST_F (SurfaceView, FaderSelectorSwitchesTheEighthColumnToTheMasterFader)
{
    auto mixer = makeMixer();
    auto& selector = mixer->getFaderSelector();
    // Id 2 is the item "Master". The eighth column moves on by one, fader 136 + 7 = 143 to 144 and
    // touch 127 + 7 = 134 to 135, while the seventh fader keeps 142. Id 1 must undo both.
    selector.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (mixer->getFaderButton (7).getControlId(), 144);
    EXPECT_EQ (mixer->getFaderTouchButton (7).getControlId(), 135);
    EXPECT_EQ (mixer->getFaderButton (6).getControlId(), 142);
    selector.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (mixer->getFaderButton (7).getControlId(), 143);
    EXPECT_EQ (mixer->getFaderTouchButton (7).getControlId(), 134);
}

TEST_F (SurfaceView, KnobLayersShowTheirOwnControls)
{
    chooseDaw (0, CtlMode::cubase);
    const auto store = liveStore();
    // Control 213 is the first knob of layer 3. Its name is stored before any click, so the
    // caption can show it only once that layer is chosen and the knob stands for 213.
    store.getControl (213).setProperty (Tags::vtype, "func", nullptr);
    store.getControl (213).setProperty (Tags::name, "Layer3Knob", nullptr);

    auto mixer = makeMixer();
    struct Case { int layer, knob1, push1; };
    // From layer 2 on, layer n starts at 197 + 16 * (n - 2) for the knobs and 189 + 16 * (n - 2)
    // for the pushes, so layer 5 gives 245 and 237. Layer 1 has knobs of its own at 116 but shares
    // the pushes at 189 with layer 2. It does not come first, so that it is reached by a real
    // change of layer.
    for (const auto c : { Case { 3, 213, 205 }, Case { 2, 197, 189 }, Case { 1, 116, 189 }, Case { 5, 245, 237 } })
    {
        SCOPED_TRACE (c.layer);
        mixer->getLayerButton (c.layer - 1).triggerClick();
        t4atest::runMessages();
        // layer_id counts from one, whereas the layer buttons and g_layerTextColors count from
        // zero; hence the c.layer - 1 in the checks.
        EXPECT_EQ (MyConf::layer_id, c.layer);
        for (int i = 0; i < 8; ++i)
        {
            EXPECT_EQ (mixer->getKnobButton (i).getControlId(), c.knob1 + i);
            EXPECT_EQ (mixer->getKnobPushButton (i).getControlId(), c.push1 + i);
        }
        for (int l = 0; l < numKnobLayers; ++l)
            EXPECT_EQ (mixer->getLayerButton (l).getToggleState(), l == c.layer - 1);
        // Which layer the knobs show is visible on their captions.
        EXPECT_EQ (mixer->getKnobLabel (0).findColour (juce::Label::textColourId), g_layerTextColors[(size_t) c.layer - 1]);
        if (c.layer == 3)
        {
            EXPECT_EQ (mixer->getKnobLabel (0).getText(), "Layer3Knob");
        }
    }
}

TEST_F (SurfaceView, UpdateShowsTheSlotsDawAndEveryControlsMapping)
{
    auto mixer = makeMixer();
    mixer->update();
    EXPECT_EQ (mixer->getSlotButton (0).getButtonText(), "1"); // no DAW: left alone
    EXPECT_TRUE (mixer->getFaderLabel (0).getText().isEmpty());

    chooseDaw (0, CtlMode::studioOne);
    const auto store = liveStore();
    store.getControl (136).setProperty (Tags::vtype, "func", nullptr);
    store.getControl (136).setProperty (Tags::name, "Volume 1", nullptr);
    mixer->update();
    EXPECT_EQ (mixer->getSlotButton (0).getButtonText(), CtlMode (CtlMode::studioOne).getName().removeCharacters ("\n"));
    EXPECT_EQ (mixer->getSlotButton (0).getIntValue(), (int) CtlMode::studioOne);
    EXPECT_EQ (mixer->getFaderLabel (0).getText(), "Volume 1");
    EXPECT_EQ (mixer->getFaderButton (0).getTooltip(), "Volume 1");
    EXPECT_TRUE (mixer->getFaderButton (0).getButtonText().isEmpty()); // the label carries the text
    EXPECT_EQ (mixer->getChannelButton (0).getButtonText(), NsT4a::getLabelText (store, 99));

    // The name is written again only when it changed or a DAW was chosen on the page.
    mixer->getSlotButton (0).setButtonText ("x");
    mixer->update();
    EXPECT_EQ (mixer->getSlotButton (0).getButtonText(), "x");
    g_updDawText = true;
    mixer->update();
    EXPECT_NE (mixer->getSlotButton (0).getButtonText(), "x");
    EXPECT_FALSE (g_updDawText);
}

TEST_F (SurfaceView, ButtonFunctionViewLaysOutTheFiveBlocks)
{
    FuncSection section;
    section.setBounds (0, 0, 594, 595);
    EXPECT_EQ (section.getModeLabel().getBounds(), Rect (195, 12, 194, 39));
    EXPECT_EQ (section.getTabs().getBounds(), Rect (4, 60, 586, 531));
    EXPECT_EQ (section.getTabs().getTabBarDepth(), 0);
    EXPECT_EQ (section.getTabs().getTabNames(), juce::StringArray ("Cubase"));
    auto& buttons = section.getButtonSection();
    // The viewport keeps its content at the scroll origin; the size is the section's.
    EXPECT_EQ (buttons.getBounds().getWidth(), 568);
    EXPECT_EQ (buttons.getBounds().getHeight(), 528);

    struct Case { int cid; Rect bounds; };
    // The buttons come in blocks of 16, four by four, 64 pixels apart across and 41 down, with the
    // blocks in two columns. Cid 17 therefore opens the block to the right and cid 33 the one
    // below the first. Cid 80 is the last button of block 4, whose frame starts at (16, 351): with
    // an inset of 4 that gives x 16 + 4 + 3 * 64 = 212 and y 351 + 4 + 3 * 41 = 478.
    for (const auto c : { Case { 1, { 20, 9, 60, 37 } }, Case { 4, { 212, 9, 60, 37 } }, Case { 5, { 20, 50, 60, 37 } },
                          Case { 17, { 296, 9, 60, 37 } }, Case { 33, { 20, 182, 60, 37 } },
                          Case { 80, { 212, 478, 60, 37 } } })
    {
        SCOPED_TRACE (c.cid);
        auto& b = buttons.getLcdButton (c.cid - 1);
        EXPECT_EQ (b.getBounds(), c.bounds);
        EXPECT_EQ (b.getControlId(), c.cid);
        EXPECT_EQ (b.getGroupId(), 1);
        EXPECT_EQ (b.getComponentID(), "GOTCHA");
        EXPECT_EQ (g_LcdMappable[(size_t) c.cid - 1], &b);
    }
    EXPECT_EQ (ButtonSection::blockFrame (4, 568), Rect (16, 351, 260, 168));

    section.update();
    EXPECT_EQ (section.getModeLabel().getText(), "DAW");
    chooseDaw (0, CtlMode::cubase);
    liveStore().getControl (18).setProperty (Tags::vtype, "func", nullptr);
    liveStore().getControl (18).setProperty (Tags::name, "Marker", nullptr);
    // This update has to pick up both changes: the DAW for the mode label, and node 18 for the
    // button at index 17, as text and as tooltip.
    section.update();
    EXPECT_EQ (section.getModeLabel().getText(), "Cubase");
    EXPECT_EQ (buttons.getLcdButton (17).getButtonText(), "Marker");
    EXPECT_EQ (buttons.getLcdButton (17).getTooltip(), "Marker");
}
