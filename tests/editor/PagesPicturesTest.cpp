// Renders the three editing pages side by side into build/pages-pictures/*.png, so that
// they can be looked at: an LCD button in Cubase mode with a recorded SHIFT+F5, a knob
// in Ableton Live mode and a button in Pro Tools mode. Checks on the pixels that the
// grid shows its functions and greys out the ones in use.

#include "support/ui/Pictures.h"
#include "PagesFixture.h"
#include "editor/EditorColours.h"
#include "editor/KeyEntryWindow.h"

using namespace NsT4a;

namespace
{
class PagesPictures : public t4atest::PagesTest
{
protected:
    juce::Image renderPages (const juce::String& name)
    {
        juce::Image sheet (juce::Image::RGB, 3 * 222 + 8, 597, true);
        {
            juce::Graphics g (sheet);
            g.fillAll (juce::Colours::lightgrey);
            int x = 0;
            for (juce::Component* page : { (juce::Component*) &funcPage, (juce::Component*) &hotkeyPage, (juce::Component*) &midiPage })
            {
                g.drawImageAt (page->createComponentSnapshot (page->getLocalBounds(), true, 1.0f), x, 0);
                x += 222 + 4;
            }
        }
        return t4atest::writePicture (sheet, "pages-pictures", name);
    }

    /** The colour in the middle of a function button, in the sheet. */
    juce::Colour funcButtonColour (const juce::String& name)
    {
        auto* b = funcButton (name);
        if (b == nullptr)
            return {};
        funcPage.getViewport().setViewPosition (0, juce::jmax (0, b->getY() - 60));
        const auto image = funcPage.createComponentSnapshot (funcPage.getLocalBounds(), true, 1.0f);
        const auto at = funcPage.getLocalPoint (b, b->getLocalBounds().getCentre()) + juce::Point<int> (0, b->getHeight() / 2 - 3);
        return image.getPixelAt (at.x, at.y);
    }
};
} // namespace

TEST_F (PagesPictures, ThreeControlsInThreeModes)
{
    // An LCD button in Cubase mode with a recorded hotkey.
    start (CtlMode::cubase, 18);
    ModalDialogs::setAnswererForTesting ([] (juce::Component* dialog)
    {
        auto* entry = dynamic_cast<KeyEntryWindow*> (dialog);
        entry->keyPressed (juce::KeyPress (juce::KeyPress::F5Key, juce::ModifierKeys::shiftModifier, 0));
        entry->buttonClicked (&entry->getOkButton());
        return 1;
    });
    hotkeyPage.getChangeButton().triggerClick();
    t4atest::runMessages (30);
    ModalDialogs::setAnswererForTesting ({});
    funcPage.getModeBox().setSelectedId (CtlMode::cubase, juce::dontSendNotification);
    renderPages ("lcd18-cubase");
    EXPECT_TRUE (hotkeyPage.getKeysLabel().getText().startsWith ("SHIFT+F5"));

    // In use ("Play" always is) is drawn greyed out; a free function is not.
    const auto free = freeFunction (0);
    EXPECT_NE (funcButtonColour ("Play"), funcButtonColour (free));

    // A knob in Ableton Live mode: Mackie wording and the rotation pair.
    start (CtlMode::live, 118);
    funcPage.getModeBox().setSelectedId (CtlMode::live, juce::dontSendNotification);
    midiPage.getTypeBox().setSelectedItemIndex (1, juce::sendNotificationSync);
    renderPages ("knob3-live");
    EXPECT_TRUE (midiPage.getRotaBox().isVisible());

    // A channel button in Pro Tools mode: HUI wording.
    start (CtlMode::proTools, 165);
    funcPage.getModeBox().setSelectedId (CtlMode::proTools, juce::dontSendNotification);
    renderPages ("solo1-protools");
    EXPECT_EQ (midiPage.getTypeLabel().getText(), "Function");
}

TEST_F (PagesPictures, TheFunctionSearch)
{
    // The grid narrowed to the functions with "fader" in their names, packed from the top left.
    start (CtlMode::cubase, 18);
    funcPage.getSearchField().setText ("fader");
    t4atest::runMessages (30);
    renderPages ("lcd18-cubase-search-fader");
    int shown = 0;
    for (int i = 0; i < FuncLayer::numFuncButtons; ++i)
        if (auto& b = funcPage.getFuncLayer().getFuncButton (i); b.isVisible())
        {
            EXPECT_TRUE (b.getButtonText().containsIgnoreCase ("fader")) << b.getButtonText();
            if (shown++ == 0)
            {
                EXPECT_EQ (b.getPosition(), juce::Point<int> (2, 3));
            }
        }
    EXPECT_GT (shown, 1);
}
