#pragma once
// The line at the bottom of the editor that shows each connected unit, its port and
// whether it holds the mapping, is being sent to, or what its last transfer failed with.

#include "link/UnitStatus.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace NsT4a
{
class UnitStatusLine : public juce::Component, private juce::Timer, private juce::ChangeListener
{
public:
    static constexpr int height = 20;
    /** How often the line reads the ports (units come and go) and the change flags; a
        transfer's start and end refresh it at once. */
    static constexpr int refreshMs = 250;

    UnitStatusLine();
    ~UnitStatusLine() override;

    void paint (juce::Graphics&) override;

    /** Reads the ports and the records again; repaints when something changed. */
    void refresh();
    const juce::Array<UnitStatusEntry>& getEntries() const noexcept { return entries; }
    /** Shows a notice in place of the units for a few seconds. */
    void showNotice (const juce::String& text);
    static constexpr int noticeMs = 8000;

    /** The whole line as it reads. */
    juce::String getText() const;
    /** Called after each change of the line. */
    std::function<void()> onChange;

private:
    juce::Array<UnitStatusEntry> entries;
    juce::String notice;
    juce::uint32 noticeEnds = 0;

    void timerCallback() override { refresh(); }
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UnitStatusLine)
};
} // namespace NsT4a
