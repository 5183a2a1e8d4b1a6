#pragma once
// Per-product rules of the upgrader: how a model is flashed, the ids it uses
// towards the unit and the firmware server, and which firmware files fit it.

#include <juce_core/juce_core.h>

namespace vexa
{
/** True when the product is flashed with the external bootloader tool. */
bool blhostP (int pid) noexcept;

/** The id a product names inside its MIDI upgrade request. */
int pid2Upgpid (int pid) noexcept;

/** The id under which a product's firmware is asked for on the server. */
int pid2QueryPid (int pid) noexcept;

/** True for the products served by the alternative catalogue tables. */
bool specialPidQ (int pid) noexcept;

/** True when a firmware file name (without extension, lower-cased and trimmed)
    fits the product; a product without file-name rules accepts every name. */
bool isValidFmwName (const juce::String& fileName, int pid);
} // namespace vexa
