#pragma once
// The upgrader's view of the computer's MIDI ports: which names to list for each
// purpose, how upgrade-mode ports are shown, and counts and positions of ports.
// Every list is read fresh from the port layer.

#include <juce_core/juce_core.h>

namespace vexa
{
/** Part of the name of a port that a unit in firmware-upgrade mode shows. */
inline constexpr const char* fwugPortText = "Vexa firmware upgrade";
/** The one name under which every upgrade-mode port is shown. */
inline constexpr const char* fwugManagerName = "Vexa firmware upgrade manager";

/** A name with a blank followed by at least one character (matched ignoring case). */
inline constexpr const char* blankInNamePattern = "* *?";

struct DeviceHelpers
{
    /** Three modes, by the flags:
        - first clear (upgrade-port mode): check_device_with_step3_logic (name);
        - first set, second clear (target mode): false for "Microsoft" and upgrade-mode
          ports; for Windows-style "MIDIOUT? (*)" / "MIDIIN? (*)" names the third flag;
          true for a name with a blank followed by something; else not the third flag;
        - both set (all-ports mode): false only for "Microsoft" ports. */
    static bool validDeviceName (const juce::String& name, bool first, bool second, bool third);

    /** The output (or input) names, without duplicates and blank names, that are
        valid for (first, second, blhostQ), in system order. */
    static juce::StringArray getDeviceNames0 (bool outputs, bool first, bool second);

    /** getDeviceNames0 as the user sees it: upgrade-mode ports under one name. */
    static juce::StringArray getDeviceNames (bool outputs, bool first, bool second);

    /** The names without duplicates and blank names that are valid for (true, !flag, false). */
    static juce::StringArray getIapDeviceNames (bool outputs, bool flag);

    /** fwugManagerName for an upgrade-mode port, else the name itself. */
    static juce::String convFwug (const juce::String& name);

    /** The raw name behind a shown name: the first upgrade-mode output port for the
        shown upgrade name (empty when there is none), else the name itself. */
    static juce::String convFwugMan (const juce::String& shownName);
};

/** The names in order with exact duplicates (first kept) and blank names removed. */
juce::StringArray uniqueNonBlankNames (const juce::StringArray& names);

/** An upgrade-mode port; in the wizard's test mode (not auto) also "VEXA*Midi*" ports. */
bool check_device_with_step3_logic (const juce::String& name);

/** How many raw output (or input) names contain the text (case-sensitive). */
int numberForDevice (const juce::String& text, bool outputs);

/** Position in getDeviceNames0 (outputs, true, true) of the first name containing
    the text (case-sensitive); -1 when none does. */
int indexForFirstDevice (const juce::String& text, bool outputs);

/** The first of the names that belongs to the product; empty when none does. */
juce::String firstTargetNameByPid (int pid, const juce::StringArray& names);

/** Output ports of the product that are a unit's first port: the name carries no
    port number or ends in a blank and 1. */
int cntPureTargets (int pid);

/** "The target device of "<model>" is not found!" */
juce::String jstrTarDevcNotFound (int pid);

/** The digit just before the first "." of a name; 0 when there is none. */
int getDevcMainVersion (const juce::String& name);
} // namespace vexa
