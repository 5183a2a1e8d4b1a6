/*
 * Reads product and port number out of MIDI port names and picks ports by them. getPortNumOfDevc
 * holds the rule that differs between systems, and the choosing functions combine its result with
 * the product id found in the same name. The naming is a parameter, so either system's rules can
 * be applied on any platform. For listening, listeningPid settles the product first and
 * listeningPortName then takes that product's highest port.
 */
#include "link/protocol/PortNumbers.h"

#include "firmware/product/Product.h"
#include "model/UnitModels.h"

namespace vexa
{
namespace
{

// Windows puts the number right after the "MIDIOUT" / "MIDIIN" prefix.
constexpr int midiOutDigitIndex = 7;
constexpr int midiInDigitIndex = 6;

int digitValue (juce::juce_wchar c) noexcept { return (c >= '0' && c <= '9') ? (int) (c - '0') : -1; }

bool isDigit (juce::juce_wchar c) noexcept { return digitValue (c) >= 0; }

bool ofProduct (const juce::String& name, int pid) { return Product::pidFromDeviceName (name) == pid; }
} // namespace

PortNaming currentPortNaming() noexcept
{
   #if JUCE_WINDOWS
    return PortNaming::windows;
   #else
    return PortNaming::otherSystems;
   #endif
}

bool isDevcWithPortP (const juce::String& name)
{
    // One digit alone counts as a port number: "T4-A 2" passes, "T4-A 12" fails because a digit
    // stands before the last one. The length test keeps length - 2 from going negative.
    const auto length = name.length();
    return length >= 2 && isDigit (name[length - 1]) && ! isDigit (name[length - 2]);
}

bool isDevcWithMidioutP (const juce::String& name) { return name.matchesWildcard (midiOutPortPattern, false); }

bool isDevcWithMidiinP (const juce::String& name) { return name.matchesWildcard (midiInPortPattern, false); }

int getPortNumOfDevc (const juce::String& name, PortNaming naming)
{
    if (naming == PortNaming::windows)
    {
        // The ? in the pattern accepts any character, so "MIDIOUT3 (T4-A)" gives 3 and "MIDIOUTx
        // (T4-A)" gives -1 from digitValue.
        if (isDevcWithMidioutP (name))
            return digitValue (name[midiOutDigitIndex]);
        if (isDevcWithMidiinP (name))
            return digitValue (name[midiInDigitIndex]);
        return 1;
    }

    return isDevcWithPortP (name) ? digitValue (name.getLastCharacter()) : 1;
}

int findMaxPortNumOfTarget (const juce::StringArray& names, int pid, PortNaming naming)
{
    int best = -1;
    for (const auto& name : names)
        if (ofProduct (name, pid))
            best = juce::jmax (best, getPortNumOfDevc (name, naming));
    return best;
}

juce::String getFirstTarWithMaxPortNum (const juce::StringArray& names, int pid, bool fallback, PortNaming naming)
{
    juce::String best;
    bool found = false;
    int bestNumber = 0;

    // found lets the first match in even when its number is -1; after that the strict comparison
    // keeps the earlier of two equal numbers.
    for (const auto& name : names)
        if (ofProduct (name, pid))
            if (const auto number = getPortNumOfDevc (name, naming); ! found || number > bestNumber)
            {
                best = name;
                bestNumber = number;
                found = true;
            }

    if (found || ! fallback)
        return best;

    for (int i = names.size(); --i >= 0;)
        if (names[i].matchesWildcard (vexaMidiPattern, true))
            return names[i];

    return {};
}

juce::String unitPortName (const juce::String& device, int port, bool output, PortNaming naming)
{
    if (naming == PortNaming::otherSystems)
        return device + " " + juce::String (port);
    if (port == 1)
        return device;
    return juce::String (output ? "MIDIOUT" : "MIDIIN") + juce::String (port) + " (" + device + ")";
}

int pidOfPort (const juce::String& name)
{
    return (Product::PID) Product::pidFromDeviceName (name);
}
} // namespace vexa

namespace NsT4a
{
juce::String switchDevcNameToInOrOut (const juce::String& name, bool toInput, vexa::PortNaming naming)
{
    if (naming == vexa::PortNaming::windows)
    {
        // Cutting at the digit keeps number and device: "MIDIOUT2 (T4-A)" leaves "2 (T4-A)", which
        // becomes "MIDIIN2 (T4-A)".
        if (toInput && vexa::isDevcWithMidioutP (name))
            return "MIDIIN" + name.substring (vexa::midiOutDigitIndex);
        if (! toInput && vexa::isDevcWithMidiinP (name))
            return "MIDIOUT" + name.substring (vexa::midiInDigitIndex);
    }
    return name;
}

int listeningPid (const juce::StringArray& inputNames, vexa::PortNaming naming)
{
    // The order of listeningPids outranks the port number: a later product is not tried once an
    // earlier one has a port.
    for (const auto pid : listeningPids)
        if (vexa::findMaxPortNumOfTarget (inputNames, pid, naming) != -1)
            return pid;
    return -1;
}

juce::String listeningPortName (const juce::StringArray& inputNames, vexa::PortNaming naming)
{
    const auto pid = listeningPid (inputNames, naming);
    return pid == -1 ? juce::String() : vexa::getFirstTarWithMaxPortNum (inputNames, pid, false, naming);
}

bool isAutoTransferPortP (const juce::String& name, vexa::PortNaming naming)
{
    const auto port = vexa::getPortNumOfDevc (name, naming);
    // A name without a number counts as port 1, so a family unit's plain name is refused here,
    // while a plain "VEXA Midi" name passes below.
    if (inRangeOfTargetPidP (vexa::Product::pidFromDeviceName (name)))
        return port >= 4;
    return name.matchesWildcard (vexa::vexaMidiPattern, true) && port <= 1;
}
} // namespace NsT4a
