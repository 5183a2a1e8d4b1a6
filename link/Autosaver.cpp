/*
 * Polls the document's change count from a timer and saves once it has stayed the same for the
 * quiet time. A tick first collects a finished worker, then looks for new changes, then continues
 * the XML text, and at last hands that text to a new worker thread. Change counts link the stages:
 * seenChange restarts the wait, writingChange marks what the text holds, and savedChange moves
 * only after a successful write, so an edit made during a write is saved by a later round.
 */
#include "Autosaver.h"

#include "link/platform/HugePages.h"

namespace NsT4a
{
Autosaver::Autosaver (Host::Impl& i, int quiet)
    : impl (i),
      quietMs (quiet),
      seenChange (i.getChangeCount()),
      savedChange (i.getChangeCount()),
      lastChangeAt (juce::Time::getMillisecondCounter())
{
    startTimer (tickMs);
}

Autosaver::~Autosaver()
{
    // The timer stops first, so no tick can start another worker after the join.
    stopTimer();
    finish();
}

void Autosaver::finish()
{
    if (worker.joinable())
        collectFinishedWrite();
}

void Autosaver::collectFinishedWrite()
{
    worker.join();
    // A plain bool is enough here, because the join above orders the worker's write before this
    // read.
    if (workerSucceeded)
    {
        impl.noteWritten (writingChange);
        savedChange = writingChange;
    }
    else
    {
        // Puts the last change in the future so that the normal quiet test causes the delay: with
        // 5000 and 800 it lies 4200 ms ahead, and 800 ms of quiet after that makes 5000. The
        // signed difference in timerCallback is negative until then.
        lastChangeAt = juce::Time::getMillisecondCounter() + (juce::uint32) (retryMs - quietMs);
    }
}

void Autosaver::timerCallback()
{
    if (worker.joinable())
    {
        if (! workerDone)
            return; // the file is still being written
        collectFinishedWrite();
    }

    const auto now = juce::Time::getMillisecondCounter();
    const auto count = impl.getChangeCount();
    if (count != seenChange)
    {
        seenChange = count;
        lastChangeAt = now;
        writer = nullptr; // what was written out is out of date
        return;
    }
    if (count == savedChange || (int) (now - lastChangeAt) < quietMs)
        return;

    if (writer == nullptr)
    {
        writer = std::make_unique<DocumentXmlWriter> (impl.document, XmlLayout::singleLine);
        writingChange = count;
    }
    const auto sliceEnd = now + (juce::uint32) sliceMs;
    // The time is tested after a portion is written, so each tick makes progress even when the
    // slice is already used up.
    while (! writer->writeSome (256))
        if ((int) (juce::Time::getMillisecondCounter() - sliceEnd) >= 0)
            return;

    workerDone = false;
    workerSucceeded = false;
    // The worker uses this object through the captured pointer, which is why the destructor must
    // join it. The done flag is set last, so the timer's join hardly waits.
    worker = std::thread ([this, xml = std::move (writer->text())]() mutable {
        workerSucceeded = impl.writeState (xml);
        std::string().swap (xml);
        giveBackFreedHeapMemory(); // the text and what writing it took
        workerDone = true;
    });
    writer = nullptr;
}
} // namespace NsT4a
