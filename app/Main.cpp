#include "DemoRunnerApplication.h"
#include "DisplayPreparation.h"

// START_JUCE_APPLICATION, with the display prepared before JUCE opens it.
JUCE_CREATE_APPLICATION_DEFINE (DemoRunnerApplication)

extern "C" JUCE_MAIN_FUNCTION
{
    prepareDisplayForWindows();
    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return juce::JUCEApplicationBase::main (JUCE_MAIN_FUNCTION_ARGS);
}
