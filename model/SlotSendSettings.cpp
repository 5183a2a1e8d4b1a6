/*
 * Holds the slot mask as mutable global state whose initial value and reset value are both the
 * identity matrix.
 */
#include "SlotSendSettings.h"

int g_slotSendSettings[MyConf::numSlots][MyConf::numSlots] = { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } };

void resetSlotSendSettings() noexcept
{
    for (int row = 0; row < MyConf::numSlots; ++row)
        for (int col = 0; col < MyConf::numSlots; ++col)
            g_slotSendSettings[row][col] = row == col ? 1 : 0;
}
