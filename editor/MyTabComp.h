#pragma once
// The editor's two tab components: the surface tabs on the left and the page tabs on the
// right, whose selected tab is sky blue and the others cadet blue.

#include <juce_gui_basics/juce_gui_basics.h>

namespace NsT4a
{
class MyTabComp : public juce::TabbedComponent
{
public:
    explicit MyTabComp (juce::TabbedButtonBar::Orientation orientation) : juce::TabbedComponent (orientation) {}
    void currentTabChanged (int newCurrentTabIndex, const juce::String& newCurrentTabName) override;
    int getCurrentIndex() const noexcept { return currentIndex; }

private:
    int currentIndex = -1;
};

class DistinctTabComp : public juce::TabbedComponent
{
public:
    explicit DistinctTabComp (juce::TabbedButtonBar::Orientation orientation) : juce::TabbedComponent (orientation) {}
    void currentTabChanged (int newCurrentTabIndex, const juce::String& newCurrentTabName) override;
    int getHighlightedIndex() const noexcept { return highlightedIndex; }

private:
    int highlightedIndex = -1;
};
} // namespace NsT4a
