#pragma once
// The periodic tick of the device link: keeps the input connection on the master unit,
// relays its slot and fader-lock reports to the extenders, tells newly connected units
// which host system they serve, and starts the automatic transfer after edits.

#include <juce_events/juce_events.h>

namespace NsT4a
{
class MyTimer : public juce::Timer
{
public:
    /** Period after a tick that started a transfer, and while idle. */
    static constexpr int periodAfterTransferMs = 2000;
    static constexpr int idlePeriodMs = 333;

    void timerCallback() override;

    /** One tick's work; returns the period until the next tick. */
    static int tick();
};
} // namespace NsT4a

/** The one running timer of the device link, made by the surface view at start. */
extern std::unique_ptr<NsT4a::MyTimer> g_timer;
