#pragma once
// What the device choice of the upgrade wizard decides: which port to preselect
// for the step it serves, and whether a chosen entry fits that step.

#include <juce_core/juce_core.h>

namespace vexa
{
/** Over the raw output list: (ports containing "Vexa firmware upgrade") x multiplier
    + (ports of the product). */
int getNumsOf_Fwug_and_Prod (int pid, int multiplier);

/** The entries the choice lists: every output port but "Microsoft" ones, upgrade-mode
    ports under their one display name. */
juce::StringArray deviceChoiceEntries();

/** The position in entries to preselect, -1 when no fitting port shows up within
    three looks 150 ms apart. Without preselect: the product's first port, when no
    upgrade-mode port exists. With it: the one output port containing it. */
int findPreselectedDevice (int pid, const juce::String& preselect, const juce::StringArray& entries);

/** Whether a shown entry may be confirmed: in step 1 (no preselect) a unit in normal
    operation (anything in test mode), in step 3 an upgrade-mode port. */
bool deviceChoiceFits (const juce::String& shownName, const juce::String& preselect);
} // namespace vexa
