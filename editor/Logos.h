#pragma once
// The editor's header images: the maker's logo (a click opens the About box) and the
// picture of the edited unit. The editor gives them their images.

#include <juce_gui_basics/juce_gui_basics.h>

namespace NsT4a
{
class VexaLogo : public juce::ImageComponent
{
public:
    VexaLogo() : juce::ImageComponent (juce::String()) {}
    void mouseDown (const juce::MouseEvent&) override;
};

class ProdLogo : public juce::ImageComponent
{
public:
    ProdLogo() : juce::ImageComponent (juce::String()) {}
};

/** The text of the About box: the program, its version and what it is for. */
juce::String aboutText();

/** Shows the About box and waits until it is closed. */
void showAboutBox();
} // namespace NsT4a
