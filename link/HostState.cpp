/*
 * Defines the link's shared globals and a reset that clears the per-slot values and the used
 * function names but leaves g_iSlot and host alone.
 */
#include "HostState.h"

int g_iSlot = 0;
int g_daw_indexes[MyConf::numSlots] = { 0, 0, 0 };
const juce::StringArray g_existingFuncs { "Play", "Stop", "Record", "Rewind", "Fast Forward", "Loop" };
juce::StringArray g_usedFuncStrings;
NsT4a::Host* host = nullptr;

void resetHostState() noexcept
{
    for (int i = 0; i < MyConf::numSlots; ++i)
    {
        g_daw_indexes[i] = 0;
        bChged[i] = false;
        bToSend[i] = false;
    }
    g_usedFuncStrings.clear();
}
