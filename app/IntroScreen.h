#pragma once
// The home screen of the content component: product name, version, greeting,
// the maker's logo, a link to the maker's account site and a slow wave.

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class IntroScreen final : public juce::Component
{
public:
    /** The maker's account site the link points at. */
    static constexpr const char* accountUrl = "https://account.vexalabs.com/";

    IntroScreen();

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The animated wave in the background. */
    class LogoDrawComponent final : public juce::Component, private juce::Timer
    {
    public:
        LogoDrawComponent();
        void paint (juce::Graphics& g) override;
        float getPhase() const noexcept { return phase; }

    private:
        void timerCallback() override;
        float phase = 0.0f;
    };

private:
    juce::Label greetingLabel, nameLabel, versionLabel;
    juce::HyperlinkButton linkButton;
    LogoDrawComponent logoDraw;
    juce::ImageComponent logoImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IntroScreen)
};

std::unique_ptr<juce::Component> createIntroDemo();
bool isComponentIntroDemo (const juce::Component* component) noexcept;
