#pragma once
// The button-function view: the DAW name of the current slot above a scrolling
// area with the 80 LCD buttons.

#include "ButtonSection.h"

namespace NsT4a
{
class FuncSection : public juce::Component, public juce::Button::Listener
{
public:
    FuncSection();

    void resized() override;
    void paint (juce::Graphics&) override;
    void buttonClicked (juce::Button*) override {}

    /** Shows the current slot's DAW name and refreshes the LCD buttons. */
    void update();

    ButtonSection& getButtonSection() { return *buttonSection; }
    juce::Label& getModeLabel() { return *modeLabel; }
    juce::TabbedComponent& getTabs() { return *tabs; }
    juce::Viewport& getViewport() { return *viewport; }

private:
    std::unique_ptr<juce::TabbedComponent> tabs;
    juce::Viewport* viewport = nullptr;        // owned by the tab component
    ButtonSection* buttonSection = nullptr;    // owned by the viewport
    std::unique_ptr<juce::Label> modeLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FuncSection)
};
} // namespace NsT4a
