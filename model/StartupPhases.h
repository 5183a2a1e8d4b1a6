#pragma once
// The start-up phases and when each was reached, counted from the start of the process.
// The program marks each phase as it passes it; with the --timings option the marks are
// printed on stderr as they come (the ones made before the option was read, at once).

#include <atomic>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <mutex>
#include <vector>

namespace NsT4a
{
enum class StartupPhase
{
    mainEntered,        // main entered: the program loaded and its static data set up
    juceInitialised,    // the framework is up and the application object starts
    settingsRead,       // the settings file's bytes are in memory
    inflated,           // its compressed payload is inflated
    parsed,             // the document's XML is parsed
    documentBuilt,      // the document tree is built
    repaired,           // the stored document is completed where it lacks something
    viewsBuilt,         // the editor's views are made
    firstPaint,         // the window's content is drawn for the first time
    firstTransferCheck, // the device link's first tick has decided what to send
};

inline constexpr int numStartupPhases = (int) StartupPhase::firstTransferCheck + 1;

/** Records the phases of one start-up. Most marks come from the message thread, but the
    document reader marks too, and a file may be read on a worker thread (a LOAD made while
    the start-up is still being recorded), so every call may come from any thread. */
class StartupPhaseRecorder
{
public:
    /** Milliseconds on a steady clock with any fixed origin. */
    using Clock = std::function<double()>;

    struct Mark
    {
        StartupPhase phase;
        double ms; // since the process started
    };

    /** Until setProcessAge is called, the time is counted from this construction. */
    explicit StartupPhaseRecorder (Clock clock = steadyMilliseconds);

    /** The process had run this long at the moment of the call: later marks count from
        the process's start. */
    void setProcessAge (double milliseconds);

    /** Notes that the phase is reached now (again, if it was reached before); prints it when
        printing. Ignored once the start-up is finished, and beyond maxMarks: a program that
        never finishes a start-up (the command-line tool, a fuzz target reading documents
        over and over) keeps no more than that. */
    void mark (StartupPhase phase);
    static constexpr size_t maxMarks = 4 * numStartupPhases;

    /** Prints the marks made so far, then each new one as it comes. */
    void printTo (std::ostream& out);

    /** The start-up is over: prints, when printing, the phases this start did not pass
        (no settings file, say), and takes no more marks. */
    void finish();

    bool isFinished() const noexcept { return finished; }
    /** The marks made so far (a copy: others may still be made). */
    std::vector<Mark> marks() const;

    /** The phase as the table names it ("settings read"). */
    static const char* nameOf (StartupPhase phase);

    static double steadyMilliseconds();

private:
    void print (const Mark& mark, double previousMs) const;

    Clock clock;
    double origin;
    std::vector<Mark> recorded;
    std::ostream* out = nullptr;
    std::atomic<bool> finished { false };
    mutable std::mutex lock;
};

/** The program's own start-up. */
StartupPhaseRecorder& startupPhases();
} // namespace NsT4a
