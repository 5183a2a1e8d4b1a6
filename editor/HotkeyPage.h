#pragma once
// The hotkey page: the key strokes the selected control sends to the computer, a
// button that records new ones in the key entry window, and for LCD buttons a name.

#include "LcdPreview.h"
#include "MappableButton.h"
#include "NameEditor.h"

#include <memory>

namespace NsT4a
{
class HotkeyPage : public juce::Component, public juce::Button::Listener
{
public:
    HotkeyPage();

    void resized() override;
    void paint (juce::Graphics&) override;
    /** "Click To Change": records key combinations and writes them to the selected control. */
    void buttonClicked (juce::Button*) override;

    /** Shows a control's hotkey mapping. */
    void updWith (MappableButton& control);
    void update();
    void clear();
    void setEnaForFuncBtn (const juce::String& funcName, bool enabled);

    juce::Label& getNameCaption() { return *nameCaption; }
    juce::Label& getKeysLabel() { return *keysLabel; }
    juce::Label& getHotkeyCaption() { return *hotkeyCaption; }
    juce::Label& getNameEditor() { return *nameEditor; }
    juce::TextButton& getChangeButton() { return *changeButton; }
    /** The selected LCD button's display as the unit will show it. */
    LcdPreview& getPreview() { return preview; }

private:
    std::unique_ptr<juce::Label> nameCaption;
    std::unique_ptr<juce::Label> keysLabel;
    std::unique_ptr<juce::Label> hotkeyCaption;
    std::unique_ptr<juce::Label> nameEditor;
    std::unique_ptr<juce::TextButton> changeButton;
    LcdPreview preview;

    void nameChanged();
    /** The preview for the name being typed, or for the stored mapping (nothing typed). */
    void showTyped (std::optional<juce::String> typed);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HotkeyPage)
};
} // namespace NsT4a
