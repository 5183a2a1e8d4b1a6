#pragma once
// What every fuzz target shares: a property check that stops the run with a
// message (libFuzzer then keeps the input as a crash), the process set-up the
// program's code expects, and the test of a document as the editor needs it.

#include <juce_data_structures/juce_data_structures.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace t4afuzz
{
/** Stops the run when a property does not hold. */
void check (bool holds, const char* what);

/** A message manager on this thread, the virtual MIDI backend and a settings
    folder of the run's own (never the user's real settings file). Every target's
    LLVMFuzzerInitialize (defined once, with these helpers) calls it. */
void prepareProcess();

/** The folder prepareProcess gave this run (removed when the process ends). */
juce::File runFolder();

/** The text the program gets from these bytes when it reads them from a file or a
    server (a stream's text: UTF-8 when valid, else the Windows-1252 code page). */
juce::String textOf (const std::uint8_t* data, std::size_t size);

/** An empty text when the document is complete and well-formed: a store with the
    8 units (id, product id), 3 slots each (id), 18 DAW modes per slot (id, slug,
    protocol) and 252 controls per mode (id, kind) at their positions, and every
    "current" value (edited unit, slot index, DAW mode) inside its range. Otherwise
    the first fault found. */
juce::String documentFault (const juce::ValueTree& store);

/** Splits an input into chunks: each begins with a length byte (taken modulo
    maxLength, 0 read as maxLength) and ends where the input does. */
std::vector<std::vector<std::uint8_t>> splitChunks (const std::uint8_t* data, std::size_t size, int maxLength);
} // namespace t4afuzz
