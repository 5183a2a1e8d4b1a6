#pragma once
// The look of the editor's message boxes and question windows: the framework's own,
// except that the info, question or warning sign stands whole in the column left of
// the title and text (the framework draws it larger than the box and lets the corner
// cut it off).

#include <juce_gui_basics/juce_gui_basics.h>

namespace NsT4a
{
class DialogLookAndFeel : public juce::LookAndFeel_V4
{
public:
    /** Where the sign of an alert window of that size stands (empty for a box without one). */
    static juce::Rectangle<int> iconArea (const juce::AlertWindow& alert);

    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea,
                       juce::TextLayout&) override;
};
} // namespace NsT4a
