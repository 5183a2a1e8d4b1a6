#include "ButtonSection.h"

#include "EditorColours.h"
#include "LabelFit.h"
#include "SurfaceState.h"
#include "editor/EditorState.h"

namespace NsT4a
{
namespace
{
constexpr int blockWidth = 260, blockHeight = 168, blockPitch = 173;
constexpr int lcdWidth = 60, lcdHeight = 37, lcdPitchX = 64, lcdPitchY = 41;

/** The left margin of the two block columns. */
int blockMargin (int sectionWidth) { return (sectionWidth - 2 * blockWidth) / 3; }
} // namespace

ButtonSection::ButtonSection()
{
    for (int i = 0; i < numLcdButtons; ++i)
    {
        auto& button = buttons[(size_t) i];
        button = std::make_unique<MappableDragButton>();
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
        buttons[i]->setLookAndFeel (nullptr);
        if (g_LcdMappable[i] == buttons[i].get())
            g_LcdMappable[i] = nullptr;
    }
}

juce::Rectangle<int> ButtonSection::blockFrame (int block, int sectionWidth)
{
    const int m = blockMargin (sectionWidth);
    return { m + (block % 2) * (m + blockWidth), (block / 2) * blockPitch + 5, blockWidth, blockHeight };
}

void ButtonSection::resized()
{
    const int m = blockMargin (getWidth());
    for (int b = 0; b < numBlocks; ++b)
        for (int j = 0; j < buttonsPerBlock; ++j)
            buttons[(size_t) (buttonsPerBlock * b + j)]->setBounds (m + (b % 2) * (m + blockWidth) + (j % 4) * lcdPitchX + 4,
                                                                    (b / 2) * blockPitch + (j / 4) * lcdPitchY + 9,
                                                                    lcdWidth, lcdHeight);
    fitTexts();
}

void ButtonSection::fitTexts()
{
    std::vector<LabelFit::Placed> texts;
    for (auto& button : buttons)
        texts.push_back (LabelFit::placedText (*button));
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
