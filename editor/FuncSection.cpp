/*
 * Shows the current slot's DAW name over a tabbed, scrolling button section. The constructor
 * builds the children once and resized places them; update must be called after the slot or its
 * DAW changes, because it reads both from globals.
 */
#include "FuncSection.h"

#include "EditorColours.h"
#include "EditorTexts.h"
#include "ViewportTab.h"
#include "editor/EditorState.h"
#include "link/HostState.h"
#include "model/CtlMode.h"

namespace NsT4a
{
FuncSection::FuncSection()
{
    tabs = std::make_unique<juce::TabbedComponent> (juce::TabbedButtonBar::TabsAtTop);
    buttonSection = new ButtonSection();
    viewport = addViewportTab (*tabs, "Cubase", buttonGrey, 3, buttonSection);

    modeLabel = std::make_unique<juce::Label> (juce::String(), JstrMode);
    modeLabel->setFont (juce::Font (18.0f, juce::Font::plain));
    modeLabel->setJustificationType (juce::Justification::centred);

    addAndMakeVisible (*tabs);
    addAndMakeVisible (*modeLabel);
}

void FuncSection::resized()
{
    auto r = getLocalBounds().reduced (4);
    const int w = r.getWidth();
    modeLabel->setBounds ((int) (w / 2.0 - 97.2), 12, 194, 39);
    r.removeFromTop (56);
    tabs->setBounds (r);
    // For w = 200, d is 97, so the section becomes 194 wide and 180 high.
    const int d = (int) (w / 2.06);
    buttonSection->setBounds (4, 4, 2 * d, (int) (3 * d * 0.62));
}

void FuncSection::paint (juce::Graphics& g)
{
    g.fillAll (bkgGrey);
}

void FuncSection::update()
{
    // A slot out of range counts as 0, no DAW, and the label falls back to JstrMode.
    const int d = g_iSlot >= 0 && g_iSlot < MyConf::numSlots ? g_daw_indexes[g_iSlot] : 0;
    modeLabel->setText (d < 1 ? juce::String (JstrMode) : CtlMode (d).getName().removeCharacters ("\n"),
                        juce::dontSendNotification);
    buttonSection->update();
}
} // namespace NsT4a
