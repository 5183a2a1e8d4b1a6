/*
 * Times start-up phases against a movable origin and prints them as a running table. A mark stores
 * clock minus origin, so setProcessAge has to come before the marks it should affect; earlier ones
 * keep their values. Printing begins with a replay of the stored marks, after which each new mark
 * prints itself until finish closes the recording. One mutex guards the marks, the origin and the
 * stream pointer.
 */
#include "model/StartupPhases.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <ostream>
#include <string>
#include <utility>

namespace NsT4a
{
namespace
{
constexpr const char* linePrefix = "timings:";
}

// The origin calls the member clock, not the moved-from parameter, which works because clock is
// declared before origin and so is initialised first.
StartupPhaseRecorder::StartupPhaseRecorder (Clock c) : clock (std::move (c)), origin (clock())
{
    recorded.reserve (maxMarks);
}

void StartupPhaseRecorder::setProcessAge (double milliseconds)
{
    const std::lock_guard<std::mutex> held (lock);
    // With the clock at 5000 and an age of 120 the origin becomes 4880, so a mark made at 5030
    // reads 150 ms.
    origin = clock() - milliseconds;
}

void StartupPhaseRecorder::mark (StartupPhase phase)
{
    const std::lock_guard<std::mutex> held (lock);
    if (finished || recorded.size() >= maxMarks)
        return;
    // Read before push_back, while back() is still the earlier mark; the first mark is compared
    // with 0.
    const double previous = recorded.empty() ? 0.0 : recorded.back().ms;
    recorded.push_back ({ phase, clock() - origin });
    if (out != nullptr)
        print (recorded.back(), previous);
}

void StartupPhaseRecorder::printTo (std::ostream& stream)
{
    const std::lock_guard<std::mutex> held (lock);
    // Just the address is kept, so the stream must outlive later mark and finish calls.
    out = &stream;
    *out << linePrefix << " milliseconds since the process started, at each start-up phase\n";
    double previous = 0.0;
    for (const auto& m : recorded)
    {
        print (m, previous);
        previous = m.ms;
    }
    *out << std::flush;
}

std::vector<StartupPhaseRecorder::Mark> StartupPhaseRecorder::marks() const
{
    const std::lock_guard<std::mutex> held (lock);
    return recorded;
}

void StartupPhaseRecorder::finish()
{
    const std::lock_guard<std::mutex> held (lock);
    if (finished)
        return;
    // Set even when nothing is printed, so that marks stop in either case.
    finished = true;
    if (out == nullptr)
        return;

    std::array<bool, numStartupPhases> reached {};
    for (const auto& m : recorded)
        reached[(size_t) m.phase] = true;
    std::string missing;
    for (int i = 0; i < numStartupPhases; ++i)
        if (! reached[(size_t) i])
            missing += (missing.empty() ? "" : ", ") + std::string (nameOf ((StartupPhase) i));
    if (! missing.empty())
        *out << linePrefix << " not on this start's path: " << missing << "\n";
    *out << std::flush;
}

// The caller must already hold the lock; taking it here again would deadlock, as std::mutex is not
// recursive.
void StartupPhaseRecorder::print (const Mark& m, double previousMs) const
{
    char line[128];
    std::snprintf (line, sizeof (line), "%s %9.1f ms  (+%7.1f)  %s\n", linePrefix, m.ms, m.ms - previousMs, nameOf (m.phase));
    *out << line << std::flush;
}

const char* StartupPhaseRecorder::nameOf (StartupPhase phase)
{
    switch (phase)
    {
        case StartupPhase::mainEntered: return "main entered";
        case StartupPhase::juceInitialised: return "JUCE initialised";
        case StartupPhase::settingsRead: return "settings read";
        case StartupPhase::inflated: return "inflated";
        case StartupPhase::parsed: return "parsed";
        case StartupPhase::documentBuilt: return "document built";
        case StartupPhase::repaired: return "repaired";
        case StartupPhase::viewsBuilt: return "views built";
        case StartupPhase::firstPaint: return "first paint";
        case StartupPhase::firstTransferCheck: return "first transfer check";
    }
    return "?";
}

double StartupPhaseRecorder::steadyMilliseconds()
{
    return std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Constructed on the first call, which fixes the origin until setProcessAge moves it.
StartupPhaseRecorder& startupPhases()
{
    static StartupPhaseRecorder recorder;
    return recorder;
}
} // namespace NsT4a
