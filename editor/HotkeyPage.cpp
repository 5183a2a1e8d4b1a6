/*
 * Records key combinations for the selected control and lets the user name it. After the modal
 * entry window closes, the click handler turns the key presses in g_lastKeyMap into strokes and
 * writes them to the document under one named edit. In the other direction, updWith reads the
 * control's node back into the labels. A typed name passes through applyTypedName both for the
 * preview, on a copy, and for the committed edit, so the two agree.
 */
#include "HotkeyPage.h"

#include "link/DocumentHistory.h"
#include "EditorColours.h"
#include "EditorTexts.h"
#include "KeyEntryWindow.h"
#include "editor/dialogs/ModalDialogs.h"
#include "NameEditor.h"
#include "SurfaceState.h"
#include "editor/EditorState.h"
#include "link/Host.h"
#include "link/HostState.h"
#include "link/protocol/SysExEncoder.h"
#include "model/ControlIds.h"
#include "model/ControlText.h"
#include "model/HotkeyNaming.h"
#include "model/KeyNames.h"
#include "model/TextFormat.h"

namespace NsT4a
{
namespace
{
/** One recorded key combination as the document stores it. */
struct Stroke
{
    bool ctrl = false, shift = false, alt = false, cmd = false;
    // Negative when the key's name has no USB code.
    int code = 0;
    // good is the key name that goes into the document, empty without a USB code; display is the
    // whole combination for the label.
    juce::String good, display;
};

/** Gives a control's node the name typed on this page: a hotkey control named by the
    user (a mouse-wheel mapping keeps its kind; only its name changes). */
void applyTypedName (juce::ValueTree target, const juce::String& text, juce::UndoManager* um)
{
    const auto keyName = target.getProperty (Tags::keyname).toString();
    if (! keyName.equalsIgnoreCase (StrWheelUp) && ! keyName.equalsIgnoreCase (StrWheelDown))
    {
        target.setProperty (Tags::vtype, CtlValueType::slugForType (CtlValueType::hotkey), um);
        if (text.trim().isNotEmpty())
            target.setProperty (Tags::diyNameQ, 1, um);
    }
    // Written for wheel mappings as well. A null um writes without undo, which showTyped relies on
    // for its copy.
    target.setProperty (Tags::name, text, um);
}

Stroke strokeOf (const juce::KeyPress& key)
{
    Stroke s;
    const auto description = key.getTextDescription();
    const auto mods = key.getModifiers();
    s.ctrl = mods.isCtrlDown();
    s.shift = mods.isShiftDown();
    s.alt = mods.isAltDown();
    // Outside macOS JUCE treats Ctrl as the command key, so without the platform test every Ctrl
    // stroke would also count as cmd.
    s.cmd = runningOnMac && mods.isCommandDown();

    // JUCE joins the parts with " + ", so "ctrl + shift + F5" yields "F5". A key without modifiers
    // has no separator and comes back whole.
    const auto keyName = description.fromLastOccurrenceOf (" + ", false, false);
    s.code = usbKeyCodeForName (keyName);
    s.good = s.code >= 0 ? juce::String (goodNameForUsbKeycode[(size_t) s.code]) : juce::String();
    const auto good = s.good.removeCharacters (" ");
    // The modifiers keep JUCE's wording without blanks, as in "ctrl+shift", and the key's good
    // name follows after another plus sign.
    s.display = (s.ctrl || s.shift || s.alt || s.cmd)
                  ? description.upToLastOccurrenceOf (" + ", false, false).removeCharacters (" ") + "+" + good
                  : good;
    return s;
}

bool flagOf (const juce::ValueTree& node, const juce::Identifier& id) { return (int) node.getProperty (id, 0) != 0; }

juce::String longKeyName (const juce::ValueTree& node, const juce::Identifier& id)
{
    const int code = node.getProperty (id, 0);
    // A code outside the table, such as the negative one stored for an unknown key, gives an empty
    // name instead of a read out of bounds.
    return code >= 0 && code < numUsbKeyCodes ? juce::String (nameForUsbKeyCode[(size_t) code]) : juce::String();
}
} // namespace

HotkeyPage::HotkeyPage()
{
    nameCaption = std::make_unique<juce::Label> (juce::String(), "Name:");
    // Centred, as the captions of the other pages are.
    nameCaption->setJustificationType (juce::Justification::centred);

    keysLabel = std::make_unique<juce::Label>();
    keysLabel->setJustificationType (juce::Justification::centred);
    keysLabel->setText (g_lastKeyMap[0].isValid() ? g_lastKeyMap[0].getTextDescription() : juce::String(),
                        juce::dontSendNotification);

    hotkeyCaption = std::make_unique<juce::Label> (juce::String(), JstrCurrKeyMap);
    hotkeyCaption->setJustificationType (juce::Justification::centred);

    nameEditor = std::make_unique<juce::Label>();
    makeNameEditor (*nameEditor, [this] { nameChanged(); }, [this] (auto typed) { showTyped (typed); });

    changeButton = std::make_unique<juce::TextButton> ("Click To Change");
    changeButton->addListener (this);

    addAndMakeVisible (*nameCaption);
    addAndMakeVisible (*keysLabel);
    addAndMakeVisible (*hotkeyCaption);
    addAndMakeVisible (*nameEditor);
    addAndMakeVisible (*changeButton);
    // Stays hidden until updWith finds that the control is an LCD button.
    addChildComponent (preview);
}

void HotkeyPage::paint (juce::Graphics& g)
{
    g.fillAll (buttonGrey);
}

void HotkeyPage::resized()
{
    const int width = getWidth(), height = getHeight();
    const int w = (int) (0.8 * width), rowHeight = 28;
    // For a height of 500, y0 is 100 and g is 5. The name's caption then starts at 67, the hotkey
    // caption at 142, the two-row key label at 175 and the button at 245.
    const int y0 = (int) (0.2 * height), g = (int) (0.2 * rowHeight);
    const int x = (width - w) / 2;
    nameCaption->setBounds (x, y0 - rowHeight - g, w, rowHeight);
    nameEditor->setBounds (x, y0, w, rowHeight);
    hotkeyCaption->setBounds (x, y0 + rowHeight + 14, w, rowHeight);
    keysLabel->setBounds ((int) ((width - 1.2 * w) / 2), y0 + 2 * rowHeight + 14 + g, (int) (1.2 * w), 2 * rowHeight);
    changeButton->setBounds (x, y0 + g + 4 * rowHeight + rowHeight, w, rowHeight);
    // The display preview stands over the name's caption, where the page has room and
    // the rows keep their places.
    const int previewY = juce::jmax (4, nameCaption->getY() - g - LcdPreview::preferredHeight);
    preview.setBounds ((width - LcdPreview::preferredWidth) / 2, previewY, LcdPreview::preferredWidth, LcdPreview::preferredHeight);
}

void HotkeyPage::buttonClicked (juce::Button* button)
{
    if (button != changeButton.get())
        return;

    {
        // The window lives only in this block, so it is gone before anything is written. A result
        // other than 1 leaves the control as it was.
        KeyEntryWindow entry;
        if (ModalDialogs::runModal (entry) != 1)
            return;
    }
    // Looked at after the window has closed, so the keys go to the control that is selected then.
    if (g_lastMappable == nullptr)
        return;

    const int cid = g_lastMappable->getControlId();
    const auto store = Host::getInstance()->getCtlStore();
    if (controlIsHuiConstButton (cid, store.getCtlMode()))
        return;

    const auto own = store.getControl (cid);
    // updWith reads through the same function, so the page shows what is written here.
    auto target = effectiveControlNode (store, cid);

    // For another type nothing is written, but the pages are still refreshed and the slot is
    // marked as changed.
    if (g_lastHotkeyType == CtlValueType::hotkey)
    {
        std::array<Stroke, KeyEntryWindow::maxKeys> strokes;
        for (size_t k = 0; k < strokes.size(); ++k)
            strokes[k] = strokeOf (g_lastKeyMap[k]);

        // A control that had a DAW function gives it up: its button is free again.
        const auto old = g_lastMappable->getLabelText();
        // Must come before vtype is overwritten below. The button is found by its name, hence the
        // label text taken before updateText replaces it.
        if (own.getProperty (Tags::vtype).toString().equalsIgnoreCase (CtlValueType::slugForType (CtlValueType::func)))
            setEnaForFuncBtn (old, true);

        beginDocumentEdit (juce::String (StrActHotkey).replace ("%CTL%", controlDisplayName (cid)));
        auto* um = documentUndo();
        target.setProperty (Tags::vtype, CtlValueType::slugForType (CtlValueType::hotkey), um);
        juce::StringArray displays;
        // Every stroke is written, used or not, so that a shorter combination leaves nothing of a
        // longer one behind.
        for (int k = 0; k < KeyEntryWindow::maxKeys; ++k)
        {
            const auto& s = strokes[(size_t) k];
            const auto tags = Tags::stroke (k);
            target.setProperty (tags.shift, s.shift ? 1 : 0, um);
            target.setProperty (tags.ctrl, s.ctrl ? 1 : 0, um);
            target.setProperty (tags.alt, s.alt ? 1 : 0, um);
            target.setProperty (tags.cmd, s.cmd ? 1 : 0, um);
            target.setProperty (tags.key, s.code, um);
            target.setProperty (tags.keyName, s.good, um);
            displays.add (s.display);
        }
        // A name the user did not type, such as that of the former function, must not stay on the
        // hotkey. A typed one has diyNameQ 1 and is kept.
        if ((int) target.getProperty (Tags::diyNameQ, 0) == 0)
            target.setProperty (Tags::name, juce::String(), um);

        g_lastMappable->updateText();
        keysLabel->setText (displays.joinIntoString (" \n").toUpperCase(), juce::dontSendNotification);
    }

    ::mainUpdate();
    bChged[store.getSlotIndex()] = true;
}

void HotkeyPage::updWith (MappableButton& control)
{
    const int cid = control.getControlId();
    const auto node = effectiveControlNode (Host::getInstance()->getCtlStore(), cid);

    // Both stay empty for a control that is no hotkey, which clears the fields of what the
    // previous control showed.
    juce::String nameText, keysText;
    if (node.getProperty (Tags::vtype).toString() == CtlValueType::slugForType (CtlValueType::hotkey))
    {
        juce::StringArray lines;
        for (int k = 0; k < KeyEntryWindow::maxKeys; ++k)
        {
            const auto t = Tags::stroke (k);
            // The label is built from the stored code by way of the long key names, while the name
            // below uses the stored key names.
            lines.add (Defa::getHotkey (flagOf (node, t.ctrl), flagOf (node, t.shift), flagOf (node, t.alt),
                                        flagOf (node, t.cmd), longKeyName (node, t.key), Defa::removeKeyBlanks));
        }
        keysText = lines.joinIntoString ("\n");

        const auto s1 = Tags::stroke (0), s2 = Tags::stroke (1), s3 = Tags::stroke (2);
        const auto name = [&node] (const juce::Identifier& id) { return node.getProperty (id).toString(); };
        nameText = Defa::getHotkeyText (flagOf (node, s1.ctrl), flagOf (node, s1.shift), flagOf (node, s1.alt), flagOf (node, s1.cmd), name (s1.keyName),
                                        flagOf (node, s2.ctrl), flagOf (node, s2.shift), flagOf (node, s2.alt), flagOf (node, s2.cmd), name (s2.keyName),
                                        flagOf (node, s3.ctrl), flagOf (node, s3.shift), flagOf (node, s3.alt), flagOf (node, s3.cmd), name (s3.keyName),
                                        name (Tags::name), Defa::removeKeyBlanks);
    }

    // Silent, so that showing a control does not count as the user naming it.
    nameEditor->setText (nameText.trim(), juce::dontSendNotification);
    keysLabel->setText (keysText.toUpperCase(), juce::dontSendNotification);

    const bool lcd = controlIsLcdButton (cid);
    // One click opens the editor, and losing the focus commits the text, since the last argument
    // tells JUCE not to discard it.
    nameEditor->setEditable (lcd, false, false);
    nameCaption->setVisible (lcd);
    nameEditor->setVisible (lcd);
    preview.setVisible (lcd);
    // Without a typed text the preview shows the stored name.
    showTyped (std::nullopt);
}

void HotkeyPage::update()
{
    if (g_lastMappable != nullptr)
        updWith (*g_lastMappable);
}

void HotkeyPage::clear()
{
    nameEditor->setText ({}, juce::dontSendNotification);
    keysLabel->setText ({}, juce::dontSendNotification);
}

// The :: picks the free function, as the method would otherwise call itself without end.
void HotkeyPage::setEnaForFuncBtn (const juce::String& funcName, bool enabled)
{
    ::setEnaForFuncBtn (funcName, enabled);
}

void HotkeyPage::showTyped (std::optional<juce::String> typed)
{
    if (g_lastMappable == nullptr || ! controlIsLcdButton (g_lastMappable->getControlId()))
        return;
    const int cid = g_lastMappable->getControlId();
    const auto store = Host::getInstance()->getCtlStore();
    // For a HUI constant button or text with non-ASCII characters the stored node is shown
    // unchanged, because nameChanged does not accept those either.
    auto node = effectiveControlNode (store, cid);
    // What the control would send with the name typed so far: the same change as a
    // committed name, made on a copy.
    if (typed.has_value() && ! controlIsHuiConstButton (cid, store.getCtlMode()) && ! isJstrWithNonAscii (*typed))
    {
        // A ValueTree is a handle to shared data. Without the copy, each typed character would
        // change the document itself, and outside the undo history.
        node = node.createCopy();
        applyTypedName (node, *typed, nullptr);
    }
    // A slot without a DAW sends the unit nothing: its display stays blank.
    preview.setDisplayText (store.getCtlMode().isValid() ? lcdDisplayText (node) : juce::String());
}

void HotkeyPage::nameChanged()
{
    if (g_lastMappable == nullptr)
        return;

    const auto text = nameInEditor (*nameEditor);
    const int cid = g_lastMappable->getControlId();
    const auto store = Host::getInstance()->getCtlStore();
    if (! controlIsHuiConstButton (cid, store.getCtlMode()))
    {
        auto target = effectiveControlNode (store, cid);
        // A name with non-ASCII characters is not stored. The edit begins only inside this branch,
        // so such a name adds no undo step.
        if (! isJstrWithNonAscii (text))
        {
            beginDocumentEdit (juce::String (StrActName).replace ("%CTL%", controlDisplayName (cid)));
            applyTypedName (target, text, documentUndo());
        }
        bChged[store.getSlotIndex()] = true;
    }

    g_lastMappable->updateText();
    // A missing lockedBy property reads as CidNil, which means no column has to be refreshed.
    if ((int) store.getControl (cid).getProperty (Tags::lockedBy, MyConf::CidNil) > MyConf::CidNil)
        refreshLcdColumn (cid, cid);
    // Every page shows the new name (the MIDI page's field and preview too).
    ::mainUpdate();
}
} // namespace NsT4a
