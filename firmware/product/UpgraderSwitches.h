#pragma once
// Process-wide switches of the firmware upgrader that the product catalogue, the
// port-name helpers and the firmware writers read. The wizard writes them; they
// persist for the run.

#include <juce_core/juce_core.h>

#include <atomic>

/** Auto mode of the upgrade wizard: each step starts the next one. */
extern bool bAuto;
/** Serial mode: after a success the wizard starts again for the next unit. */
extern bool bSerial;
/** Firmware comes from the server (else from a local file). */
extern bool g_downloadQ;
/** Several catalogue entries: the firmware choice waits for the user even in auto mode. */
extern bool g_manualSelectQ;

namespace vexa
{
/** 1 selects the alternative name and pattern tables of the catalogue. */
extern int g_forTargetDeviceQ;

/** The current product is flashed with the bootloader tool (else over MIDI). */
extern bool blhostQ;

/** Test mode of the wizard: relaxes the upgrade-port check. */
extern bool bTest_fwug;

/** Cancel request (Esc in the wizard); the waits and the write sequences poll it. */
extern bool bEsc;

/** A bootloader was reached and must be reset when the wizard closes. */
extern bool bToReset;

/** The system takes the stretched image form first (macOS 10.15 or later). */
extern bool newMacQ;

/** Operating-system version numbers of the upgrader: the macOS type minus 0x100, and 0. */
extern int _mac_major;
extern int _win_major;

/** Step 1 accepts any recognised product. */
extern bool bForAnyVexa;

/** A step is running; the step buttons are disabled. */
extern bool protectUiQ;

/** Step 1 clears the window title when it ends. */
extern bool bResetTitle;

/** Successes in auto mode (counted when the write completes). */
extern int _num_UpgradeSuccess;

/** The last count of connected target units. */
extern int g_pureTarNum;

/** Full path of the bootloader tool. */
extern juce::String g_blhost;

/** Full path of the firmware file chosen for the write. */
extern juce::String firmwareFilePath;

/** Status flags of the MIDI firmware transfer. The MIDI input thread sets them
    from the unit's replies; the transfer polls them between its waits. */
extern std::atomic<bool> resetBit;
extern std::atomic<bool> programBit;
extern std::atomic<bool> eraseBit;
extern std::atomic<bool> connectBit;
extern std::atomic<bool> errorBit;
extern std::atomic<bool> openBit;
extern std::atomic<bool> reqPassBit;
extern std::atomic<bool> hidBit;

/** Clears the eight status flags. */
void resetStatusBits() noexcept;

/** Puts every switch and flag above back to its start value. */
void resetUpgraderSwitches() noexcept;
} // namespace vexa
