/*
 * Edits what the selected control sends: message type, channel, value and knob rotation in a
 * Mackie mode, or function, zone and port for HUI. comboBoxChanged() writes the user's choice into
 * the control's node inside a document edit and completes the mapping once enough boxes have a
 * selection. fillMidiPageBox() goes the other way, from the node to the boxes, and sets them
 * without notification so that filling does not count as an edit. The same boxes serve both
 * protocols, so their items and the meaning of an index depend on the slot's mode. Typed names go
 * through applyTypedName(), for the document and for the display preview alike.
 */
#include "MidiPage.h"

#include "EditorColours.h"
#include "EditorTexts.h"
#include "NameEditor.h"
#include "SurfaceState.h"
#include "editor/EditorState.h"
#include "link/DocumentHistory.h"
#include "link/Host.h"
#include "link/HostState.h"
#include "link/protocol/SysExEncoder.h"
#include "model/ControlIds.h"
#include "model/ControlText.h"
#include "model/CtlValueType.h"
#include "model/FunctionCatalogue.h"
#include "model/MidiNames.h"
#include "model/MsgType.h"
#include "model/TextFormat.h"

namespace NsT4a
{
namespace
{
constexpr int rowHeight = 28;
constexpr int numChannels = 16;
// The zones run from 0x00 to 0x1D, and the index in the channel box is the zone number itself.
constexpr int numHuiZones = 30;
/** The HUI function index of a button pair that no catalogue function has. */
constexpr int huiUserFunc = 122;
/** The HUI axis values of faders and knobs ("val1"). */
constexpr int huiFaderAxis = 32, huiKnobAxis = 64;

CtlStore liveStore() { return Host::getInstance()->getCtlStore(); }

int intOf (const juce::ValueTree& node, const juce::Identifier& id, int fallback = 0) { return node.getProperty (id, fallback); }

/** Position of a HUI port value among the ports the value box offers, or -1. */
int portIndex (int port)
{
    // The value box's index is a position in PtBtnV2, not the port, so a stored port has to be
    // converted here before it can be selected. A result of -1 leaves the box without a selection.
    for (size_t i = 0; i < PtBtnV2.size(); ++i)
        if (PtBtnV2[i] == port)
            return (int) i;
    return -1;
}

juce::String hex (int v) { return juce::String::formatted ("0x%02X", v); }

/** Fills a box with the 128 numbered value names of a message kind. */
void fillValueNames (juce::ComboBox& box, int typeIndex)
{
    // The index is clamped, so -1 gives the names of kind 0 instead of reading outside NCPP.
    const auto& names = *NCPP[(size_t) juce::jlimit (0, MsgType::numTypes - 1, typeIndex)];
    // A ComboBox keeps id 0 for "nothing selected", so ids start at 1 while the item index is the
    // value: value 60 has id 61.
    for (int n = 0; n < numValueNames; ++n)
        box.addItem (juce::String (n) + ") " + juce::String (names[(size_t) n]).trim(), n + 1);
}

/** The HUI function name of a control kind at index i, and a user pair's name. */
juce::String huiButtonName (int zone, int port, int& f)
{
    // The caller gets the name as the result and the function index in f. A negative lookup means
    // the catalogue lacks this pair, so f becomes 122 and the name is built from zone and port.
    f = v1v2toFnIndex (zone, port);
    if (f < 0)
    {
        f = huiUserFunc;
        return v1v2toPtDiyFnName (zone, port);
    }
    return PtBtnFunc[(size_t) f];
}
} // namespace

MidiPage::MidiPage()
{
    // The list holds pointers to the unique_ptr members, because they are still empty here and the
    // loop has to assign them.
    for (auto* box : { &typeBox, &chanBox, &valueBox, &rotaBox })
    {
        *box = std::make_unique<juce::ComboBox> (juce::String());
        (*box)->addListener (this);
        addAndMakeVisible (**box);
    }
    for (int t = 0; t < MsgType::numTypes; ++t)
        typeBox->addItem (MsgType::nameForType (t), t + 1);

    auto caption = [this] (std::unique_ptr<juce::Label>& label, const char* text)
    {
        label = std::make_unique<juce::Label> (juce::String(), text);
        label->setJustificationType (juce::Justification::centred);
        addAndMakeVisible (*label);
    };
    caption (typeLabel, StrTypeBox);
    caption (chanLabel, StrChanBox);
    caption (valueLabel, StrValueBox);
    caption (rotaLabel, StrRotaPatBox);
    caption (nameCaption, "Name");

    nameEditor = std::make_unique<juce::Label>();
    // The two callbacks differ in effect: nameChanged() writes to the document, showTyped() only
    // sets the preview.
    makeNameEditor (*nameEditor, [this] { nameChanged(); }, [this] (auto typed) { showTyped (typed); });
    addAndMakeVisible (*nameEditor);
    // Added hidden; fillMidiPageBox() shows it when an LCD button is selected.
    addChildComponent (preview);
}

void MidiPage::paint (juce::Graphics& g)
{
    g.fillAll (buttonGrey);
}

void MidiPage::resized()
{
    // The fields take 80 % of the width and are centred: a page 200 wide gives w = 160 and x = 20.
    const float w = 0.8f * (float) getWidth();
    const int x = (int) (((float) getWidth() - w) / 2.0f);
    int k = 0;
    // k counts the pairs placed so far, so a pair left out leaves no gap. The second pair (k = 1)
    // has its label at y = 123 and its field at y = 151, right below the label's 28 pixels.
    auto pair = [&] (juce::Label& label, juce::Component& field)
    {
        label.setBounds (x, (int) (33.6 + 89.6 * k), (int) w, rowHeight);
        field.setBounds (x, (int) (61.6 + 89.6 * k), (int) w, rowHeight);
        ++k;
    };
    pair (*typeLabel, *typeBox);
    pair (*chanLabel, *chanBox);
    pair (*valueLabel, *valueBox);
    // The rotation pair takes a row only for a knob in a Mackie mode; otherwise the name moves up
    // into it. The layout therefore depends on the selected control, and fillMidiPageBox() calls
    // resized() as well.
    if (g_lastMappable != nullptr && liveStore().getCtlMode().isMack() && controlIsKnob (g_lastMappable->getControlId()))
        pair (*rotaLabel, *rotaBox);
    pair (*nameCaption, *nameEditor);
    // The display preview right under the name field.
    const auto field = nameEditor->getBounds();
    preview.setBounds (field.getCentreX() - LcdPreview::preferredWidth / 2, field.getBottom() + 6, LcdPreview::preferredWidth, LcdPreview::preferredHeight);
}

void MidiPage::setCaptions (bool mackie)
{
    typeLabel->setText (mackie ? StrTypeBox : StrHuiFuncBox, juce::dontSendNotification);
    chanLabel->setText (mackie ? StrChanBox : StrHuiValue1Box, juce::dontSendNotification);
    valueLabel->setText (mackie ? StrValueBox : StrHuiValue2Box, juce::dontSendNotification);
}

void MidiPage::updWith (MappableButton& control, juce::ComboBox& box)
{
    // Only the editor's own page is filled: a page without an editor has no slot to show.
    if (g_app != nullptr)
        fillMidiPageBox (*this, control, box);
}

void MidiPage::update()
{
    // Done even when no control is selected, so the box does not go on offering Mackie message
    // types in another mode.
    if (! liveStore().getCtlMode().isMack())
        typeBox->clear (juce::dontSendNotification);
    if (g_lastMappable == nullptr)
        return;
    // The type box goes first because filling it also sets the value box and, for HUI, the channel
    // box. Their own turns come later and replace that with what the node holds.
    for (auto* box : { typeBox.get(), chanBox.get(), valueBox.get(), rotaBox.get() })
        updWith (*g_lastMappable, *box);
}

void MidiPage::setEnaForFuncBtn (const juce::String& funcName, bool enabled)
{
    ::setEnaForFuncBtn (funcName, enabled);
}

void MidiPage::comboBoxChanged (juce::ComboBox* box)
{
    if (g_lastMappable == nullptr)
    {
        ::mainUpdate();
        return;
    }

    auto& control = *g_lastMappable;
    const int cid = control.getControlId();
    const auto store = liveStore();
    const auto mode = store.getCtlMode();
    const bool mackie = mode.isMack();
    // This return and the one above come before beginDocumentEdit(), so a choice that is not
    // stored opens no undo step.
    if (controlIsHuiConstButton (cid, mode))
    {
        ::mainUpdate();
        return;
    }

    // The property writes below take um and so belong to the step named here.
    beginDocumentEdit (juce::String (mackie ? StrActMidi : StrActHui).replace ("%CTL%", controlDisplayName (cid)));
    auto* um = documentUndo();
    auto node = store.getControl (cid);
    bool force = false, changed = false;
    const bool huiAxis = ! mackie && (controlIsFader (cid) || controlIsKnob (cid));

    if (box == typeBox.get())
    {
        const int n = typeBox->getSelectedItemIndex();
        if (n >= 0)
        {
            if (mackie)
            {
                // The node stores the type as a slug, not as the box index.
                node.setProperty (Tags::type, MsgType::slugForType (n), um);
                // A node without a channel gets channel 1, so that choosing a type and a value is
                // enough to complete the mapping.
                if (chanBox->getSelectedItemIndex() < 0)
                {
                    node.setProperty (Tags::chan, 1, um);
                    chanBox->setSelectedId (1, juce::dontSendNotification);
                }
            }
            else if (controlIsFader (cid) || controlIsKnob (cid))
            {
                const bool fader = controlIsFader (cid);
                // The count has to be checked first, because n indexes the name tables below.
                if (n < Defa::getNumOfFuncs (CtlMode::proTools, ctlTypeForCid (cid).getType()))
                {
                    // v1 tells a fader from a knob and v2 is the function index: function 3 on a
                    // fader gives v1 = 32, v2 = 3 and, further down, value = 3.
                    node.setProperty (Tags::v1, fader ? huiFaderAxis : huiKnobAxis, um);
                    node.setProperty (Tags::v2, n, um);
                    node.setProperty (Tags::name, fader ? PtFadFunc[(size_t) n] : PtKnoFunc[(size_t) n], um);
                    changed = true;
                }
            }
            else if (n == 0)
            {
                // "(blank)": no zone, no port; the button becomes a HUI control at once.
                chanBox->setSelectedId (0, juce::sendNotificationAsync);
                valueBox->setSelectedId (0, juce::sendNotificationAsync);
                node.setProperty (Tags::v1, -1, um);
                node.setProperty (Tags::v2, -1, um);
                changed = force = true;
            }
            else if (n <= 121)
            {
                // Functions 1 to 121 each have their own zone and port, so the choice sets both
                // other boxes. Entry 122 matches no branch and writes nothing here: a user pair
                // gets its zone and port from those boxes.
                const auto pair = PtBtnValuePair[(size_t) n];
                chanBox->setSelectedItemIndex (pair.zone, juce::dontSendNotification);
                valueBox->setSelectedItemIndex (portIndex (pair.port), juce::dontSendNotification);
                nameEditor->setText (PtBtnFunc[(size_t) n], juce::dontSendNotification);
                node.setProperty (Tags::v1, pair.zone, um);
                node.setProperty (Tags::v2, pair.port, um);
                changed = true;
            }
            // In a Mackie mode changed is still false here, so value keeps the message value and
            // is not overwritten by the index of the type.
            if (changed)
                node.setProperty (Tags::value, n, um);
        }
    }
    else if (box == chanBox.get())
    {
        if (mackie)
        {
            // The ids in this box are the channels themselves: channel 10 is stored as 10, not as
            // its index 9.
            node.setProperty (Tags::chan, chanBox->getSelectedId(), um);
        }
        else
        {
            const int z = chanBox->getSelectedItemIndex();
            // The zone is stored even while no port is chosen. The function can be looked up only
            // when both are there; until then the type box shows the user entry.
            node.setProperty (Tags::v1, z, um);
            const int p = valueBox->getSelectedItemIndex();
            if (p < 0)
            {
                typeBox->setSelectedItemIndex (huiUserFunc, juce::dontSendNotification);
            }
            else if (z >= 0)
            {
                // The lookup runs backwards from the pair to the function, so picking a zone and
                // port that the catalogue knows moves the type box to that function.
                int f = 0;
                const auto name = huiButtonName (z, PtBtnV2[(size_t) p], f);
                typeBox->setSelectedItemIndex (f, juce::dontSendNotification);
                nameEditor->setText (name, juce::dontSendNotification);
                node.setProperty (Tags::v1, z, um);
                node.setProperty (Tags::value, f, um);
                node.setProperty (Tags::name, name, um);
                changed = true;
            }
        }
        updWith (control, *chanBox);
    }
    else if (box == valueBox.get())
    {
        const int i = valueBox->getSelectedItemIndex();
        if (mackie)
        {
            if (i >= 0)
            {
                // Both properties get the same number, because fillMidiPageBox() selects by value
                // when it fills the type box and by msgValue when it fills the value box.
                node.setProperty (Tags::msgValue, i, um);
                node.setProperty (Tags::value, i, um);
            }
        }
        else if (i >= 0) // a box that lost its selection has no port to write
        {
            const int z = chanBox->getSelectedItemIndex();
            const int port = PtBtnV2[(size_t) i];
            node.setProperty (Tags::v2, port, um);
            // Without a zone the port is kept and the function stays at the user entry; choosing
            // the zone later looks up the name.
            int f = huiUserFunc;
            if (z >= 0)
            {
                const auto name = huiButtonName (z, port, f);
                nameEditor->setText (name, juce::dontSendNotification);
                node.setProperty (Tags::v1, z, um);
                node.setProperty (Tags::value, f, um);
                node.setProperty (Tags::name, name, um);
                changed = true;
            }
            typeBox->setSelectedItemIndex (f, juce::dontSendNotification);
        }
        updWith (control, *valueBox);
    }
    else if (box == rotaBox.get())
    {
        node.setProperty (Tags::rota, rotaBox->getSelectedId(), um);
        updWith (control, *rotaBox);
    }

    // A mapping normally needs all three selections. HUI faders and knobs show only the type box,
    // and the blank HUI button has no zone or port by intent, so both pass without the other two.
    // Until a mapping is complete its vtype is not touched.
    const bool complete = force || huiAxis
                       || (typeBox->getSelectedItemIndex() >= 0 && chanBox->getSelectedItemIndex() >= 0
                           && valueBox->getSelectedItemIndex() >= 0);
    if (complete)
    {
        setEnaForFuncBtn (control.getLabelText(), true);
        node.setProperty (Tags::vtype, CtlValueType::slugForType (mackie ? CtlValueType::midi : CtlValueType::hui), um);
        // A name that is not the user's own (diyNameQ is 0) is emptied first, so the old one is no
        // longer in the node when getLabelText() is asked for the text to store.
        if (mackie && intOf (node, Tags::diyNameQ) == 0)
            node.setProperty (Tags::name, juce::String(), um);
        node.setProperty (Tags::name, control.getLabelText(), um);
        // Called after the last write to the node, so that it works from the finished mapping.
        copyToKnobLayers (node.getParent(), cid, um);
        ::stabilizeControls();
        control.updateText();
        // The control's own text was refreshed just above, so it is the exception here.
        if (intOf (node, Tags::lockedBy) > MyConf::CidNil)
            refreshLcdColumn (cid, cid);
        bChged[store.getSlotIndex()] = true;
    }

    // Reached by incomplete choices too, so the type box is rebuilt from the node after them as
    // well.
    updWith (control, *typeBox);
    ::mainUpdate();
}

// A ValueTree is a handle to shared data, so writes through the by-value node reach the caller's
// tree. nameChanged() passes the store's node with the undo manager; showTyped() passes a copy
// with nullptr, which keeps the preview out of the document and its undo history.
void MidiPage::applyTypedName (juce::ValueTree node, const juce::String& text, const CtlMode& mode, juce::UndoManager* um) const
{
    // A typed name sets diyNameQ to 1, which protects it in comboBoxChanged(). Emptying the field
    // sets 0, so in a Mackie mode the next complete choice may replace the name again.
    const int named = text.isNotEmpty() ? 1 : 0;
    if (typeBox->getSelectedId() > 0 && chanBox->getSelectedId() > 0 && valueBox->getSelectedId() > 0)
    {
        node.setProperty (Tags::vtype, CtlValueType::slugForType (CtlValueType::midi), um);
        node.setProperty (Tags::name, text, um);
        node.setProperty (Tags::type, MsgType::slugForType (typeBox->getSelectedItemIndex()), um);
        node.setProperty (Tags::chan, chanBox->getSelectedId(), um);
        node.setProperty (Tags::msgValue, valueBox->getSelectedItemIndex(), um);
        node.setProperty (Tags::diyNameQ, named, um);
    }
    else if (! mode.isMack() && typeBox->getSelectedItemIndex() == 0)
    {
        // The blank HUI function has no zone or port to store, yet it can carry a name.
        node.setProperty (Tags::vtype, CtlValueType::slugForType (CtlValueType::hui), um);
        node.setProperty (Tags::name, text, um);
        node.setProperty (Tags::diyNameQ, named, um);
    }
}

void MidiPage::showTyped (std::optional<juce::String> typed)
{
    // For other controls the preview keeps its old text, which does no harm because
    // fillMidiPageBox() hides it.
    if (g_lastMappable == nullptr || ! controlIsLcdButton (g_lastMappable->getControlId()))
        return;
    const int cid = g_lastMappable->getControlId();
    const auto store = liveStore();
    // This node is shown when nothing is being typed, and also when the typed text would be
    // refused: on a constant HUI button or with non-ASCII characters.
    auto node = effectiveControlNode (store, cid);
    // What the control would send with the name typed so far: the same change as a
    // committed name, made on a copy of the node the page edits.
    if (typed.has_value() && ! controlIsHuiConstButton (cid, store.getCtlMode()) && ! isJstrWithNonAscii (*typed))
    {
        node = store.getControl (cid).createCopy();
        applyTypedName (node, *typed, store.getCtlMode(), nullptr);
    }
    // A slot without a DAW sends the unit nothing: its display stays blank.
    preview.setDisplayText (store.getCtlMode().isValid() ? lcdDisplayText (node) : juce::String());
}

void MidiPage::nameChanged()
{
    if (g_lastMappable == nullptr)
        return;

    auto& control = *g_lastMappable;
    const int cid = control.getControlId();
    const auto store = liveStore();
    const auto mode = store.getCtlMode();
    auto node = store.getControl (cid);
    // Read before the document changes, because filling the page writes the stored name into this
    // same field.
    const auto text = nameInEditor (*nameEditor);
    beginDocumentEdit (juce::String (StrActName).replace ("%CTL%", controlDisplayName (cid)));
    auto* um = documentUndo();

    // The same two conditions as in showTyped(), so the preview and the stored name accept the
    // same texts.
    if (! controlIsHuiConstButton (cid, mode) && ! isJstrWithNonAscii (text))
        applyTypedName (node, text, mode, um);

    control.updateText();
    if (intOf (node, Tags::lockedBy) > MyConf::CidNil)
        for (const int linked : lcdColumnCids (cid))
            if (linked != cid)
            {
                // Each linked button has a node of its own, so the new mapping is copied to every
                // other one in the column, within the same undo step. The copy does not depend on
                // a button being on screen; only the text refresh does.
                copyValueTreeOfControl (node, store.getControl (linked), um);
                if (auto* button = g_LcdMappable[(size_t) linked - 1])
                    button->updateText();
            }
    bChged[store.getSlotIndex()] = true;
    // Every page shows the new name (the hotkey page's field and preview too).
    ::mainUpdate();
}

//==============================================================================
void fillMidiPageBox (MidiPage& page, MappableButton& control, juce::ComboBox& box)
{
    const int cid = control.getControlId();
    const auto store = liveStore();
    // Any mode other than Pro Tools is filled with the Mackie lists.
    const bool mackie = store.getCtlMode() != CtlMode::proTools;
    // This node is only read here; the edits go to store.getControl (cid).
    const auto node = effectiveControlNode (store, cid);
    const int kind = ctlTypeForCid (cid).getType();
    const bool button = controlIsButton (cid);
    const int typeIndex = tyva2index (MsgType (node.getProperty (Tags::type).toString()).getTypeValue());
    const bool pitchBend = typeIndex == MsgType::pitch;

    page.resized();

    // The type box always shows; the channel and value boxes in a Mackie mode and for HUI
    // buttons; the rotation box for knobs in a Mackie mode.
    auto showBoxes = [&page, mackie, button, cid]
    {
        const bool zoneAndPort = mackie || button;
        const bool rota = mackie && controlIsKnob (cid);
        page.getChanBox().setVisible (zoneAndPort);
        page.getChanLabel().setVisible (zoneAndPort);
        page.getValueBox().setVisible (zoneAndPort);
        page.getValueLabel().setVisible (zoneAndPort);
        page.getRotaBox().setVisible (rota);
        page.getRotaLabel().setVisible (rota);
    };
    // The 128 value names of the node's message kind; a pitch bend has no value to choose.
    auto fillValueBox = [&page, &node, typeIndex, pitchBend] (const juce::Identifier& selected)
    {
        auto& valueBox = page.getValueBox();
        // fillValueNames() appends, so the box has to be cleared before this runs or its items
        // would be doubled.
        fillValueNames (valueBox, typeIndex);
        valueBox.setEnabled (! pitchBend);
        if (! pitchBend)
            valueBox.setSelectedItemIndex (intOf (node, selected), juce::dontSendNotification);
    };

    if (&box == &page.getTypeBox())
    {
        box.clear (juce::dontSendNotification);
        if (mackie)
        {
            // The value names depend on the message type, so the value box is rebuilt together
            // with the type box.
            page.getValueBox().clear (juce::dontSendNotification);
            for (int t = 0; t < MsgType::numTypes; ++t)
                box.addItem (MsgType::nameForType (t), t + 1);
            box.setSelectedItemIndex (typeIndex, juce::dontSendNotification);
            fillValueBox (Tags::value);
        }
        else
        {
            const int count = Defa::getNumOfFuncs (CtlMode::proTools, kind);
            for (int i = 0; i < count; ++i)
                box.addItem (juce::String (i) + ") " + Defa::getFuncName (CtlMode::proTools, kind, i).trim(), i + 1);
            const int value = intOf (node, Tags::value);
            // A control mapped as a hotkey selects no HUI function.
            if (node.getProperty (Tags::vtype).toString() != CtlValueType::slugForType (CtlValueType::hotkey))
                box.setSelectedItemIndex (value, juce::dontSendNotification);
            // The check keeps a value outside the pair table from indexing it; the zone and port
            // boxes are then left as they are.
            if (value >= 0 && value < (int) PtBtnValuePair.size())
            {
                const auto pair = PtBtnValuePair[(size_t) value];
                page.getChanBox().setSelectedItemIndex (pair.zone, juce::dontSendNotification);
                page.getValueBox().setSelectedItemIndex (portIndex (pair.port), juce::dontSendNotification);
            }
        }
    }
    else if (&box == &page.getChanBox())
    {
        box.clear (juce::dontSendNotification);
        if (mackie)
        {
            for (int c = 1; c <= numChannels; ++c)
                box.addItem (juce::String (c), c);
            box.setSelectedId (intOf (node, Tags::chan), juce::dontSendNotification);
        }
        else
        {
            for (int z = 0; z < numHuiZones; ++z)
                box.addItem (hex (z), z + 1);
            // A node without v1 gives -1, which leaves the box without a selection instead of
            // showing zone 0x00.
            box.setSelectedItemIndex (intOf (node, Tags::v1, -1), juce::dontSendNotification);
        }
    }
    else if (&box == &page.getValueBox())
    {
        box.clear (juce::dontSendNotification);
        if (mackie)
        {
            fillValueBox (Tags::msgValue);
        }
        else
        {
            for (size_t i = 0; i < PtBtnV2.size(); ++i)
                box.addItem (hex (PtBtnV2[i]), (int) i + 1);
            box.setSelectedItemIndex (portIndex (intOf (node, Tags::v2, -1)), juce::dontSendNotification);
        }
    }
    else if (&box == &page.getRotaBox())
    {
        box.clear (juce::dontSendNotification);
        if (mackie)
        {
            for (size_t i = 0; i < RotationPats.size(); ++i)
                box.addItem (juce::String ((int) i + 1) + ") " + RotationPats[i], (int) i + 1);
            // The rotation is stored as the item id, counted from 1: the third pattern is 3. A
            // node without one gives 0, which selects nothing.
            box.setSelectedId (intOf (node, Tags::rota), juce::dontSendNotification);
        }
    }
    showBoxes();

    // The name and preview belong to LCD buttons alone, as only those have a display text to edit.
    const bool lcd = controlIsLcdButton (cid);
    page.getNameCaption().setVisible (lcd);
    page.getNameEditor().setVisible (lcd);
    page.getNameEditor().setText (node.getProperty (Tags::name).toString(), juce::dontSendNotification);
    page.getPreview().setVisible (lcd);
    // Passing no typed text takes a half-typed name out of the preview and returns it to the
    // stored mapping.
    page.showTyped (std::nullopt);
}
} // namespace NsT4a
