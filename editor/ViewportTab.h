#pragma once
// A tab component with no visible tab bar whose one tab scrolls a content component:
// how the button-function view and the function page show their grids.

#include <juce_gui_basics/juce_gui_basics.h>

namespace NsT4a
{
/** Sets up tabs (tab bar hidden, no outline, the indent and colour given) with one tab
    that shows content in a viewport; the tabs own the viewport and the viewport the
    content. Returns the viewport. */
juce::Viewport* addViewportTab (juce::TabbedComponent& tabs, const juce::String& tabName, juce::Colour colour,
                                int indent, juce::Component* content);
} // namespace NsT4a
