// Renders both surface sections with the factory-default document in Cubase and in
// Pro Tools mode, LCD button 18 selected, into build/surface-pictures/*.png, so that
// they can be looked at; and checks on their pixels that the unit's picture, the
// covered master-fader area and the selection are drawn.

#include "support/ui/Pictures.h"
#include "SurfaceFixture.h"
#include "editor/EditorColours.h"
#include "editor/EditorState.h"
#include "editor/FuncSection.h"
#include "editor/MixerSection.h"
#include "editor/SurfaceState.h"
#include "link/MyTimer.h"

using namespace NsT4a;

namespace
{
juce::Image render (juce::Component& c, const juce::String& name)
{
    return t4atest::writePicture (c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f), "surface-pictures", name);
}

using SurfacePictures = t4atest::SurfaceTest;
} // namespace

TEST_F (SurfacePictures, BothSectionsInCubaseAndProTools)
{
    for (const int mode : { (int) CtlMode::cubase, (int) CtlMode::proTools })
    {
        const auto tag = mode == CtlMode::cubase ? juce::String ("cubase") : juce::String ("protools");
        SCOPED_TRACE (tag);
        chooseDaw (0, mode);

        MixerSection mixer;
        mixer.setBounds (0, 0, 594, 595);
        g_updDawText = true; // the slot button shows its DAW, as after choosing it on the page
        mixer.update();
        const auto mixerImage = render (mixer, "mixer-" + tag);

        // The picture lies under the controls; beside the eighth fader it stays covered.
        const auto picturePixel = mixerImage.getPixelAt (560, 580);
        EXPECT_NE (picturePixel, bkgGrey) << "the unit's picture is missing";
        EXPECT_EQ (mixerImage.getPixelAt (550, 400), masterAreaGrey);
        EXPECT_FALSE (mixer.getChannelButton (0).getButtonText().isEmpty());

        FuncSection functions;
        functions.setBounds (0, 0, 594, 595);
        functions.update();
        auto& lcd18 = functions.getButtonSection().getLcdButton (17);
        lcd18.setToggleState (true, juce::dontSendNotification);
        g_lastMappable = &lcd18;
        const auto functionsImage = render (functions, "functions-" + tag);

        // LCD 18 is outlined in the selection colour; LCD 19 beside it is not.
        const auto at = [&] (MappableButton& b) { return b.getScreenBounds().getTopLeft() - functions.getScreenPosition(); };
        const auto p18 = at (lcd18) + juce::Point<int> (1, 18);
        const auto p19 = at (functions.getButtonSection().getLcdButton (18)) + juce::Point<int> (1, 18);
        EXPECT_EQ (functionsImage.getPixelAt (p18.x, p18.y).getRed(), juce::Colours::skyblue.getRed());
        EXPECT_NE (functionsImage.getPixelAt (p19.x, p19.y).getRed(), juce::Colours::skyblue.getRed());
        EXPECT_FALSE (lcd18.getButtonText().isEmpty());
    }
}
