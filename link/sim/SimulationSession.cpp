/*
 * Runs the simulate mode by plugging simulated units into the in-process MIDI bus and copying the
 * transcript to disk as it grows. The constructor switches the port backend first and builds
 * nothing if that fails, so a null units pointer marks an inactive session. A timer then appends
 * new transcript lines, and the destructor writes the remainder before tearing the objects down.
 */
#include "SimulationSession.h"

#include "link/platform/MidiPorts.h"
#include "link/protocol/SysExLayout.h"
#include "model/UnitModels.h"
#include "link/sim/VirtualMidiBus.h"

namespace
{
/** The port on which the master unit reports what its user does. */
constexpr int reportPort = 4;
constexpr int flushPeriodMs = 200;
} // namespace

SimulationSession::SimulationSession (const juce::File& transcriptTo)
    : transcriptFile (transcriptTo)
{
    // On failure every pointer stays null and no timer starts; the report methods and the
    // destructor test for that.
    if (! vexa::selectVirtualPorts())
        return;

    if (transcriptFile != juce::File())
    {
        transcript = std::make_unique<NsT4a::MidiTranscript>();
        startTimer (flushPeriodMs);
    }
    units = std::make_unique<NsT4a::SimulatedFamily>();
    // As the real T4-A: its firmware is written through its bootloader and the tool.
    units->master->setEntersBootloader (true);
    bootloaderTool = std::make_unique<NsT4a::SimulatedBootloaderTool> (*units->master, [this] (const juce::StringArray& arguments)
    {
        if (transcript != nullptr)
            transcript->addToolCall (arguments);
    });
}

SimulationSession::~SimulationSession()
{
    stopTimer();
    if (transcript != nullptr)
    {
        appendNewLines();
        juce::StringArray lines;
        for (const auto* unit : { units->master.get(), units->extender.get() })
            lines.add (NsT4a::MidiTranscript::unitLine (*unit));
        transcriptFile.appendText (lines.joinIntoString ("\n") + "\n", false, false, "\n");
    }
    // The units go before the transcript that listens to their ports.
    bootloaderTool.reset();
    // The tool was built on a reference to the master unit, so it has to be gone before the units
    // are.
    units.reset();
    transcript.reset();
}

void SimulationSession::reportSlotChange()
{
    if (units == nullptr)
        return;
    // Counting starts at 0, so the first report names slot index 1; after the last slot it wraps
    // to 0.
    reportedSlot = (reportedSlot + 1) % MyConf::numSlots;
    units->master->sendSlotChange (NsT4a::SysExLayout::slotModeByte (reportedSlot, 0), reportPort);
}

void SimulationSession::reportFaderLock()
{
    if (units == nullptr)
        return;
    faderLocked = ! faderLocked;
    units->master->sendFaderLock (NsT4a::SysExLayout::slotModeByte (reportedSlot, faderLocked ? 1 : 0), reportPort);
}

void SimulationSession::timerCallback()
{
    appendNewLines();
}

void SimulationSession::appendNewLines()
{
    const auto lines = transcript->getLines();
    // Without this return a quiet period would append a bare newline.
    if (lines.size() <= linesWritten)
        return;
    juce::StringArray fresh;
    // getLines returns the whole transcript, so with 5 lines written and 8 present, indexes 5 to 7
    // are appended.
    for (int i = linesWritten; i < lines.size(); ++i)
        fresh.add (lines[i]);
    linesWritten = lines.size();
    transcriptFile.appendText (fresh.joinIntoString ("\n") + "\n", false, false, "\n");
}
