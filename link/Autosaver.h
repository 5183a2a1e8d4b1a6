#pragma once
// Writing the document to the settings file shortly after each edit, so that a crash or
// a killed process loses at most a couple of seconds of work.

#include "model/DocumentXml.h"
#include "Host.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>
#include <thread>

namespace NsT4a
{
/** Once the document has been left alone for a short while after a change, writes it out as
    XML a few elements per tick on the message thread (never holding it up longer than a
    slice), then compresses and writes the file on a thread of its own. A change while
    writing out starts over; a failed write is tried again a little later. */
class Autosaver : private juce::Timer
{
public:
    static constexpr int defaultQuietMs = 800; // after the last change
    static constexpr int sliceMs = 6;          // message-thread time per tick while writing out
    static constexpr int tickMs = 20;
    static constexpr int retryMs = 5000;       // after a failed write

    explicit Autosaver (Host::Impl& impl, int quietMs = defaultQuietMs);
    ~Autosaver() override;

    /** Waits for a file write in progress, so that nothing else writes the file meanwhile. */
    void finish();

private:
    void timerCallback() override;
    void collectFinishedWrite();

    Host::Impl& impl;
    const int quietMs;
    juce::uint64 seenChange, savedChange;
    juce::uint32 lastChangeAt;

    std::unique_ptr<DocumentXmlWriter> writer;
    juce::uint64 writingChange = 0;
    std::thread worker;
    std::atomic<bool> workerDone { false };
    bool workerSucceeded = false;
};
} // namespace NsT4a
