/*
 * Supplies the wizard's button names and instructions from a zero-based step index. The
 * descriptions take their button name from buttonNameForStep, so the text and the button agree
 * after a rename.
 */
#include "UpgradeHelpers.h"

namespace vexa::UpgradeHelpers
{
namespace
{
juce::String quotedButton (const juce::String& name) { return "\"" + name + "\""; }
} // namespace

juce::String buttonNameForStep (int index, bool downloading)
{
    switch (index)
    {
        case 0: return "Start";
        case 1: return "Enter";
        case 2: return "Activate";
        // The one step where downloading changes the button.
        case 3: return downloading ? "Select Version" : "Load File";
        case 4: return "Upgrade";
        default: return "Invalid Step";
    }
}

juce::String descriptionForStep (int index, bool downloading)
{
    // Fetched for any index; an unknown one yields a quoted "Invalid Step" here, but the default
    // case below returns an empty text.
    const auto button = quotedButton (buttonNameForStep (index, downloading));
    switch (index)
    {
        case 0: return "Please connect your Vexa device and click " + button + " button \nto create the connection";
        case 1: return "Click " + button + " button to enter into firmware upgrade mode";
        case 2: return "Click " + button + " button to activate the firmware upgrade \nmode";
        case 3:
            // Only the local-file text names the web site, since there the user has to fetch the
            // file.
            return downloading ? "Click " + button + ", the process will automatically search \nfor the latest firmware for your device at our server"
                               : "Download the latest firmware on " + quotedButton (makerWebSite) + ", then click the " + button
                                     + " button to browse the firmware file";
        case 4: return "Click " + button + " to start the file upload \nprocess";
        default: return {};
    }
}
} // namespace vexa::UpgradeHelpers
