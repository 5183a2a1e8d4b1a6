#pragma once
// How the MIDI firmware transfer reports to whoever shows it (the upgrade
// wizard, the command-line tool), without knowing that display.

#include <juce_core/juce_core.h>

namespace vexa
{
struct UpgradeProgressListener
{
    virtual ~UpgradeProgressListener() = default;

    /** Step stepIndex (0..4) is done / total complete. */
    virtual void setPartialProgress2 (int stepIndex, juce::int64 done, juce::int64 total) = 0;

    /** The text above the progress bar ("Connecting...", "Erasing...", ...). */
    virtual void setHeading (const juce::String& text) = 0;
};
} // namespace vexa
