#include "DemoRunnerApplication.h"
#include "DisplayPreparation.h"
#include "link/platform/HugePages.h"

// START_JUCE_APPLICATION, with the display prepared before JUCE opens it.
JUCE_CREATE_APPLICATION_DEFINE (DemoRunnerApplication)

extern "C" JUCE_MAIN_FUNCTION
{
   #if ! JUCE_WINDOWS
    useHugePagesForTheHeap (argv);
   #endif
    prepareDisplayForWindows();
    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return juce::JUCEApplicationBase::main (JUCE_MAIN_FUNCTION_ARGS);
}
