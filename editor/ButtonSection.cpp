/*
 * Creates the LCD buttons, lays them out and draws a coloured frame around each block. The
 * constructor also publishes the buttons as raw pointers in g_LcdMappable, and the destructor
 * withdraws them. Buttons and frames both take their places from SurfaceLayout for the current
 * width, so they stay aligned. A new size or new texts can change the height that fits, so
 * resized() and update() both end in fitTexts().
 */
#include "ButtonSection.h"

#include "EditorColours.h"
#include "LabelFit.h"
#include "SurfaceState.h"
#include "editor/EditorState.h"
#include "model/SurfaceLayout.h"

namespace NsT4a
{
namespace
{
juce::Rectangle<int> rectangleOf (const SurfaceLayout::Box& b) { return { b.x, b.y, b.w, b.h }; }
} // namespace

ButtonSection::ButtonSection()
{
    for (int i = 0; i < numLcdButtons; ++i)
    {
        auto& button = buttons[(size_t) i];
        button = std::make_unique<MappableDragButton>();
        // Control ids count from 1: index 0 is cid 1 and index 79 is cid 80.
        button->setControlId (i + 1);
        button->setGroupId (1);
        button->setButtonText ({});
        button->setColour (juce::TextButton::buttonColourId, buttonGrey);
        button->setColour (juce::TextButton::buttonOnColourId, buttonGrey);
        button->setLookAndFeel (&style);
        button->setComponentID ("GOTCHA");
        addAndMakeVisible (*button);
        g_LcdMappable[(size_t) i] = button.get();
    }
}

ButtonSection::~ButtonSection()
{
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        // The buttons only refer to the style, so they are detached before either is destroyed.
        buttons[i]->setLookAndFeel (nullptr);
        // Cleared only while it still points to this section's button, so an entry that has since
        // been replaced is left alone.
        if (g_LcdMappable[i] == buttons[i].get())
            g_LcdMappable[i] = nullptr;
    }
}

juce::Rectangle<int> ButtonSection::blockFrame (int block, int sectionWidth)
{
    return rectangleOf (SurfaceLayout::lcdBlockFrame (block, sectionWidth));
}

void ButtonSection::resized()
{
    for (int i = 0; i < numLcdButtons; ++i)
        buttons[(size_t) i]->setBounds (rectangleOf (SurfaceLayout::lcdButtonBox (i, getWidth())));
    fitTexts();
}

void ButtonSection::fitTexts()
{
    std::vector<LabelFit::Placed> texts;
    for (auto& button : buttons)
        texts.push_back (LabelFit::placedText (*button));
    // The height belongs to the style all buttons share, so it is worked out from all their texts
    // together.
    style.setTextHeight (LabelFit::fittedHeight (texts, LabelFit::Sizes::lcdButton));
    repaint();
}

void ButtonSection::paint (juce::Graphics& g)
{
    g.fillAll (bkgGrey);
    for (int b = 0; b < numBlocks; ++b)
    {
        g.setColour (g_layerColors[(size_t) b]);
        g.drawRoundedRectangle (blockFrame (b, getWidth()).toFloat(), 12.0f, 1.0f);
    }
}

void ButtonSection::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
        showMenu();
}

// The leading :: calls the global function; without it this method would call itself.
void ButtonSection::showMenu()
{
    ::showMenu();
}

void ButtonSection::update()
{
    for (auto& button : buttons)
    {
        setMappableToolTip (*button);
        button->updateText();
    }
    fitTexts();
}
} // namespace NsT4a
