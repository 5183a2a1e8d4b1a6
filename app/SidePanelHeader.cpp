/*
 * Builds a title bar whose two icon buttons forward their clicks to the main component. Fonts,
 * colours, title text and bar height are read from the owner's side panel, so that panel must
 * exist before this header is made. The constructor applies the styling itself once, and
 * lookAndFeelChanged() repeats it on later changes.
 */
#include "SidePanelHeader.h"

#include "MainComponent.h"

SidePanelHeader::SidePanelHeader (MainComponent& owner) : mainComponent (owner)
{
    addAndMakeVisible (titleLabel);

    homeButton.setShape (homePath(), true, true, false);
    homeButton.onClick = [this] { mainComponent.homeButtonClicked(); };
    addAndMakeVisible (homeButton);

    settingsButton.setShape (settingsPath(), true, true, false);
    settingsButton.onClick = [this] { mainComponent.settingsButtonClicked(); };
    addAndMakeVisible (settingsButton);

    // The buttons start with empty colours and the label without text; this call gives them their
    // first visible state.
    lookAndFeelChanged();
}

void SidePanelHeader::paint (juce::Graphics& g)
{
    g.fillAll (mainComponent.getSidePanel().findColour (juce::SidePanel::backgroundColour));
}

void SidePanelHeader::resized()
{
    auto bounds = getLocalBounds();
    const auto square = mainComponent.getSidePanel().getTitleBarHeight();

    bounds.removeFromLeft (10);
    // With a title bar height of 40 the home button's cell spans x 10 to 50, and the 7 pixel
    // margin leaves a 26 by 26 icon. The settings cell follows at 50 to 90, and the title starts
    // at 100.
    homeButton.setBounds (bounds.removeFromLeft (square).withSizeKeepingCentre (square, square).reduced (7));
    settingsButton.setBounds (bounds.removeFromLeft (square).withSizeKeepingCentre (square, square).reduced (7));
    bounds.removeFromLeft (10);
    bounds.removeFromRight (10);
    titleLabel.setBounds (bounds);
}

void SidePanelHeader::lookAndFeelChanged()
{
    auto& panel = mainComponent.getSidePanel();
    auto& lf = getLookAndFeel();

    titleLabel.setFont (lf.getSidePanelTitleFont (panel));
    titleLabel.setJustificationType (lf.getSidePanelTitleJustification (panel));
    titleLabel.setText (panel.getTitleText(), juce::dontSendNotification);

    const auto colour = panel.findColour (juce::SidePanel::dismissButtonNormalColour);
    const auto over = panel.findColour (juce::SidePanel::dismissButtonOverColour);
    const auto down = panel.findColour (juce::SidePanel::dismissButtonDownColour);
    homeButton.setColours (colour, over, down);
    settingsButton.setColours (colour, over, down);
}

juce::Path SidePanelHeader::homePath()
{
    juce::Path p;
    p.addTriangle (0.0f, 5.0f, 5.0f, 0.0f, 10.0f, 5.0f); // roof
    p.addRectangle (1.5f, 5.0f, 7.0f, 5.0f);              // house
    return p;
}

juce::Path SidePanelHeader::settingsPath()
{
    juce::Path p;
    for (int i = 0; i < 8; ++i) // gear teeth
    {
        juce::Path tooth;
        tooth.addRectangle (4.2f, 0.0f, 1.6f, 2.5f);
        // Each turn is 45 degrees around the centre (5, 5), so the tooth drawn at the top lands on
        // the right for i = 2.
        p.addPath (tooth, juce::AffineTransform::rotation ((float) i * juce::MathConstants<float>::pi / 4.0f, 5.0f, 5.0f));
    }
    p.addEllipse (1.5f, 1.5f, 7.0f, 7.0f);
    // Even-odd filling makes the small circle a hole, because it lies inside the larger disc; with
    // non-zero winding it could be filled in.
    p.setUsingNonZeroWinding (false);
    p.addEllipse (3.5f, 3.5f, 3.0f, 3.0f);
    return p;
}
