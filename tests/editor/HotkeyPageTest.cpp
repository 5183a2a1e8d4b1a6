// The hotkey page and the key entry window: recording key combinations and naming a control.

#include "PagesFixture.h"
#include "editor/KeyEntryWindow.h"
#include "model/ControlIds.h"

using namespace NsT4a;
using Rect = juce::Rectangle<int>;

namespace
{
// Drives the hotkey page the way a user would and checks what lands in the document tree, the
// change flag bChged[0] and the labels. A test first installs a scripted answer with answerKeys,
// then clicks the change button, which opens the key entry window; the script feeds that window
// its keys and presses OK or Cancel. Results are then read back per control id with prop and node.
// The window itself is also tested alone, where its accepted keys go to the g_last globals shared
// by the whole program.
class HotkeyPageTest : public t4atest::PagesTest
{
protected:
    /** The next key entry window gets these key presses, then OK (or Cancel). */
    static void answerKeys (std::vector<juce::KeyPress> keys, bool ok = true)
    {
        // The keys are captured by value because the answerer runs later, while clickChange pumps
        // messages and the caller's list is already gone.
        ModalDialogs::setAnswererForTesting ([keys, ok] (juce::Component* dialog)
        {
            // Any dialog other than the key entry window is answered with 0, the same result as
            // Cancel.
            auto* entry = dynamic_cast<KeyEntryWindow*> (dialog);
            if (entry == nullptr)
                return 0;
            for (const auto& key : keys)
                entry->keyPressed (key);
            entry->buttonClicked (ok ? &entry->getOkButton() : &entry->getCancelButton());
            return ok ? 1 : 0;
        });
    }

    void clickChange()
    {
        // triggerClick only posts the click, so the messages must run before a test can look at
        // the outcome.
        hotkeyPage.getChangeButton().triggerClick();
        t4atest::runMessages (30);
    }

    /** Types a name into the page's name field and leaves it, as the user does. */
    static void typeName (juce::Label& field, const juce::String& text)
    {
        // Going through the live editor matters: insertTextAtCaret applies the editor's input
        // filter, which setText on the label would bypass.
        field.showEditor();
        auto* editor = field.getCurrentTextEditor();
        ASSERT_NE (editor, nullptr);
        // With everything selected, the insertion replaces the old name instead of adding to it.
        editor->selectAll();
        editor->insertTextAtCaret (text);
        // Passing false keeps the typed text, so the label takes it over and notifies its
        // listeners; true would discard it.
        field.hideEditor (false);
    }
};

const juce::KeyPress shiftF5 (juce::KeyPress::F5Key, juce::ModifierKeys::shiftModifier, 0);
const juce::KeyPress returnKey (juce::KeyPress::returnKey);
} // namespace

TEST (KeyEntry, RecordsUpToThreeCombinationsAndEveryKey)
{
    KeyEntryWindow entry;
    EXPECT_EQ (entry.getName(), "New hotkey");
    EXPECT_FALSE (entry.getOkButton().getWantsKeyboardFocus());

    EXPECT_TRUE (entry.keyPressed (juce::KeyPress ('a', juce::ModifierKeys::shiftModifier, 'A')));
    EXPECT_TRUE (entry.keyPressed (juce::KeyPress (juce::KeyPress::F5Key)));
    EXPECT_EQ (entry.getShownKeys(), "SHIFT + A, F5");

    // Escape and Return are keys like any other; a fourth key starts over.
    EXPECT_TRUE (entry.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (entry.getCount(), 3);
    // Three keys are already held, so this one clears them and becomes the first: the count goes
    // from 3 to 1 and index 1 holds no valid key any more.
    EXPECT_TRUE (entry.keyPressed (juce::KeyPress ('d')));
    EXPECT_EQ (entry.getCount(), 1);
    EXPECT_EQ (entry.getShownKeys(), "D");
    EXPECT_FALSE (entry.getKey (1).isValid());

    // Cancel leaves the last accepted entry alone; OK takes this one.
    resetKeyEntryResults();
    entry.buttonClicked (&entry.getCancelButton());
    EXPECT_EQ (g_lastHotkeyNumber, 0);
    entry.buttonClicked (&entry.getOkButton());
    EXPECT_EQ (g_lastHotkeyNumber, 1);
    EXPECT_EQ (g_lastHotkeyType, CtlValueType::hotkey);
    EXPECT_EQ (g_lastKeyMap[0], juce::KeyPress ('d'));
    // The results are globals, so they are cleared again to keep this entry out of later tests.
    resetKeyEntryResults();
}

TEST_F (HotkeyPageTest, LayoutAndNameFieldOnlyForLcdButtons)
{
    // The rows follow from each other: a caption ends 5 pixels above its field (86 + 28 + 5 = 119)
    // and a field 14 pixels above the next row (119 + 28 + 14 = 161).
    EXPECT_EQ (hotkeyPage.getNameCaption().getBounds(), Rect (22, 86, 177, 28));
    EXPECT_EQ (hotkeyPage.getNameEditor().getBounds(), Rect (22, 119, 177, 28));
    EXPECT_EQ (hotkeyPage.getHotkeyCaption().getBounds(), Rect (22, 161, 177, 28));
    EXPECT_EQ (hotkeyPage.getKeysLabel().getBounds(), Rect (4, 194, 212, 56));
    EXPECT_EQ (hotkeyPage.getChangeButton().getBounds(), Rect (22, 264, 177, 28));
    EXPECT_EQ (hotkeyPage.getHotkeyCaption().getText(), "Hotkey:");

    // The display preview stands over the name's caption, inside the page.
    const auto preview = hotkeyPage.getPreview().getBounds();
    EXPECT_LT (preview.getBottom(), hotkeyPage.getNameCaption().getY());
    EXPECT_GE (preview.getY(), 0);
    // One pixel of tolerance, since the name field's odd width of 177 has no whole-numbered
    // centre.
    EXPECT_NEAR (preview.getCentreX(), hotkeyPage.getNameEditor().getBounds().getCentreX(), 1);

    // Going from control 118 to 18 checks both directions: the name parts hide, and they come back
    // for an LCD button.
    start (CtlMode::cubase, 118);
    EXPECT_FALSE (hotkeyPage.getNameEditor().isVisible());
    EXPECT_FALSE (hotkeyPage.getNameCaption().isVisible());
    EXPECT_FALSE (hotkeyPage.getPreview().isVisible());
    select (18);
    EXPECT_TRUE (hotkeyPage.getNameEditor().isVisible());
    EXPECT_TRUE (hotkeyPage.getPreview().isVisible());
}

TEST_F (HotkeyPageTest, RecordedKeysLandInTheDocument)
{
    // The page then shows the strokes with the keys' long names.
    struct Case { juce::KeyPress key; int code; const char* keyName; int shift; const char* display; };
    for (const auto& c : { Case { shiftF5, 62, "F5", 1, "SHIFT+F5" }, Case { returnKey, 40, "Enter", 0, "RETURN" } })
    {
        SCOPED_TRACE (c.display);
        start (CtlMode::cubase, 18);
        // Cleared after start, so that the flag found set below can only come from the recording.
        bChged[0] = false;
        answerKeys ({ c.key });
        clickChange();
        EXPECT_EQ (prop (18, Tags::vtype).toString(), "hotkey");
        EXPECT_EQ ((int) prop (18, Tags::key), c.code);
        EXPECT_EQ (prop (18, Tags::keyname).toString(), c.keyName);
        EXPECT_EQ ((int) prop (18, Tags::shift), c.shift);
        EXPECT_EQ ((int) prop (18, Tags::ctrl), 0);
        // A single stroke leaves the second one empty; a missing property also reads as 0 or ""
        // here.
        EXPECT_EQ ((int) prop (18, Tags::key2), 0);
        EXPECT_EQ (prop (18, Tags::keyname2).toString(), "");
        EXPECT_TRUE (bChged[0]);
        // The line break is part of the comparison, so the first line must be this stroke and
        // nothing more.
        EXPECT_TRUE (hotkeyPage.getKeysLabel().getText().startsWith (juce::String (c.display) + "\n"))
            << hotkeyPage.getKeysLabel().getText();
        // LCD buttons are indexed from 0 and control ids from 1, so index 17 is control 18.
        EXPECT_FALSE (lcdButtons.getButtonSection().getLcdButton (17).getButtonText().isEmpty());
    }
}

TEST_F (HotkeyPageTest, OkWithoutAKeyWritesNothingButMarksTheSlot)
{
    start (CtlMode::cubase, 18);
    // A ValueTree is a reference to shared data; without a deep copy the comparison would be of
    // the node with itself.
    const auto before = node (18).createCopy();
    answerKeys ({});
    clickChange();
    EXPECT_TRUE (node (18).isEquivalentTo (before));
    EXPECT_TRUE (bChged[0]);

    bChged[0] = false;
    answerKeys ({ shiftF5 }, false); // Cancel: nothing at all
    clickChange();
    EXPECT_TRUE (node (18).isEquivalentTo (before));
    EXPECT_FALSE (bChged[0]);
}

TEST_F (HotkeyPageTest, AUserNameSurvivesRecordingAndTheOldFunctionIsFreed)
{
    start (CtlMode::cubase, 18);
    const auto chosen = freeFunction (2);
    funcButton (chosen)->triggerClick();
    t4atest::runMessages (30);
    // An assigned function is disabled in the grid. Checking that first gives the later test for
    // enabled its meaning.
    ASSERT_FALSE (funcButton (chosen)->isEnabled());

    answerKeys ({ shiftF5 });
    clickChange();
    EXPECT_TRUE (funcButton (chosen)->isEnabled());
    EXPECT_EQ (prop (18, Tags::name).toString(), ""); // no name of the user's: the keys name it

    // diyNameQ marks the name as the user's own, which is what keeps the recording from clearing
    // it. Both properties are set before the control is selected.
    node (19).setProperty (Tags::diyNameQ, 1, nullptr);
    node (19).setProperty (Tags::name, "My Key", nullptr);
    select (19);
    answerKeys ({ returnKey });
    clickChange();
    EXPECT_EQ (prop (19, Tags::name).toString(), "My Key");
}

TEST_F (HotkeyPageTest, ALockedButtonRecordsIntoItsLockTarget)
{
    start (CtlMode::cubase, 3);
    // The whole LCD column of control 3 is locked by 35, so the key must be written to node 35
    // while control 3 keeps its own type.
    for (const int cid : lcdColumnCids (3))
        node (cid).setProperty (Tags::lockedBy, 35, nullptr);
    select (3);
    answerKeys ({ returnKey });
    clickChange();
    EXPECT_EQ ((int) prop (35, Tags::key), 40);
    EXPECT_NE (prop (3, Tags::vtype).toString(), "hotkey");
}

TEST_F (HotkeyPageTest, TypingANameFollowsItsRules)
{
    start (CtlMode::cubase, 18);
    auto& field = hotkeyPage.getNameEditor();

    // Only printable ASCII, at most 16 characters.
    typeName (field, juce::String::fromUTF8 ("Mix\xc3\xa9 A 1234567890123456"));
    // The accented letter is dropped before the length is counted: "Mix A " takes 6 of the 16
    // characters and ten digits fill the rest. Cutting first would have lost the final 0.
    EXPECT_EQ (prop (18, Tags::name).toString(), "Mix A 1234567890");
    // Typing a name alone turns the control into a hotkey, even with no key recorded.
    EXPECT_EQ (prop (18, Tags::vtype).toString(), "hotkey");
    EXPECT_EQ ((int) prop (18, Tags::diyNameQ), 1);
    EXPECT_TRUE (bChged[0]);
    EXPECT_EQ (lcdButtons.getButtonSection().getLcdButton (17).getButtonText(), "Mix A 1234567890");

    // A mouse-wheel control keeps its kind; only its name changes.
    node (20).setProperty (Tags::vtype, "mouse", nullptr);
    node (20).setProperty (Tags::keyname, "wheel up", nullptr);
    select (20);
    // The synchronous notification runs the page's listener before setText returns, so no messages
    // need to be pumped.
    field.setText ("Scroll", juce::sendNotificationSync);
    EXPECT_EQ (prop (20, Tags::vtype).toString(), "mouse");
    EXPECT_EQ (prop (20, Tags::name).toString(), "Scroll");

    // A text that got past the field with a character above 126 writes nothing.
    select (21);
    bChged[0] = false;
    const auto before = node (21).createCopy();
    // The accented letter has code 233. The node stays as it was, yet the slot is still marked as
    // changed.
    field.setText (juce::String::fromUTF8 ("Caf\xc3\xa9"), juce::sendNotificationSync);
    EXPECT_TRUE (node (21).isEquivalentTo (before));
    EXPECT_TRUE (bChged[0]);
}

TEST_F (HotkeyPageTest, ItsCaptionsAreAlignedAsThoseOfTheOtherPages)
{
    start (CtlMode::cubase, 18);
    for (auto* caption : { &funcPage.getModeLabel(), &funcPage.getFunctionLabel(), &hotkeyPage.getNameCaption(),
                           &hotkeyPage.getHotkeyCaption(), &midiPage.getTypeLabel(), &midiPage.getChanLabel(),
                           &midiPage.getValueLabel(), &midiPage.getRotaLabel(), &midiPage.getNameCaption() })
        EXPECT_EQ (caption->getJustificationType().getFlags(), juce::Justification::centred) << caption->getText();
}
