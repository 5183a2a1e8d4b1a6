#include "DemoRunnerApplication.h"
#include "DisplayPreparation.h"
#include "EditorOptions.h"
#include "SingleInstance.h"
#include "link/Settings.h"
#include "link/StoredDocumentPrefetch.h"
#include "link/platform/HugePages.h"
#include "link/platform/ProcessAge.h"
#include "model/StartupPhases.h"

// START_JUCE_APPLICATION, with the display prepared before JUCE opens it.
JUCE_CREATE_APPLICATION_DEFINE (DemoRunnerApplication)

namespace
{
// The stored document is read on a worker from here on, while the framework starts and
// the window is made, the edited unit's part first (after the system's fonts, which the
// views will need); the host's restore takes it (or, when it was not needed, the
// application's shutdown drops it). A launch that will hand over to a running editor, or
// only print its help, needs no document.
void readStoredDocumentAhead (const juce::StringArray& arguments)
{
    const auto options = EditorOptions::parse (arguments);
    if (options.help || SingleInstance::heldByAnotherEditor())
        return;
    if (options.settings != juce::File())
        NsT4a::Settings::setFileForThisRun (options.settings);
    NsT4a::StoredDocumentPrefetch::start (NsT4a::Settings().getSettingsFile(), NsT4a::StoredDocumentPrefetch::FirstUnit::ahead,
                                          findSystemFontsOnce);
}
} // namespace

extern "C" JUCE_MAIN_FUNCTION
{
    useHugePagesForTheHeap();
    shareOneHeapBetweenThreads();
    NsT4a::startupPhases().setProcessAge (millisecondsSinceProcessStart());
    NsT4a::startupPhases().mark (NsT4a::StartupPhase::mainEntered);
   #if JUCE_WINDOWS
    readStoredDocumentAhead (juce::JUCEApplicationBase::getCommandLineParameterArray());
   #else
    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add (juce::CharPointer_UTF8 (argv[i]));
    readStoredDocumentAhead (arguments);
   #endif
    prepareDisplayForWindows();
    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return juce::JUCEApplicationBase::main (JUCE_MAIN_FUNCTION_ARGS);
}
