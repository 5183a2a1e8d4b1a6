// The start-up phase recorder: times counted from the process's start, printing of the
// marks made before and after printing was asked for, and the phases a start did not pass.

#include "model/StartupPhases.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <sstream>
#include <thread>

using NsT4a::StartupPhase;
using NsT4a::StartupPhaseRecorder;

namespace
{
// Time moves only when a test changes now, which makes the expected milliseconds exact. The
// returned function holds a pointer to this object, so the object must outlive the recorder and
// stay where it is.
struct FakeClock
{
    double now = 5000.0;
    StartupPhaseRecorder::Clock clock() { return [this] { return now; }; }
};

// Counts lines, not occurrences: a line containing the part twice adds one. A last line without a
// line break counts too.
int linesContaining (const std::string& text, const std::string& part)
{
    std::istringstream lines (text);
    int count = 0;
    for (std::string line; std::getline (lines, line);)
        count += line.find (part) != std::string::npos ? 1 : 0;
    return count;
}
} // namespace

TEST (StartupPhases, CountsFromTheProcessStartAndKeepsRepeatedPhases)
{
    FakeClock time;
    StartupPhaseRecorder recorder (time.clock());
    time.now += 7;
    recorder.mark (StartupPhase::mainEntered); // before the age is known: from the recorder's making
    // The age holds for this moment, when the clock reads 5007. The process therefore started at
    // 4967, and the next mark at 5032 comes to 65 ms. The mark already taken keeps its 7 ms.
    recorder.setProcessAge (40.0);
    time.now += 25;
    recorder.mark (StartupPhase::parsed);
    time.now += 5;
    recorder.mark (StartupPhase::parsed);

    const auto& marks = recorder.marks();
    // An ASSERT, because the checks below index the three marks.
    ASSERT_EQ (marks.size(), 3u);
    EXPECT_DOUBLE_EQ (marks[0].ms, 7.0);
    EXPECT_EQ (marks[1].phase, StartupPhase::parsed);
    EXPECT_DOUBLE_EQ (marks[1].ms, 65.0);
    EXPECT_DOUBLE_EQ (marks[2].ms, 70.0);

    // A process that reads documents over and over keeps a bounded number of marks.
    for (int i = 0; i < 1000; ++i)
        recorder.mark (StartupPhase::parsed);
    EXPECT_EQ (recorder.marks().size(), StartupPhaseRecorder::maxMarks);
}

TEST (StartupPhases, PrintsEarlierMarksWhenAskedThenEachAsItComesAndNamesThePhasesNotPassed)
{
    FakeClock time;
    StartupPhaseRecorder recorder (time.clock());
    recorder.setProcessAge (100.0);
    recorder.mark (StartupPhase::mainEntered);
    time.now += 20;
    recorder.mark (StartupPhase::juceInitialised);

    std::ostringstream out;
    recorder.printTo (out);
    // Both marks were made before printTo, so they must be written by that call itself.
    EXPECT_EQ (linesContaining (out.str(), " ms  (+"), 2) << out.str();
    // The bracketed number is the distance from the previous mark: 120 - 100 = 20.
    EXPECT_EQ (linesContaining (out.str(), "120.0 ms  (+   20.0)  JUCE initialised"), 1) << out.str();

    time.now += 30;
    recorder.mark (StartupPhase::viewsBuilt);
    EXPECT_EQ (linesContaining (out.str(), "150.0 ms  (+   30.0)  views built"), 1) << out.str();

    recorder.finish();
    EXPECT_TRUE (recorder.isFinished());
    // Cuts the output down to the closing list. The passed phases were already printed as marks
    // further up, so searching the whole output would find their names there.
    const auto notPassed = out.str().substr (out.str().rfind ("not on this start's path:"));
    for (auto phase : { StartupPhase::settingsRead, StartupPhase::inflated, StartupPhase::parsed, StartupPhase::documentBuilt,
                        StartupPhase::repaired, StartupPhase::firstPaint, StartupPhase::firstTransferCheck })
        EXPECT_NE (notPassed.find (StartupPhaseRecorder::nameOf (phase)), std::string::npos) << StartupPhaseRecorder::nameOf (phase);
    for (auto phase : { StartupPhase::mainEntered, StartupPhase::juceInitialised, StartupPhase::viewsBuilt })
        EXPECT_EQ (notPassed.find (StartupPhaseRecorder::nameOf (phase)), std::string::npos) << StartupPhaseRecorder::nameOf (phase);

    // After the start-up, nothing is taken or printed.
    const auto printed = out.str();
    // A mark after finish() must leave both the list and the output as they were.
    recorder.mark (StartupPhase::parsed);
    EXPECT_EQ (recorder.marks().size(), 3u);
    EXPECT_EQ (out.str(), printed);
}

TEST (StartupPhases, EveryPhaseHasItsOwnName)
{
    std::set<std::string> names;
    // The set swallows duplicates, so its size equals the number of phases only if no two share a
    // name.
    for (int i = 0; i < NsT4a::numStartupPhases; ++i)
        names.insert (StartupPhaseRecorder::nameOf ((StartupPhase) i));
    EXPECT_EQ ((int) names.size(), NsT4a::numStartupPhases);
    EXPECT_EQ (names.count ("?"), 0u);
}

// Each thread makes half of maxMarks marks, so together they fill the recorder exactly and the
// limit drops none. A missing mark is then one lost between the threads.
TEST (StartupPhases, MarksFromTwoThreadsAreAllKept)
{
    // The message thread and a worker reading a file mark at the same time.
    constexpr int perThread = (int) StartupPhaseRecorder::maxMarks / 2;
    // A clash between threads depends on timing and may not show in a single round.
    for (int round = 0; round < 200; ++round)
    {
        StartupPhaseRecorder recorder;
        std::ostringstream printed;
        // Printing is switched on before the threads start, so their marks also compete for the
        // stream.
        recorder.printTo (printed);
        std::atomic<int> ready { 0 };
        const auto markMany = [&recorder, &ready] (StartupPhase phase)
        {
            ready.fetch_add (1);
            while (ready.load() < 2) {} // both start together
            for (int i = 0; i < perThread; ++i)
                recorder.mark (phase);
        };
        std::thread worker (markMany, StartupPhase::parsed);
        markMany (StartupPhase::firstPaint);
        // Joined before the results are read and before any ASSERT can return, as destroying a
        // running std::thread ends the program.
        worker.join();

        const auto marks = recorder.marks();
        ASSERT_EQ (marks.size(), StartupPhaseRecorder::maxMarks) << "round " << round;
        int parsed = 0;
        for (const auto& m : marks)
            parsed += m.phase == StartupPhase::parsed ? 1 : 0;
        ASSERT_EQ (parsed, perThread) << "round " << round;
        ASSERT_EQ (linesContaining (printed.str(), "ms  (+"), (int) StartupPhaseRecorder::maxMarks) << "round " << round;
    }
}
