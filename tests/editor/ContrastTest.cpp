// Every text reads on what it is drawn on: a contrast ratio of at least 4.5 between the
// text colour and each fill, or each pixel of the picture, under it.

#include "PagesFixture.h"
#include "editor/EditorColours.h"
#include "editor/LabelFit.h"
#include "editor/MixerSection.h"

using namespace NsT4a;

TEST (Contrast, TheRatioOfKnownPairs)
{
    struct Case { juce::uint32 a, b; float ratio; };
    for (const auto c : { Case { 0xFF000000, 0xFFFFFFFF, 21.0f }, Case { 0xFF484848, 0xFF484848, 1.0f },
                          Case { 0xFF767676, 0xFFFFFFFF, 4.54f }, Case { 0xFFFFFFFF, 0xFF767676, 4.54f },
                          Case { 0xFF008000, 0xFF484848, 1.78f } })
        EXPECT_NEAR (contrastRatio (juce::Colour (c.a), juce::Colour (c.b)), c.ratio, 0.01f) << std::hex << c.a << " " << c.b;
}

TEST (Contrast, TheLayerTextColoursReadOnTheButtonsAndThePanel)
{
    // The layer buttons keep the buttons' grey; their text, and the knob captions, take the
    // layer's text colour: normal, toggled (same fill) and under the mouse.
    const auto hovered = buttonGrey.contrasting (0.05f);
    for (size_t i = 0; i < g_layerTextColors.size(); ++i)
        for (const auto fill : { buttonGrey, hovered, bkgGrey })
            EXPECT_GE (contrastRatio (g_layerTextColors[i], fill), minTextContrast) << "layer " << i + 1;
}

namespace
{
class ReadableColours : public t4atest::PagesTest
{
protected:
    /** The lowest contrast between a text colour and the pixels of an area of a background. */
    static float lowestContrast (juce::Colour text, const juce::Image& background, juce::Rectangle<int> area)
    {
        float lowest = 21.0f;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                lowest = juce::jmin (lowest, contrastRatio (text, background.getPixelAt (x, y)));
        return lowest;
    }

    /** What a component paints itself, without its children: what they are drawn on. */
    static juce::Image ownPainting (juce::Component& c)
    {
        juce::Image image (juce::Image::RGB, c.getWidth(), c.getHeight(), true);
        juce::Graphics g (image);
        c.paint (g);
        return image;
    }

    /** Every text button and label among the children reads on what it is drawn on: its own
        fill (normal, toggled, under the mouse) or, where it is see-through, the parent's painting. */
    static void expectReadableTexts (juce::Component& parent)
    {
        const auto background = ownPainting (parent);
        for (auto* child : parent.getChildren())
        {
            if (! child->isVisible())
                continue;
            const auto textArea = LabelFit::textArea (child->getBounds()).toNearestInt();
            if (auto* b = dynamic_cast<juce::TextButton*> (child); b != nullptr && b->getButtonText().isNotEmpty())
            {
                SCOPED_TRACE (b->getButtonText());
                struct State { int fillId, textId; };
                for (const auto s : { State { juce::TextButton::buttonColourId, juce::TextButton::textColourOffId },
                                      State { juce::TextButton::buttonOnColourId, juce::TextButton::textColourOnId } })
                {
                    const auto fill = b->findColour (s.fillId), text = b->findColour (s.textId);
                    if (fill.isOpaque())
                    {
                        for (const auto seen : { fill, fill.contrasting (0.05f) })
                            EXPECT_GE (contrastRatio (text, seen), minTextContrast);
                    }
                    else
                    {
                        EXPECT_GE (lowestContrast (text, background, textArea), minTextContrast);
                    }
                }
            }
            else if (auto* l = dynamic_cast<juce::Label*> (child); l != nullptr && l->getText().isNotEmpty())
            {
                SCOPED_TRACE (l->getText());
                const auto fill = l->findColour (juce::Label::backgroundColourId);
                const auto text = l->findColour (juce::Label::textColourId);
                if (fill.isOpaque())
                    EXPECT_GE (contrastRatio (text, fill), minTextContrast);
                else
                    EXPECT_GE (lowestContrast (text, background, textArea), minTextContrast);
            }
        }
    }
};
} // namespace

TEST_F (ReadableColours, EveryTextReadsOnWhatItIsDrawnOn)
{
    chooseDaw (0, CtlMode::cubase);
    MixerSection mixer;
    mixer.setBounds (0, 0, 594, 595);
    for (int layer = 0; layer < numKnobLayers; ++layer) // the knob captions in each layer's colour
    {
        SCOPED_TRACE (layer + 1);
        mixer.getLayerButton (layer).triggerClick();
        t4atest::runMessages (10);
        mixer.update();
        expectReadableTexts (mixer);
    }

    start (CtlMode::cubase, 18);
    expectReadableTexts (lcdButtons.getButtonSection());
    expectReadableTexts (funcPage.getFuncLayer());
    for (juce::Component* page : { (juce::Component*) &funcPage, (juce::Component*) &hotkeyPage, (juce::Component*) &midiPage })
        expectReadableTexts (*page);
}
