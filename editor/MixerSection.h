#pragma once
// The picture of the unit with its mappable controls laid over the knobs, buttons,
// faders, touch strips and pedal inputs; above them the three DAW-slot buttons with
// their slot-send toggles, the knob-layer buttons, and the selector that makes the
// eighth fader column stand for fader 8 or the master fader.

#include "MappableButton.h"
#include "RivoLookAndFeel.h"
#include "link/MyConf.h"
#include "model/ControlIds.h"
#include "model/SurfaceLayout.h"

#include <array>
#include <memory>

namespace NsT4a
{
class MixerSection : public juce::Component, public juce::Button::Listener, public juce::ComboBox::Listener
{
public:
    /** Group ids of the buttons of the surface. */
    enum Group : int
    {
        mappableGroup = 1,
        layerGroup = 2,
        slotGroup = 3,
        slotSendGroup = 4
    };

    /** Fetches the host, starts the transfer timer and prepares the encoder's buffers,
        then builds the controls. */
    MixerSection();
    ~MixerSection() override;

    void resized() override;
    void paint (juce::Graphics&) override;
    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;
    void mouseDown (const juce::MouseEvent&) override;

    void showMenu();
    void stabilizeControls();
    /** Refreshes the slot button's DAW name and the text and tooltip of every control. */
    void update();
    /** Shows a slot (index 0..2) as the current one: its button on, the send toggles of its row. */
    void setCurrentSlot (int slotIndex);

    // The controls, for the editor (which listens to group 1) and for tests.
    MappableButton& getSlotButton (int i) { return *slotButtons[(size_t) i]; }
    MappableButton& getSlotSendButton (int i) { return *slotSendButtons[(size_t) i]; }
    MappableButton* getCurrentSlotButton() const noexcept { return currentSlotButton; }
    MappableButton& getLayerButton (int i) { return *layerButtons[(size_t) i]; }
    MappableButton& getKnobButton (int i) { return *knobButtons[(size_t) i]; }
    MappableButton& getKnobPushButton (int i) { return *knobPushButtons[(size_t) i]; }
    MappableButton& getChannelButton (int i) { return *channelButtons[(size_t) i]; }
    MappableButton& getFaderButton (int i) { return *faderButtons[(size_t) i]; }
    MappableButton& getFaderTouchButton (int i) { return *faderTouchButtons[(size_t) i]; }
    MappableButton& getPedalButton (int i) { return *pedalButtons[(size_t) i]; }
    juce::Label& getKnobLabel (int i) { return *knobLabels[(size_t) i]; }
    juce::Label& getFaderLabel (int i) { return *faderLabels[(size_t) i]; }
    juce::Label& getPedalLabel (int i) { return *pedalLabels[(size_t) i]; }
    juce::Label& getModeLabel() { return *modeLabel; }
    juce::ComboBox& getFaderSelector() { return *faderSelector; }

    /** The picture of the unit in the assets folder. */
    static constexpr const char* backgroundAsset = "bkg/T4-A.jpg";
    /** The part of the picture beside the eighth fader column that stays covered. */
    static juce::Rectangle<int> masterFaderArea()
    {
        constexpr auto a = SurfaceLayout::masterFaderArea;
        return { a.x, a.y, a.w, a.h };
    }

private:
    std::array<std::unique_ptr<MappableButton>, MyConf::numSlots> slotButtons;
    std::array<std::unique_ptr<MappableButton>, MyConf::numSlots> slotSendButtons;
    MappableButton* currentSlotButton = nullptr;
    std::array<std::unique_ptr<MappableButton>, numKnobLayers> layerButtons;
    std::array<std::unique_ptr<juce::Label>, MyConf::numFaders> faderLabels;
    std::array<std::unique_ptr<MappableButton>, MyConf::numFaders> faderButtons;
    std::array<std::unique_ptr<MappableButton>, MyConf::numFaders> faderTouchButtons;
    std::unique_ptr<juce::ComboBox> faderSelector;

    RivoLookAndFeel faderStyle, slotStyle, sendStyle, pushStyle, knobStyle, channelStyle;
    std::array<RivoLookAndFeel, numKnobLayers> layerStyles;
    /** The captions over the picture: their texts laid out without being cut. */
    RivoLookAndFeel captionStyle;

    std::unique_ptr<juce::Label> modeLabel;
    std::array<std::unique_ptr<juce::Label>, 8> knobLabels;
    std::array<std::unique_ptr<MappableButton>, 8> knobButtons;
    std::array<std::unique_ptr<MappableButton>, 8> knobPushButtons;
    std::array<std::unique_ptr<MappableButton>, 32> channelButtons;
    std::array<std::unique_ptr<juce::Label>, 2> pedalLabels;
    std::array<std::unique_ptr<MappableButton>, 2> pedalButtons;

    /** The knobs and their push buttons show the controls of knob layer MyConf::layer_id. */
    void showKnobLayer();
    /** Gives each kind of control the one text height at which all of its texts fit. */
    void fitTexts();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MixerSection)
};
} // namespace NsT4a
