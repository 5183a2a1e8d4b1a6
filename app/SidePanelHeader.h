#pragma once
// Title bar of the side panel: "Home" and "Settings" buttons and the title.

#include <juce_gui_basics/juce_gui_basics.h>

class MainComponent;

class SidePanelHeader final : public juce::Component
{
public:
    explicit SidePanelHeader (MainComponent& owner);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void lookAndFeelChanged() override;

private:
    static juce::Path homePath();
    static juce::Path settingsPath();

    MainComponent& mainComponent;
    juce::Label titleLabel { "titleLabel" };
    juce::ShapeButton homeButton { "Home", {}, {}, {} };
    juce::ShapeButton settingsButton { "Settings", {}, {}, {} };
};
