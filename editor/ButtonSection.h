#pragma once
// The 80 LCD buttons (cids 1-80) in five coloured blocks of sixteen; each can be
// dragged onto another to swap the two mappings.

#include "MappableButton.h"
#include "RivoLookAndFeel.h"
#include "model/ControlIds.h"

#include <array>
#include <memory>

namespace NsT4a
{
class ButtonSection : public juce::Component
{
public:
    ButtonSection();
    ~ButtonSection() override;

    void resized() override;
    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;

    void showMenu();
    /** Refreshes the text and tooltip of every LCD button. */
    void update();

    MappableDragButton& getLcdButton (int index) { return *buttons[(size_t) index]; }

    static constexpr int buttonsPerBlock = 16;
    static constexpr int numBlocks = numLcdButtons / buttonsPerBlock;

    /** The frame of LCD block b (0..4) in a section of the given width. */
    static juce::Rectangle<int> blockFrame (int block, int sectionWidth);

private:
    RivoLookAndFeel style;

    /** The one text height at which every LCD button's text fits. */
    void fitTexts();
    std::array<std::unique_ptr<MappableDragButton>, numLcdButtons> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonSection)
};
} // namespace NsT4a
