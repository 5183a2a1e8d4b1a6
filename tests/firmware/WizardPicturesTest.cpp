// Renders the upgrade wizard headless into build-*/wizard-pictures/*.png at a few
// points of an upgrade, on the dialog's background, and checks what the pictures
// must show: the step buttons a user may press, the progress, and every text whole.

#include "support/ui/Pictures.h"
#include "firmware/ui/FirmwareUpgradeComponent.h"
#include "firmware/FwugMidiInputHandler.h"
#include "firmware/UpgradeHelpers.h"
#include "support/ProcessState.h"
#include "support/VirtualMidi.h"

#include <gtest/gtest.h>

using namespace vexa;

namespace
{
// The wizard's dialog window (read when used: the framework's colours are statics of their own).
juce::Colour dialogBackground() { return juce::Colours::lightgrey; }

juce::ProgressBar* progressBarOf (FirmwareUpgradeComponent& wizard)
{
    for (auto* child : wizard.getChildren())
        if (auto* bar = dynamic_cast<juce::ProgressBar*> (child))
            return bar;
    return nullptr;
}

/** Whether the progress bar's track shows the bar's colour at a fraction of its length. */
bool barFilledAt (FirmwareUpgradeComponent& wizard, const juce::Image& image, float fraction)
{
    const auto* bar = progressBarOf (wizard);
    if (bar == nullptr)
        return false;
    const auto x = bar->getX() + juce::roundToInt (bar->getWidth() * fraction);
    const auto pixel = image.getPixelAt (x, bar->getY() + 4); // above the percentage text
    const auto sky = juce::Colours::skyblue;
    return std::abs (pixel.getRed() - sky.getRed()) < 24 && std::abs (pixel.getGreen() - sky.getGreen()) < 24
           && std::abs (pixel.getBlue() - sky.getBlue()) < 24;
}

juce::Image snapshot (FirmwareUpgradeComponent& wizard)
{
    juce::Image image (juce::Image::RGB, wizard.getWidth(), wizard.getHeight(), true);
    juce::Graphics g (image);
    g.fillAll (dialogBackground());
    g.drawImageAt (wizard.createComponentSnapshot (wizard.getLocalBounds(), true, 1.0f), 0, 0);
    return image;
}

/** The wizard as it shows, written to wizard-pictures/<name>.png. */
juce::Image picture (FirmwareUpgradeComponent& wizard, const juce::String& name)
{
    // The bar moves towards a higher value on a timer of its own: let it get there.
    const auto progress = (float) wizard.getWizard().getProgressValue();
    if (progress > 0.05f)
        t4atest::waitUntil ([&] { return barFilledAt (wizard, snapshot (wizard), progress - 0.03f); }, 5000);

    return t4atest::writePicture (snapshot (wizard), "wizard-pictures", name);
}

/** Where a label's text shows, in its parent's space: wrapped at the width of the
    label's text area as the label lays out text with line breaks. */
juce::Rectangle<float> textBox (const juce::Label& label)
{
    const auto area = label.getBorderSize().subtractedFrom (label.getLocalBounds()).toFloat();
    const auto justification = label.getJustificationType();
    juce::GlyphArrangement glyphs;
    glyphs.addJustifiedText (label.getFont(), label.getText(), area.getX(), area.getY() + label.getFont().getAscent(), area.getWidth(),
                             justification.getOnlyHorizontalFlags());
    auto box = glyphs.getBoundingBox (0, -1, true);
    if (justification.testFlags (juce::Justification::verticallyCentred))
        box.setCentre (box.getCentreX(), area.getCentreY());
    return box.translated ((float) label.getX(), (float) label.getY());
}

/** How much a button's look squeezes its text to fit it on one line (1: not at all). */
float buttonTextScale (juce::TextButton& button)
{
    // LookAndFeel_V4::drawButtonText: its font, and the indents it leaves on both sides.
    const auto font = button.getLookAndFeel().getTextButtonFont (button, button.getHeight());
    const auto indent = juce::jmin (juce::roundToInt (font.getHeight() * 0.6f), 2 + juce::jmin (button.getWidth(), button.getHeight()) / 2 / 2);
    return juce::jmin (1.0f, (float) (button.getWidth() - 2 * indent) / font.getStringWidthFloat (button.getButtonText()));
}

/** Texts that do not show whole, and visible parts that cover each other (a label
    counts where its text shows). */
juce::StringArray layoutFaults (FirmwareUpgradeComponent& wizard)
{
    juce::StringArray faults;
    std::vector<std::pair<juce::String, juce::Rectangle<float>>> ink;
    for (auto* child : wizard.getChildren())
    {
        if (! child->isVisible())
            continue;
        if (! wizard.getLocalBounds().contains (child->getBounds()))
            faults.add (child->getBounds().toString() + " reaches outside the window");

        if (auto* label = dynamic_cast<juce::Label*> (child))
        {
            const auto box = textBox (*label);
            if (! label->getBounds().toFloat().expanded (0.5f).contains (box))
                faults.add (label->getText().quoted() + " is cut: it needs " + box.toString() + " in " + label->getBounds().toString());
            ink.emplace_back (label->getText(), box);
        }
        else
        {
            if (auto* button = dynamic_cast<juce::TextButton*> (child); button != nullptr && buttonTextScale (*button) < 0.85f)
                faults.add ("button " + button->getButtonText().quoted() + " squeezes its text to " + juce::String (buttonTextScale (*button), 2));
            ink.emplace_back (child->getName(), child->getBounds().toFloat());
        }
    }
    for (size_t i = 0; i < ink.size(); ++i)
        for (size_t j = i + 1; j < ink.size(); ++j)
            if (ink[i].second.intersects (ink[j].second))
                faults.add ("overlap: " + ink[i].first.quoted() + " " + ink[i].second.toString() + " and " + ink[j].first.quoted() + " "
                            + ink[j].second.toString());
    return faults;
}

std::vector<bool> enablement (FirmwareUpgradeComponent& wizard)
{
    std::vector<bool> on;
    for (int i = 0; i < UpgradeHelpers::numSteps; ++i)
        on.push_back (wizard.getStepButton (i).isEnabled());
    return on;
}

} // namespace

TEST (WizardPictures, StartAfterAFailedStepTwoAndDuringTheWrite)
{
    t4atest::resetProcessWideState();
    FirmwareUpgradeComponent wizard (0x807, true);

    {
        SCOPED_TRACE ("start");
        const auto image = picture (wizard, "1-start");
        EXPECT_EQ (enablement (wizard), (std::vector<bool> { true, false, false, false, false }));
        EXPECT_EQ (wizard.getHeadingText(), "Upgrade Progress");
        EXPECT_FALSE (barFilledAt (wizard, image, 0.05f));
        EXPECT_EQ (layoutFaults (wizard), juce::StringArray()) << layoutFaults (wizard).joinIntoString ("\n");
    }
    {
        // Step 2 failed: Start and Enter may be pressed again, nothing beyond.
        SCOPED_TRACE ("after step 2 failed");
        wizard.updateProgress (0);
        const auto image = picture (wizard, "2-after-step-2-failed");
        EXPECT_EQ (enablement (wizard), (std::vector<bool> { true, true, false, false, false }));
        EXPECT_TRUE (barFilledAt (wizard, image, 0.15f));
        EXPECT_FALSE (barFilledAt (wizard, image, 0.25f));
    }
    {
        // Half of the image written over MIDI: 4/5 + half of the last fifth.
        SCOPED_TRACE ("writing");
        wizard.updateProgress (3);
        wizard.protectUI (true);
        wizard.setHeading (FwugText::installing);
        wizard.setPartialProgress2 (4, 1024, 2048);
        const auto image = picture (wizard, "3-writing");
        EXPECT_EQ (enablement (wizard), (std::vector<bool> (5, false)));
        EXPECT_EQ (wizard.getHeadingText(), "Installing...");
        EXPECT_TRUE (barFilledAt (wizard, image, 0.85f));
        EXPECT_FALSE (barFilledAt (wizard, image, 0.95f));
        wizard.protectUI (false);
    }
    t4atest::resetProcessWideState();
}

TEST (WizardPictures, LocalFileModeShowsItsLongerStepFourWhole)
{
    t4atest::resetProcessWideState();
    FirmwareUpgradeComponent wizard (0x807, false);
    picture (wizard, "4-local-file-mode");
    EXPECT_EQ (wizard.getStepButton (3).getButtonText(), "Load File");
    EXPECT_EQ (layoutFaults (wizard), juce::StringArray()) << layoutFaults (wizard).joinIntoString ("\n");
    t4atest::resetProcessWideState();
}
