/*
 * Holds the upgrader's process-wide switches as plain globals, with one function that returns them
 * all to their initial values.
 */
#include "UpgraderSwitches.h"

bool bAuto = false;

namespace vexa
{
int g_forTargetDeviceQ = 0;
bool blhostQ = false;
bool bTest_fwug = false;
bool bEsc = false;
bool bToReset = false;
bool newMacQ = false;
juce::String g_blhost;
juce::String firmwareFilePath;

// Repeats the initializers above, so both places must agree.
void resetUpgraderSwitches() noexcept
{
    bAuto = false;
    g_forTargetDeviceQ = 0;
    blhostQ = false;
    bTest_fwug = false;
    bEsc = false;
    bToReset = false;
    newMacQ = false;
    g_blhost = {};
    firmwareFilePath = {};
}
} // namespace vexa
