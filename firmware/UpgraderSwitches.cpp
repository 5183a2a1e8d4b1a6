#include "UpgraderSwitches.h"

bool bAuto = false;

namespace vexa
{
int g_forTargetDeviceQ = 0;
bool blhostQ = false;
bool bTest_fwug = false;

void resetUpgraderSwitches() noexcept
{
    bAuto = false;
    g_forTargetDeviceQ = 0;
    blhostQ = false;
    bTest_fwug = false;
}
} // namespace vexa
