// Waiting keeps the message loop running.

#include "firmware/platform/SleepMs.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <thread>

TEST (SleepMs, HandlesPendingMessagesWhileWaiting)
{
    // Even a wait of 0 ms must run the loop, so callers can use it just to let pending messages
    // through.
    for (const auto ms : { 0, 30, 150 })
    {
        bool handled = false;
        juce::MessageManager::callAsync ([&handled] { handled = true; });
        vexa::sleep_ms (ms);
        EXPECT_TRUE (handled) << ms << " ms";
    }
}

TEST (SleepMs, WaitsAtLeastTheGivenTime)
{
    const auto start = juce::Time::getMillisecondCounterHiRes();
    vexa::sleep_ms (120);
    // One millisecond of tolerance for the clock.
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - start, 119.0);
}

TEST (SleepMs, PlainSleepOffTheMessageThread)
{
    std::atomic<bool> handledOnWorker { false };
    bool handled = false;
    juce::MessageManager::callAsync ([&handled] { handled = true; });

    // The main thread sits in join meanwhile, so the message stays pending unless the worker
    // itself ran the loop.
    std::thread worker ([&handledOnWorker, &handled] {
        vexa::sleep_ms (20);
        handledOnWorker = handled;
    });
    worker.join();

    EXPECT_FALSE (handledOnWorker.load()) << "a worker thread must not run the message loop";
    vexa::sleep_ms (0);
    EXPECT_TRUE (handled);
}
