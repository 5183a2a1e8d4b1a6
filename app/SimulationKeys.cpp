/*
 * Passes F6 and F7 to an active session and returns false otherwise, which leaves the key to other
 * handlers.
 */
#include "SimulationKeys.h"

bool SimulationKeys::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    if (! session.isActive())
        return false;
    if (key == juce::KeyPress::F6Key)
    {
        session.reportSlotChange();
        return true;
    }
    if (key == juce::KeyPress::F7Key)
    {
        session.reportFaderLock();
        return true;
    }
    return false;
}
