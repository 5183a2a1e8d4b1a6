/*
 * Defines the storage of the upgrader's process-wide switches and transfer flags, and the two
 * functions that put them back to their start values.
 */
#include "firmware/product/UpgraderSwitches.h"

bool bAuto = false;
bool bSerial = false;
bool g_downloadQ = true;
bool g_manualSelectQ = false;

namespace vexa
{
int g_forTargetDeviceQ = 0;
bool blhostQ = false;
bool bTest_fwug = false;
bool bEsc = false;
bool bToReset = false;
bool newMacQ = false;
int _mac_major = 0;
int _win_major = 0;
bool bForAnyVexa = false;
bool protectUiQ = false;
bool bResetTitle = true;
int _num_UpgradeSuccess = 0;
int g_pureTarNum = 0;
juce::String g_blhost;
juce::String firmwareFilePath;

std::atomic<bool> resetBit { false };
std::atomic<bool> programBit { false };
std::atomic<bool> eraseBit { false };
std::atomic<bool> connectBit { false };
std::atomic<bool> errorBit { false };
std::atomic<bool> openBit { false };
std::atomic<bool> reqPassBit { false };
std::atomic<bool> hidBit { false };

// Each store is atomic but the pass over the eight flags is not, so a flag that another thread
// sets meanwhile may stay set or be cleared.
void resetStatusBits() noexcept
{
    for (auto* flag : { &resetBit, &programBit, &eraseBit, &connectBit, &errorBit, &openBit, &reqPassBit, &hidBit })
        flag->store (false, std::memory_order_relaxed);
}

// Repeats the initialisers above by hand, so a new switch or a changed start value must be entered
// in both places. g_downloadQ and bResetTitle go back to true, not false.
void resetUpgraderSwitches() noexcept
{
    bAuto = false;
    bSerial = false;
    g_downloadQ = true;
    g_manualSelectQ = false;
    g_forTargetDeviceQ = 0;
    blhostQ = false;
    bTest_fwug = false;
    bEsc = false;
    bToReset = false;
    newMacQ = false;
    _mac_major = 0;
    _win_major = 0;
    bForAnyVexa = false;
    protectUiQ = false;
    bResetTitle = true;
    _num_UpgradeSuccess = 0;
    g_pureTarNum = 0;
    g_blhost = {};
    firmwareFilePath = {};
    resetStatusBits();
}
} // namespace vexa
