#include "link/platform/HugePages.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

// The benchmarks run with the heap the program has.
int main (int argc, char** argv)
{
    useHugePagesForTheHeap();
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
