#include "DemoRunnerApplication.h"
#include "DisplayPreparation.h"
#include "link/platform/HugePages.h"
#include "link/platform/ProcessAge.h"
#include "model/StartupPhases.h"

// START_JUCE_APPLICATION, with the display prepared before JUCE opens it.
JUCE_CREATE_APPLICATION_DEFINE (DemoRunnerApplication)

extern "C" JUCE_MAIN_FUNCTION
{
   #if ! JUCE_WINDOWS
    useHugePagesForTheHeap (argv);
   #endif
    NsT4a::startupPhases().setProcessAge (millisecondsSinceProcessStart());
    NsT4a::startupPhases().mark (NsT4a::StartupPhase::reexec);
    prepareDisplayForWindows();
    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return juce::JUCEApplicationBase::main (JUCE_MAIN_FUNCTION_ARGS);
}
