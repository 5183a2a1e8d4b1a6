#pragma once
// Stands in for the mapping editor view until the editor is built: it takes the
// editor's place in the view registry and sizes the window as the editor will.

#include <juce_gui_basics/juce_gui_basics.h>

namespace NsT4a
{
class EditorPlaceholder final : public juce::Component
{
public:
    /** Size the editor gives its top-level window on every layout. */
    static constexpr int windowWidth = 850;
    static constexpr int windowHeight = 720;

    explicit EditorPlaceholder (int productId);

    int getProductId() const noexcept { return pid; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    int pid;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorPlaceholder)
};
} // namespace NsT4a
