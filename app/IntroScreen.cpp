/*
 * Fills a start page once in the constructor and lays it out afresh on each resize, while a
 * timer-driven child animates a wave over it. The timer advances a phase and asks for a repaint,
 * and the wave's paint derives its whole shape from that phase and the current size. The phase is
 * thus the one thing that changes between frames.
 */
#include "IntroScreen.h"

#include "editor/Assets.h"
#include "model/ProjectInfo.h"

IntroScreen::IntroScreen()
{
    greetingLabel.setText ("Hello! You could choose a view from the menu on your left-hand side for getting started.",
                           juce::dontSendNotification);
    greetingLabel.setColour (juce::Label::textColourId, juce::Colours::white);

    nameLabel.setText (juce::String ("{name}").replace ("{name}", ProjectInfo::projectName), juce::dontSendNotification);
    nameLabel.setColour (juce::Label::textColourId, juce::Colour::greyLevel (0.8f));
    nameLabel.setFont (juce::Font ("YaHei", 60.0f, juce::Font::bold));

    const auto date = juce::String ("Dec 18 2023").replace ("  ", " ");
    versionLabel.setText (juce::String ("{version}  {build}, {date}")
                              .replace ("{version}", ProjectInfo::titleVersion)
                              .replace ("{build}", "Build 43")
                              .replace ("{date}", date),
                          juce::dontSendNotification);

    linkButton.setButtonText (accountUrl);
    linkButton.setURL (juce::URL (accountUrl));
    linkButton.setColour (juce::HyperlinkButton::textColourId, juce::Colours::lightblue);

    logoImage.setImage (getImageFromAssets ("Vexa Logo.png"));

    // The order is the stacking order, later children in front. The wave therefore lies above the
    // labels and the link, and the logo image above the wave.
    for (auto* child : std::initializer_list<juce::Component*> { &greetingLabel, &nameLabel, &versionLabel,
                                                                  &linkButton, &logoDraw, &logoImage })
        addAndMakeVisible (child);
}

void IntroScreen::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour::greyLevel (0.11f));
}

void IntroScreen::resized()
{
    auto* top = getTopLevelComponent();
    // Without a parent, getTopLevelComponent() returns this component itself; the second test
    // keeps the screen from resizing and renaming itself in that case.
    const bool inWindow = top != nullptr && top != this;
    if (inWindow)
        top->setSize (850, 600);

    logoImage.setBounds (50, (int) ((float) getHeight() * 0.05f), 120, 60);
    greetingLabel.setBounds (250, 50, 600, 32);
    nameLabel.setBounds ((getWidth() - 450) / 2, 200, 450, 64);

    auto inner = getLocalBounds().reduced (10);
    auto strip = inner.removeFromBottom (24);
    // Taken from the full local bounds again because inner has already lost its bottom strip. At a
    // width of 850 the strip is 830 wide: the link takes 212 on the right and the version text
    // keeps 618.
    logoDraw.setBounds (getLocalBounds().reduced (10));
    linkButton.setBounds (strip.removeFromRight (getWidth() / 4));
    versionLabel.setBounds (strip);

    if (inWindow)
        top->setName (ProjectInfo::projectName);
}

//==============================================================================
IntroScreen::LogoDrawComponent::LogoDrawComponent()
{
    // The wave covers the link button, so clicks have to pass through it to reach the link.
    setInterceptsMouseClicks (false, false);
    startTimerHz (30);
}

void IntroScreen::LogoDrawComponent::timerCallback()
{
    // At 30 ticks a second the phase grows by about 0.3 radians a second, so the first sine takes
    // roughly 21 seconds for a cycle and the second, which uses twice the phase, half that.
    phase += 0.01f;
    repaint();
}

void IntroScreen::LogoDrawComponent::paint (juce::Graphics& g)
{
    const auto h = (float) getHeight();
    constexpr int spacing = 10;

    juce::Path wave;
    int i = 0;
    for (int x = 5; x < getWidth(); x += spacing, ++i)
    {
        // Both curves swing around 70% of the height. With h = 600 the centre is 420, y1 moves by
        // up to 30 and y2 by up to 60; each column joins the two points with a bar and a dot at
        // either end.
        const auto y1 = 0.7f * h + 0.05f * h * std::sin ((float) i * 0.38f + phase);
        const auto y2 = 0.7f * h + 0.1f * h * std::sin ((float) i * 0.2f + 2.0f * phase);

        wave.addLineSegment ({ (float) x, y1, (float) x, y2 }, 2.0f);
        wave.addEllipse ((float) x - 3.0f, y1 - 3.0f, 6.0f, 6.0f);
        wave.addEllipse ((float) x - 3.0f, y2 - 3.0f, 6.0f, 6.0f);
    }

    g.setColour (juce::Colour::greyLevel (0.18f));
    g.fillPath (wave);
}

//==============================================================================
std::unique_ptr<juce::Component> createIntroDemo() { return std::make_unique<IntroScreen>(); }

bool isComponentIntroDemo (const juce::Component* component) noexcept
{
    return dynamic_cast<const IntroScreen*> (component) != nullptr;
}
