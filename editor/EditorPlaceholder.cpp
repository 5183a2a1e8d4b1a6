/*
 * Paints a notice in place of the editor and gives the window around it the editor's size.
 */
#include "EditorPlaceholder.h"

namespace NsT4a
{
EditorPlaceholder::EditorPlaceholder (int productId) : pid (productId)
{
    setName ("Mapping editor placeholder");
}

void EditorPlaceholder::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::lightgrey);
    g.setColour (juce::Colour (0xFF252525));
    g.setFont (20.0f);
    g.drawFittedText ("The mapping editor is not built yet.", getLocalBounds(), juce::Justification::centred, 2);
}

void EditorPlaceholder::resized()
{
    // Skipped when this component is itself the top level, so it never sets its own size from
    // here.
    if (auto* top = getTopLevelComponent(); top != nullptr && top != this)
        top->setSize (windowWidth, windowHeight);
}
} // namespace NsT4a
