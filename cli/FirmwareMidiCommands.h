#pragma once
// The firmware write over MIDI, run against a simulated unit.

#include "CliCommon.h"

#include <ostream>

namespace cli
{
/** "flash FILE.bin --midi --simulate [--unit N]" (the arguments after "flash", without "--midi"). */
int runFlashMidi (const Args& args);

/** Selects the virtual MIDI ports, creates a simulated unit of the product, asks it
    into firmware-upgrade mode, writes the image over MIDI (connect, erase, data,
    reset) while printing the progress, and compares what the unit received with the
    file. Returns exitOk only when the transfer succeeded (a refused reset included)
    and the unit holds the file's bytes. */
int runMidiFlashSimulated (const juce::File& image, int pid, std::ostream& out);
} // namespace cli
