// Message boxes show their sign whole, in the column left of the title and text.

#include "support/ui/Pictures.h"
#include "editor/dialogs/DialogLookAndFeel.h"

#include <gtest/gtest.h>

using namespace NsT4a;

TEST (DialogLook, TheSignOfAMessageBoxStandsWholeBesideTheTitle)
{
    DialogLookAndFeel look;
    for (const auto icon : { juce::MessageBoxIconType::InfoIcon, juce::MessageBoxIconType::WarningIcon,
                             juce::MessageBoxIconType::QuestionIcon })
    {
        SCOPED_TRACE ((int) icon);
        juce::AlertWindow box ("Stored mapping", "The stored mapping was made by a newer editor.", icon);
        box.addButton ("OK", 1);
        const auto framework = box.createComponentSnapshot (box.getLocalBounds(), true, 1.0f);
        box.setLookAndFeel (&look);
        box.addButton ("Cancel", 0); // lays the box out again with this look
        const auto image = box.createComponentSnapshot (box.getLocalBounds(), true, 1.0f);
        const auto tag = icon == juce::MessageBoxIconType::InfoIcon      ? juce::String ("info")
                       : icon == juce::MessageBoxIconType::WarningIcon ? juce::String ("warning")
                                                                       : juce::String ("question");
        t4atest::writePicture (framework, "dialog-pictures", "framework-" + tag);
        t4atest::writePicture (image, "dialog-pictures", "editor-" + tag);

        const auto ground = box.findColour (juce::AlertWindow::backgroundColourId);
        const auto sign = DialogLookAndFeel::iconArea (box);
        // Inside the box with a margin, so no edge cuts it.
        EXPECT_TRUE (box.getLocalBounds().reduced (8).contains (sign)) << sign.toString();
        // The sign is drawn there, and the corner above it is the box's ground.
        bool drawn = false;
        for (int x = sign.getX(); x < sign.getRight(); ++x)
            drawn = drawn || image.getPixelAt (x, sign.getCentreY()) != ground;
        EXPECT_TRUE (drawn);
        for (int y = 3; y < sign.getY(); ++y)
            for (int x = 3; x < sign.getX(); ++x)
                ASSERT_EQ (image.getPixelAt (x, y), ground) << x << "," << y;
        // A clear gap between the sign and the title and text that start after the column.
        for (int y = sign.getY(); y < sign.getBottom(); ++y)
            for (int x = sign.getRight() + 1; x < 80; ++x)
                ASSERT_EQ (image.getPixelAt (x, y), ground) << x << "," << y;
        box.setLookAndFeel (nullptr);
    }
}
