#pragma once
// The function page: the DAW selector of the current slot and the grid of that DAW's
// functions; a click on a function assigns it to the selected control.

#include "MappableButton.h"
#include "RivoLookAndFeel.h"

#include <array>
#include <memory>

/** The texts of the visible function buttons, in order, and their function numbers. */
extern juce::StringArray g_funcs;
extern juce::Array<int> g_funcVals;

namespace NsT4a
{
/** The DAW selector: choosing the DAW already shown chooses it again, so that the slot
    button refreshes its name. */
class ModeComboBox : public juce::ComboBox
{
public:
    ModeComboBox() : juce::ComboBox (juce::String()) {}
    void mouseDown (const juce::MouseEvent&) override;
};

class FuncLayer : public juce::Component, public juce::Button::Listener
{
public:
    static constexpr int numFuncButtons = 128;

    FuncLayer();
    ~FuncLayer() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;

    /** Marks the function of the selected control. */
    void update();
    /** Disables the buttons of the functions in use in the current slot. */
    void disableFuncBtns();
    /** Enables or disables the first button whose text is the name (case ignored). */
    void setEnaForFuncBtn (const juce::String& funcName, bool enabled);

    /** Shows the named functions (for a button) or none (for a knob or fader). */
    void showFunctions (bool shown);
    /** Narrows the grid to the functions whose names contain the text (case ignored),
        packed from the top left; an empty text shows them all. The document is untouched. */
    void setFilter (const juce::String& text);
    const juce::String& getFilter() const noexcept { return filter; }

    /** Why no function shows, in words; empty while some do. */
    juce::String getEmptyReason() const;
    /** The height the shown rows take (or the reason why there are none). */
    int getContentHeight() const;

    MappableButton& getFuncButton (int i) { return *funcButtons[(size_t) i]; }
    MappableButton* getSelectedFuncButton() const noexcept { return selectedFuncButton; }

private:
    MappableButton* selectedFuncButton = nullptr;
    std::array<std::unique_ptr<MappableButton>, numFuncButtons> funcButtons;
    RivoLookAndFeel style;
    bool functionsShown = true;
    juce::String filter;
    int numShown = 0;

    /** The bounds of the k-th cell of the grid, in rows of three from the top left. */
    static juce::Rectangle<int> cellBounds (int k);
    /** Shows the buttons that have a name and pass the filter, in grid order from the top left. */
    void layoutFuncButtons();
    /** One font height for all the DAW's function names: the largest at which each fits. */
    void fitNames();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FuncLayer)
};

class FuncPage : public juce::Component, public juce::ComboBox::Listener
{
public:
    FuncPage();

    void paint (juce::Graphics&) override;
    void resized() override;
    void comboBoxChanged (juce::ComboBox*) override;

    /** Fills the grid with the functions of the current slot's DAW. */
    void updDawBtnNames();
    /** Scrolls the grid so that the selected control's function shows. */
    void revealSelectedFunction();
    void setEnaForFuncBtn (const juce::String& funcName, bool enabled);
    void stabilizeControls();

    ModeComboBox& getModeBox() { return *modeBox; }
    FuncLayer& getFuncLayer() { return *funcLayer; }
    juce::Label& getModeLabel() { return *modeLabel; }
    juce::Label& getFunctionLabel() { return *functionLabel; }
    /** The field that narrows the grid to the functions whose names contain its text. */
    juce::TextEditor& getSearchField() { return *searchField; }
    juce::TabbedComponent& getTabs() { return *tabs; }
    juce::Viewport& getViewport() { return *viewport; }

private:
    std::unique_ptr<ModeComboBox> modeBox;
    std::unique_ptr<juce::TabbedComponent> tabs;
    juce::Viewport* viewport = nullptr; // owned by the tab component
    FuncLayer* funcLayer = nullptr;     // owned by the viewport
    std::unique_ptr<juce::Label> modeLabel;
    std::unique_ptr<juce::Label> functionLabel;
    std::unique_ptr<juce::TextEditor> searchField;

    void searchChanged();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FuncPage)
};
} // namespace NsT4a
