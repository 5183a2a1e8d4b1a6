/*
 * Builds the controls over the picture of the unit and keeps them in step with the current DAW
 * slot and knob layer. The constructor creates each control with a group id and a control id, and
 * buttonClicked uses the group to decide what the control id means. Slot and layer live outside
 * the class, in g_iSlot and MyConf::layer_id, so a click writes them first and then refreshes the
 * view. Whatever changes a text or a size ends in fitTexts, which measures the placed controls and
 * therefore needs them all to exist.
 */
#include "MixerSection.h"

#include "EditorColours.h"
#include "EditorTexts.h"
#include "LabelFit.h"
#include "SurfaceState.h"
#include "editor/Assets.h"
#include "editor/EditorState.h"
#include "firmware/product/UpgraderSwitches.h"
#include "link/DocumentHistory.h"
#include "link/protocol/EncoderState.h"
#include "link/Host.h"
#include "link/HostState.h"
#include "link/SlotState.h"
#include "model/SlotSendSettings.h"
#include "model/SurfaceLayout.h"

namespace NsT4a
{
namespace
{
using namespace SurfaceLayout;

/** The eighth fader column edits fader 8 (143, touch 134) or the master fader (144, touch 135). */
constexpr int fader8Cid = 143;
// Each touch id pairs with the fader id of the same column. The master ids follow directly, so
// comboBoxChanged reaches them by adding 1.
constexpr int fader8TouchCid = 134;
// Item ids start at 1 because a ComboBox uses id 0 for "nothing selected". The handler works from
// the item's index, so the order in which the items are added matters too.
enum FaderSelectorId : int { fader8Item = 1, masterItem = 2 };

/** Wide enough for "Fader8" and "Master" beside the box's arrow at the captions' height. */
constexpr int selectorWidth = 86;

// The off and on colours are the same, so the toggle state is left for the style to show through
// its outline or fill. The button refers to the style without owning it, so the style has to be
// detached before it goes away.
std::unique_ptr<MappableButton> makeButton (const juce::String& text, int cid, int group, juce::Colour colour,
                                            juce::LookAndFeel& style)
{
    auto button = std::make_unique<MappableButton> (text);
    button->setControlId (cid);
    button->setGroupId (group);
    button->setColour (juce::TextButton::buttonColourId, colour);
    button->setColour (juce::TextButton::buttonOnColourId, colour);
    button->setLookAndFeel (&style);
    return button;
}

std::unique_ptr<juce::Label> makeLabel (const juce::String& text, juce::LookAndFeel& style)
{
    auto label = std::make_unique<juce::Label> (juce::String(), text);
    label->setLookAndFeel (&style);
    label->setColour (juce::Label::textColourId, textWhite);
    label->setJustificationType (juce::Justification::centred);
    return label;
}

} // namespace

// The order matters: the host comes first because the control store is read from it, the styles
// are set up before the buttons that use them, and the current slot and layer are shown last, once
// their buttons exist.
MixerSection::MixerSection()
{
    host = Host::getInstance();
    msgman = juce::MessageManager::getInstance();
    vexa::_win_major = 0;

    slotStyle.setCornerRadius (7.0f);
    slotStyle.setOutlineThick (2.0f);
    sendStyle.setCornerRadius (7.0f);
    sendStyle.setOutlineThick (2.0f);
    sendStyle.setOutlineOnColor (juce::Colours::red);
    sendStyle.setCenterDot (true);
    faderStyle.setOutlineColor (juce::Colours::transparentWhite);
    knobStyle.setOutlineColor (juce::Colours::transparentWhite);
    channelStyle.setOutlineColor (juce::Colours::black);
    // The layer buttons get their text height once, here, because fitTexts does not measure them.
    for (int i = 0; i < numKnobLayers; ++i)
    {
        layerStyles[(size_t) i].setCornerRadius (7.0f);
        layerStyles[(size_t) i].setOutlineThick (2.0f);
        layerStyles[(size_t) i].setOutlineOnColor (g_layerColors[(size_t) i]);
        layerStyles[(size_t) i].setTextHeight (LabelFit::Sizes::layerButton.largest);
    }

    const auto store = host->getCtlStore();
    // Creates one control of the mappable group and ties it to its entry in the control store. The
    // label may be null, as it is for the push, touch and channel buttons. The lambda holds the
    // store by reference and is used only inside this constructor.
    auto addMappable = [this, &store] (std::unique_ptr<MappableButton>& button, int cid, juce::Colour colour,
                                       juce::LookAndFeel& style, juce::Label* label)
    {
        button = makeButton ({}, cid, mappableGroup, colour, style);
        button->setAlpha (1.0f);
        button->setLabel (label);
        addAndMakeVisible (*button);
        button->setMapping (store.getControl (cid));
    };

    modeLabel = makeLabel (JstrMode, captionStyle);
    addAndMakeVisible (*modeLabel);

    for (int i = 0; i < MyConf::numSlots; ++i)
    {
        auto& slot = slotButtons[(size_t) i];
        // The id is the slot's number counted from 1, so the click handler gets the index back as
        // id - 1: button "3" stands for index 2.
        slot = makeButton (juce::String (i + 1), i + 1, slotGroup, buttonGrey, slotStyle);
        // The button remembers a DAW index so that update() can tell when its caption no longer
        // matches g_daw_indexes.
        slot->setIntValue (g_daw_indexes[i]);
        slot->addListener (this);
        addAndMakeVisible (*slot);

        auto& send = slotSendButtons[(size_t) i];
        send = makeButton ({}, i + 1, slotSendGroup, buttonGrey, sendStyle);
        send->addListener (this);
        addAndMakeVisible (*send);
    }

    for (int i = 0; i < numKnobLayers; ++i)
    {
        auto& layer = layerButtons[(size_t) i];
        layer = makeButton (juce::String (i + 1), i + 1, layerGroup, buttonGrey, layerStyles[(size_t) i]);
        layer->setColour (juce::TextButton::textColourOffId, g_layerTextColors[(size_t) i]);
        layer->setColour (juce::TextButton::textColourOnId, g_layerTextColors[(size_t) i]);
        layer->setTooltip ("Knob layer " + juce::String (i + 1));
        layer->addListener (this);
        // Shown, so that the knobs of every layer can be edited one by one.
        addAndMakeVisible (*layer);
    }

    for (int i = 0; i < 8; ++i)
    {
        knobLabels[(size_t) i] = makeLabel (juce::String (i + 1), captionStyle);
        addAndMakeVisible (*knobLabels[(size_t) i]);
        // The knobs start on the ids of the first layer. The showKnobLayer call at the end of the
        // constructor replaces their mappings with those of the layer in use.
        addMappable (knobButtons[(size_t) i], knob1Cids[0] + i, transparentGrey, knobStyle, knobLabels[(size_t) i].get());
        addMappable (knobPushButtons[(size_t) i], firstKnobPushCid + i, bkgGrey, pushStyle, nullptr);
    }

    for (int i = 0; i < (int) channelButtons.size(); ++i)
    {
        addMappable (channelButtons[(size_t) i], channelCid (i), buttonGrey, channelStyle, nullptr);
    }

    for (int i = 0; i < MyConf::numFaders; ++i)
    {
        faderLabels[(size_t) i] = makeLabel (juce::String (i + 1), captionStyle);
        addAndMakeVisible (*faderLabels[(size_t) i]);
        addMappable (faderButtons[(size_t) i], firstFaderCid + i, transparentGrey, faderStyle, faderLabels[(size_t) i].get());
        addMappable (faderTouchButtons[(size_t) i], firstFaderTouchCid + i, bkgGrey, pushStyle, nullptr);
    }

    for (int i = 0; i < (int) pedalButtons.size(); ++i)
    {
        pedalLabels[(size_t) i] = makeLabel (juce::String ("PEDAL ") + (i == 0 ? "A" : "B"), captionStyle);
        addAndMakeVisible (*pedalLabels[(size_t) i]);
        auto& pedal = pedalButtons[(size_t) i];
        // The pedals are built without addMappable, so their captions are placed beside them but
        // not handed to the button through setLabel.
        pedal = makeButton ({}, firstPedalCid + i, mappableGroup, transparentGrey, pushStyle);
        addAndMakeVisible (*pedal);
        pedal->setMapping (store.getControl (firstPedalCid + i));
    }

    faderSelector = std::make_unique<juce::ComboBox>();
    faderSelector->addItem ("Fader8", fader8Item);
    faderSelector->addItem ("Master", masterItem);
    // The first item is selected before the listener is added and without a notification, so
    // building the page does not run comboBoxChanged and its global update.
    faderSelector->setSelectedId (fader8Item, juce::dontSendNotification);
    faderSelector->addListener (this);
    faderSelector->setLookAndFeel (&captionStyle);
    addAndMakeVisible (*faderSelector);

    // setCurrentSlot ignores an index outside the range, which would leave no slot button current,
    // so the index is clamped first.
    setCurrentSlot (juce::jlimit (0, MyConf::numSlots - 1, g_iSlot));
    // The layer number counts from 1 and is used as layer_id - 1 to index arrays. A stored 0
    // becomes 1, index 0, before the next line uses it.
    MyConf::layer_id = juce::jlimit (1, numKnobLayers, MyConf::layer_id);
    layerButtons[(size_t) MyConf::layer_id - 1]->setToggleState (true, juce::dontSendNotification);
    // This also runs fitTexts, which dereferences the labels, the pedals and the fader selector,
    // so it has to follow the creation of every control.
    showKnobLayer();

    prepareEncoderBuffers();
}

// Members are destroyed in reverse order of declaration. The slot, layer and fader buttons are
// declared before the styles and so outlive them, which is why the link is cut here.
MixerSection::~MixerSection()
{
    // The styles are members too: no control may keep pointing at one.
    for (auto* child : getChildren())
        child->setLookAndFeel (nullptr);
}

// The boxes come from SurfaceLayout. Those of the slot row and the mode label depend on the
// current width, the others on the control's index alone.
void MixerSection::resized()
{
    namespace L = SurfaceLayout;
    const auto place = [] (juce::Component& c, const L::Box& b) { c.setBounds (b.x, b.y, b.w, b.h); };
    const int w = getWidth();

    for (int i = 0; i < L::numKnobs; ++i)
    {
        place (*knobLabels[(size_t) i], L::knobLabelBox (i));
        place (*knobButtons[(size_t) i], L::knobBox (i));
        place (*knobPushButtons[(size_t) i], L::knobPushBox (i));
    }

    for (int j = 0; j < MyConf::numSlots; ++j)
    {
        place (*slotButtons[(size_t) j], L::slotBox (j, w));
        place (*slotSendButtons[(size_t) j], L::slotSendBox (j, w));
    }
    place (*modeLabel, L::modeLabelBox (w));

    for (int k = 0; k < (int) channelButtons.size(); ++k)
        place (*channelButtons[(size_t) k], L::channelBox (k));
    for (int l = 0; l < numKnobLayers; ++l)
        place (*layerButtons[(size_t) l], L::layerButtonBox (l));

    for (int m = 0; m < MyConf::numFaders; ++m)
    {
        place (*faderLabels[(size_t) m], L::faderLabelBox (m));
        place (*faderButtons[(size_t) m], L::faderBox (m));
        place (*faderTouchButtons[(size_t) m], L::faderTouchBox (m));
    }

    for (int n = 0; n < (int) pedalButtons.size(); ++n)
    {
        place (*pedalLabels[(size_t) n], L::pedalLabelBox (n));
        place (*pedalButtons[(size_t) n], L::pedalBox (n));
    }

    // The selector takes its position from the eighth touch button and the second pedal, so both
    // must already be placed.
    faderSelector->setBounds (faderTouchButtons[7]->getX(), pedalButtons[1]->getY(), selectorWidth, 28);
    fitTexts();
}

// Collects each text with the area it has, grouped by the style that draws it, and asks LabelFit
// for one height per group. A long text in one button therefore sets the size for its whole group.
// For the selector each item is measured, not just the one showing, so a new choice needs no new
// fit.
void MixerSection::fitTexts()
{
    using LabelFit::placedText;
    std::vector<LabelFit::Placed> channels, smalls, slots, captions;
    for (auto& b : channelButtons)
        channels.push_back (placedText (*b));
    // Knob pushes, touch strips and pedals share pushStyle, which has a single text height, so
    // they have to be measured together.
    for (auto* row : { &knobPushButtons, &faderTouchButtons })
        for (auto& b : *row)
            smalls.push_back (placedText (*b));
    for (auto& b : pedalButtons)
        smalls.push_back (placedText (*b));
    for (auto& b : slotButtons)
        slots.push_back (placedText (*b));
    for (auto* labels : { &knobLabels, &faderLabels })
        for (auto& l : *labels)
            captions.push_back (placedText (*l));
    for (auto& l : pedalLabels)
        captions.push_back (placedText (*l));
    captions.push_back (placedText (*modeLabel));
    // The selector shows its items in the label the framework places in it.
    for (auto* child : faderSelector->getChildren())
        if (auto* shown = dynamic_cast<juce::Label*> (child))
            for (int i = 0; i < faderSelector->getNumItems(); ++i)
                captions.push_back ({ faderSelector->getItemText (i), LabelFit::textArea (shown->getLocalBounds()) });

    channelStyle.setTextHeight (LabelFit::fittedHeight (channels, LabelFit::Sizes::channelButton));
    pushStyle.setTextHeight (LabelFit::fittedHeight (smalls, LabelFit::Sizes::smallButton));
    slotStyle.setTextHeight (LabelFit::fittedHeight (slots, LabelFit::Sizes::slotButton));
    // Caption labels are drawn at the height of their own font, so each one is given the font. The
    // selector reads its height from captionStyle instead and is handled separately below.
    const auto captionHeight = LabelFit::fittedHeight (captions, LabelFit::Sizes::caption);
    for (auto* child : getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            label->setFont (LabelFit::fontOfHeight (captionHeight));
    // The selector is laid out again only when the height has really changed, as this method runs
    // on each resize, layer change and update.
    if (! juce::approximatelyEqual (captionStyle.getTextHeight(), captionHeight))
    {
        captionStyle.setTextHeight (captionHeight);
        faderSelector->resized(); // takes the font
    }
    repaint();
}

void MixerSection::paint (juce::Graphics& g)
{
    // The grey fill stays visible if the picture cannot be loaded. The picture is stretched to the
    // component's size without keeping its proportions.
    g.fillAll (bkgGrey);
    const auto picture = getImageFromAssets (backgroundAsset);
    if (picture.isValid())
        g.drawImage (picture, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit, false);
    // Painted after the picture, because it has to cover part of it.
    g.setColour (masterAreaGrey);
    g.fillRect (masterFaderArea());
}

// Changes the display only: g_iSlot and the document stay as they are, and no toggle sends a
// notification, so buttonClicked does not run. An index out of range is ignored.
void MixerSection::setCurrentSlot (int slotIndex)
{
    if (slotIndex < 0 || slotIndex >= MyConf::numSlots)
        return;
    if (currentSlotButton != nullptr)
        currentSlotButton->setToggleState (false, juce::dontSendNotification);
    currentSlotButton = slotButtons[(size_t) slotIndex].get();
    currentSlotButton->setToggleState (true, juce::dontSendNotification);
    // Row slotIndex of the table holds the flags of the slot that sends, and column i is the slot
    // that receives.
    for (int i = 0; i < MyConf::numSlots; ++i)
        slotSendButtons[(size_t) i]->setToggleState (g_slotSendSettings[slotIndex][i] != 0, juce::dontSendNotification);
}

// The same eight knobs and push buttons serve each layer by taking other mappings. With layer_id 2
// the index is 1, and knob i shows control knob1Cids[1] + i. layer_id must be at least 1 here: 0
// would wrap round to a huge unsigned index.
void MixerSection::showKnobLayer()
{
    const auto store = host->getCtlStore();
    const auto layer = (size_t) MyConf::layer_id - 1;
    for (int i = 0; i < 8; ++i)
    {
        knobButtons[(size_t) i]->setMapping (store.getControl (knob1Cids[layer] + i));
        knobPushButtons[(size_t) i]->setMapping (store.getControl (mon1Cids[layer] + i));
        // The knob captions take the colour of the layer they show.
        knobLabels[(size_t) i]->setColour (juce::Label::textColourId, g_layerTextColors[layer]);
    }
    fitTexts();
}

// Handles the layer, slot and slot-send buttons, whose ids are numbers counted from 1. Mappable
// controls fall through to the default case, since the editor listens to those itself.
void MixerSection::buttonClicked (juce::Button* clicked)
{
    auto* button = dynamic_cast<MappableButton*> (clicked);
    if (button == nullptr)
        return;

    const auto store = host->getCtlStore();
    const int cid = button->getControlId();

    switch (button->getGroupId())
    {
        case layerGroup:
        {
            if (cid != MyConf::CidNil)
            {
                // The old button is switched off before the new one is switched on, so a click on
                // the layer already shown leaves it on. The test for 0 keeps the index from
                // falling below the array.
                if (MyConf::layer_id != 0)
                    layerButtons[(size_t) MyConf::layer_id - 1]->setToggleState (false, juce::dontSendNotification);
                MyConf::layer_id = cid;
                layerButtons[(size_t) cid - 1]->setToggleState (true, juce::dontSendNotification);
            }
            showKnobLayer();
            // The last edited control is clicked again so that its listeners see it with the new
            // layer's mapping. triggerClick posts a message, so the click arrives after this
            // handler has returned.
            if (g_lastMappable != nullptr)
                g_lastMappable->triggerClick();
            break;
        }

        case slotGroup:
        {
            if (currentSlotButton != nullptr)
                currentSlotButton->setToggleState (false, juce::dontSendNotification);
            button->setToggleState (true, juce::dontSendNotification);
            // g_iSlot has to be set before the calls below, which refresh the controls and the
            // editor for the new slot.
            g_iSlot = cid - 1;
            currentSlotButton = button;
            // Without an undo manager the choice of slot does not become an undo step.
            store.getModel (-1).setProperty (Tags::current, g_iSlot, nullptr);
            stabilizeControls();
            ::mainUpdate();
            break;
        }

        case slotSendGroup:
        {
            const int s = cid - 1;
            if (s == g_iSlot) // a slot always sends to itself
                break;
            const int flag = g_slotSendSettings[g_iSlot][s] != 0 ? 0 : 1;
            // The edit is opened before the flag is written, so that the change lands in an undo
            // step named after the receiving slot: index 1 gives "2".
            beginDocumentEdit (juce::String (StrActSlotSend).replace ("%SLOT%", juce::String (s + 1)));
            setSlotSendFlag (store.getState(), g_iSlot, s, flag, documentUndo());
            button->setToggleState (flag != 0, juce::dontSendNotification);
            // The sending slot, not the receiving one, is marked as changed, and only when it has
            // a valid mode.
            if (store.getModeOfSlot (g_iSlot + 1).isValid())
                bChged[g_iSlot] = true;
            break;
        }

        default:
            break;
    }
}

void MixerSection::comboBoxChanged (juce::ComboBox* box)
{
    if (box != faderSelector.get())
        return;
    // No selection counts as "Fader8".
    const int n = juce::jmax (0, faderSelector->getSelectedItemIndex());
    // Index 0 gives fader 143 with touch 134, index 1 gives 144 with 135. Both ids change
    // together, before the update below runs, so the column never mixes the two faders.
    faderButtons[7]->setControlId (fader8Cid + n % 2);
    faderTouchButtons[7]->setControlId (fader8TouchCid + n % 2);
    ::mainUpdate();
}

// A click on a child control goes to that control, so this menu opens from the free parts of the
// picture.
void MixerSection::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
        showMenu();
}

// The leading :: picks the global function. Without it the method would call itself without end.
// The same holds for stabilizeControls below.
void MixerSection::showMenu()
{
    ::showMenu();
}

void MixerSection::stabilizeControls()
{
    ::stabilizeControls();
}

// Call this after the slot's mode or any mapping has changed. Of the slot buttons only the current
// one is checked for a new DAW name.
void MixerSection::update()
{
    if (currentSlotButton != nullptr)
    {
        const int s = currentSlotButton->getControlId() - 1;
        const int d = g_daw_indexes[s];
        // An index of 0 or less leaves the caption alone. g_updDawText forces a new caption when
        // the name has changed but the index has not.
        if (d > 0 && (currentSlotButton->getIntValue() != d || g_updDawText))
        {
            currentSlotButton->setIntValue (d);
            // Mode names may contain line breaks, which are taken out for the button.
            slotButtons[(size_t) s]->setButtonText (CtlMode (d).getName().removeCharacters ("\n"));
            g_updDawText = false;
        }
    }

    for (auto* child : getChildren())
        if (auto* button = dynamic_cast<MappableButton*> (child); button != nullptr && button->getGroupId() == mappableGroup)
        {
            setMappableToolTip (*button);
            button->updateText();
        }
    // The texts may have become longer or shorter, so the shared heights are worked out again at
    // the end.
    fitTexts();
}
} // namespace NsT4a
