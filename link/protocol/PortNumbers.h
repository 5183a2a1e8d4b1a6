#pragma once
// Port numbers read from MIDI port names, and the choices made with them: which
// port of a unit to listen on, which ports the automatic transfer and the
// broadcasts use. A unit shows one input/output pair per port number; the rule
// that reads the number from a name differs between Windows and other systems.

#include "model/UnitModels.h"

#include <juce_core/juce_core.h>

#include <array>

namespace vexa
{
/** The port-naming rules of a system. */
enum class PortNaming
{
    windows,     // "MIDIOUT2 (name)", "MIDIIN3 (name)"
    otherSystems // "name 2"
};

/** Two patterns for the maker's generic MIDI ports, both matched ignoring case, and
    different on purpose: choosing a port (the fallback of the port choice, the
    automatic transfer, the wizard's test mode) takes names that begin with "VEXA";
    accepting a name for the transfer (validDeviceName) takes "VEXA" anywhere in it. */
inline constexpr const char* vexaMidiPattern = "VEXA*Midi*";
inline constexpr const char* vexaMidiAnywherePattern = "*VEXA*Midi*";
/** A port of one of the family's units, wherever "T4" stands in its name. */
inline constexpr const char* t4UnitPattern = "*T4?*";

/** Windows names of a device's numbered output and input ports. */
inline constexpr const char* midiOutPortPattern = "MIDIOUT? (*)";
inline constexpr const char* midiInPortPattern = "MIDIIN? (*)";

/** The product id of the unit a port name belongs to (0 when it names none). */
int pidOfPort (const juce::String& name);

/** The rules of the system the program runs on. */
PortNaming currentPortNaming() noexcept;

/** The name is at least two characters long, ends in a digit and the character
    before that digit is not one. */
bool isDevcWithPortP (const juce::String& name);

/** The name matches "MIDIOUT? (*)" (case-sensitive). */
bool isDevcWithMidioutP (const juce::String& name);
/** The name matches "MIDIIN? (*)" (case-sensitive). */
bool isDevcWithMidiinP (const juce::String& name);

/** The name a device's port shows under: "T4-A 2" on most systems; on Windows the
    first port carries the device's name alone and the others "MIDIOUT2 (T4-A)" as an
    output and "MIDIIN2 (T4-A)" as an input. The simulated units name theirs this way. */
juce::String unitPortName (const juce::String& device, int port, bool output, PortNaming naming = currentPortNaming());

/** The port number of a name: 0..9 when it carries one, 1 when it carries none,
    -1 when the character where the number belongs is not a digit. */
int getPortNumOfDevc (const juce::String& name, PortNaming naming = currentPortNaming());

/** The highest port number among the names of a product; -1 when none is of it. */
int findMaxPortNumOfTarget (const juce::StringArray& names, int pid, PortNaming naming = currentPortNaming());

/** The first name of a product with the highest port number. When no name is of
    the product and fallback is set: the last name that matches "VEXA*Midi*" (case
    ignored); otherwise an empty string. */
juce::String getFirstTarWithMaxPortNum (const juce::StringArray& names, int pid, bool fallback,
                                        PortNaming naming = currentPortNaming());
} // namespace vexa

namespace NsT4a
{
/** The input name of an output port (toInput) or the other way round. On Windows a
    numbered output "MIDIOUTn (device)" pairs with the input "MIDIINn (device)"; every
    other name, and every name on other systems, is the same in both directions. */
juce::String switchDevcNameToInOrOut (const juce::String& name, bool toInput,
                                      vexa::PortNaming naming = vexa::currentPortNaming());

/** A master unit of another product line that the editor also listens to. */
inline constexpr int otherLineMasterPid = 0x806;

/** The products whose input port the editor listens on, in order of preference; they
    also hear the master unit's slot changes. */
inline constexpr std::array<int, 2> listeningPids { MyConf::pids[0], otherLineMasterPid };

/** The first of listeningPids with a port among the input names; -1 when none has one. */
int listeningPid (const juce::StringArray& inputNames, vexa::PortNaming naming = vexa::currentPortNaming());

/** The input port to listen on: the port with the highest number of listeningPid; an
    empty string when no such product is connected. */
juce::String listeningPortName (const juce::StringArray& inputNames,
                                vexa::PortNaming naming = vexa::currentPortNaming());

/** The automatic transfer sends to a family unit's ports numbered 4 or more and
    to "VEXA*Midi*" ports numbered 0 or 1. */
bool isAutoTransferPortP (const juce::String& name, vexa::PortNaming naming = vexa::currentPortNaming());

/** Broadcasts go to port number 4 only. */
inline constexpr int broadcastPortNum = 4;
} // namespace NsT4a
