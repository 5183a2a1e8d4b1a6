// The baseline of the editor's start-up figures: a JUCE program that opens one empty
// 850 x 720 window and does nothing else (scripts/measure-ratios.sh).

#include <juce_gui_basics/juce_gui_basics.h>

class EmptyWindowApplication final : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "Empty Window"; }
    const juce::String getApplicationVersion() override { return "1.0"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String&) override
    {
        window = std::make_unique<juce::DocumentWindow> ("Empty Window", juce::Colours::lightgrey,
                                                         juce::DocumentWindow::closeButton, true);
        window->setUsingNativeTitleBar (true);
        window->setSize (850, 720);
        window->setVisible (true);
    }
    void shutdown() override { window = nullptr; }
    void systemRequestedQuit() override { quit(); }

private:
    std::unique_ptr<juce::DocumentWindow> window;
};

START_JUCE_APPLICATION (EmptyWindowApplication)
