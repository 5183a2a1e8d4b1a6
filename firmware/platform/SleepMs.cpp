/*
 * Waits by running the JUCE message loop on the message thread and by plain sleeping elsewhere.
 * Callbacks can therefore run during a wait, so a caller's state may have changed when sleep_ms
 * returns.
 */
#include "firmware/platform/SleepMs.h"

#include <juce_events/juce_events.h>

namespace vexa
{
namespace
{
constexpr int maxSliceMs = 100;
double waitScale = 1.0;
} // namespace

void setWaitScaleForTesting (double factor)
{
    waitScale = juce::jmax (0.0, factor);
}

bool quitRequested()
{
    const auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    return messageManager != nullptr && messageManager->hasStopMessageBeenSent();
}

void sleep_ms (int ms)
{
    // Scaled before the thread check, so the factor applies to both kinds of wait.
    ms = juce::jmax (0, juce::roundToInt (ms * waitScale));
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();

    if (messageManager == nullptr || ! messageManager->isThisTheMessageThread())
    {
        juce::Thread::sleep (ms);
        return;
    }

    // The end is fixed once, so time spent in callbacks counts towards the wait: 250 ms runs as
    // slices of about 100, 100 and 50.
    const auto end = juce::Time::getMillisecondCounterHiRes() + ms;

    for (;;)
    {
        const auto remaining = juce::jmax (0, juce::roundToInt (end - juce::Time::getMillisecondCounterHiRes()));

        // After a quit request the loop returns at once; sleep out the rest.
        if (! messageManager->runDispatchLoopUntil (juce::jmin (maxSliceMs, remaining)))
        {
            juce::Thread::sleep (juce::jmax (0, juce::roundToInt (end - juce::Time::getMillisecondCounterHiRes())));
            return;
        }

        if (juce::Time::getMillisecondCounterHiRes() >= end)
            return;
    }
}
} // namespace vexa
