#pragma once
// Process-wide switches of the firmware upgrader that the product catalogue and
// the port-name helpers read. The wizard writes them; they persist for the run.

/** Auto mode of the upgrade wizard: each step starts the next one. */
extern bool bAuto;

namespace vexa
{
/** 1 selects the alternative name and pattern tables of the catalogue. */
extern int g_forTargetDeviceQ;

/** The current product is flashed with the bootloader tool (else over MIDI). */
extern bool blhostQ;

/** Test mode of the wizard: relaxes the upgrade-port check. */
extern bool bTest_fwug;

/** Puts every switch above back to its start value. */
void resetUpgraderSwitches() noexcept;
} // namespace vexa
