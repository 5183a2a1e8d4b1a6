/*
 * Both tab components react to a tab change by recording the new index; one then repaints its
 * parent, the other recolours its tabs.
 */
#include "MyTabComp.h"

#include "EditorColours.h"

namespace NsT4a
{
void MyTabComp::currentTabChanged (int newCurrentTabIndex, const juce::String&)
{
    currentIndex = newCurrentTabIndex;
    if (auto* parent = getParentComponent())
        parent->repaint();
}

void DistinctTabComp::currentTabChanged (int newCurrentTabIndex, const juce::String&)
{
    auto& bar = getTabbedButtonBar();
    // The index is -1 before the first selection and may be stale once tabs are removed, hence the
    // check.
    if (highlightedIndex >= 0 && highlightedIndex < bar.getNumTabs())
        bar.setTabBackgroundColour (highlightedIndex, commonTabColor);
    highlightedIndex = newCurrentTabIndex;
    if (highlightedIndex >= 0 && highlightedIndex < bar.getNumTabs())
        bar.setTabBackgroundColour (highlightedIndex, juce::Colours::skyblue);
}
} // namespace NsT4a
