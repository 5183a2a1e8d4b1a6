#pragma once
// The two display lines of an LCD button as the unit will show them: eight character
// cells a line, in a fixed grid, light on dark as on the unit.

#include <juce_gui_basics/juce_gui_basics.h>

namespace NsT4a
{
class LcdPreview : public juce::Component
{
public:
    static constexpr int columns = 8, lines = 2;
    /** A size that shows the cells at a readable height. */
    static constexpr int preferredWidth = 124, preferredHeight = 50;

    LcdPreview();

    /** The 16 characters the display shows (shorter texts are filled with blanks). */
    void setDisplayText (const juce::String& sixteen);
    const juce::String& getDisplayText() const noexcept { return text; }
    /** One display line (0 or 1), as shown. */
    juce::String getLine (int line) const { return text.substring (line * columns, (line + 1) * columns); }

    void paint (juce::Graphics& g) override;

private:
    juce::String text;
};
} // namespace NsT4a
