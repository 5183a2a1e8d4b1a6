/*
 * Wraps the content in a new viewport and the viewport in a tab, both handed over for deletion:
 * content must be on the heap, and the returned pointer lasts no longer than its tab.
 */
#include "ViewportTab.h"

namespace NsT4a
{
juce::Viewport* addViewportTab (juce::TabbedComponent& tabs, const juce::String& tabName, juce::Colour colour,
                                int indent, juce::Component* content)
{
    tabs.setComponentID ("GO");
    auto* viewport = new juce::Viewport();
    viewport->setComponentID ("VIEW");
    content->setComponentID ("GO");
    viewport->setViewedComponent (content, true);

    tabs.setTabBarDepth (0);
    tabs.setOutline (0);
    tabs.setIndent (indent);
    tabs.setColour (juce::TabbedComponent::backgroundColourId, colour);
    tabs.setColour (juce::TabbedComponent::outlineColourId, colour);
    tabs.addTab (tabName, colour, viewport, true);
    return viewport;
}
} // namespace NsT4a
